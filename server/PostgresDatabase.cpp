// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/PostgresDatabase.h"

#include <libpq-fe.h>

#include <array>

namespace Numora::Server {

namespace {

constexpr SqlDialect POSTGRES_DIALECT{
    .name = "postgresql",
    .playerIdColumn = "id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY",
    .beginWrite = "BEGIN",
    // Any fixed number of the server's own, shared by all its processes.
    .migrationLock = "SELECT pg_advisory_xact_lock(7262011)",
    .playerLock = "SELECT id FROM players WHERE id = $1 FOR UPDATE",
};

std::string StatementName(Statement _statement) { return "s" + std::to_string(static_cast<int>(_statement)); }

class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& _address) : connection(PQconnectdb(_address.c_str()))
    {
        if (connection == nullptr || PQstatus(connection) != CONNECTION_OK) {
            const std::string message = connection != nullptr ? PQerrorMessage(connection) : "out of memory";
            PQfinish(connection);
            connection = nullptr;
            // The address may carry a password: the message names the server, not the address.
            throw StoreError("cannot connect to PostgreSQL: " + message);
        }
        Execute("SET client_min_messages = warning");
    }

    ~PostgresConnection() override { PQfinish(connection); }

    std::vector<SqlRow> Run(Statement _statement, const std::vector<SqlParam>& _params) override
    {
        const std::string name = StatementName(_statement);
        if (!prepared[static_cast<std::size_t>(_statement)]) {
            const std::string sql = StatementSql(_statement, POSTGRES_DIALECT);
            Check(PQprepare(connection, name.c_str(), sql.c_str(), 0, nullptr), "cannot prepare a statement");
            prepared[static_cast<std::size_t>(_statement)] = true;
        }
        std::vector<std::string> texts;
        texts.reserve(_params.size());
        for (const SqlParam& param : _params) {
            if (const auto* number = std::get_if<std::int64_t>(&param)) {
                texts.push_back(std::to_string(*number));
            } else {
                texts.push_back(std::get<std::string>(param));
            }
        }
        std::vector<const char*> values;
        for (const std::string& text : texts) {
            values.push_back(text.c_str());
        }
        return Check(PQexecPrepared(connection, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                    nullptr, 0),
                     "a statement failed");
    }

    std::vector<SqlRow> Execute(const std::string& _sql) override
    {
        return Check(PQexec(connection, _sql.c_str()), "cannot run " + _sql);
    }

private:
    std::vector<SqlRow> Check(PGresult* _result, const std::string& _what)
    {
        const ExecStatusType status = PQresultStatus(_result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const std::string message = PQresultErrorMessage(_result);
            PQclear(_result);
            throw StoreError(_what + ": " + message);
        }
        std::vector<SqlRow> rows;
        const int count = PQntuples(_result);
        const int columns = PQnfields(_result);
        for (int i = 0; i < count; ++i) {
            SqlRow row;
            for (int column = 0; column < columns; ++column) {
                row.push_back(PQgetisnull(_result, i, column) ? std::nullopt
                                                              : SqlValue(PQgetvalue(_result, i, column)));
            }
            rows.push_back(std::move(row));
        }
        PQclear(_result);
        return rows;
    }

    PGconn* connection = nullptr;
    std::array<bool, static_cast<std::size_t>(Statement::COUNT)> prepared{};
};

} // namespace

PostgresDatabase::PostgresDatabase(std::string _address) : Database(POSTGRES_DIALECT, false), address(std::move(_address))
{
    Migrate();
}

std::unique_ptr<SqlConnection> PostgresDatabase::Connect() { return std::make_unique<PostgresConnection>(address); }

} // namespace Numora::Server
