// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/PostgresDatabase.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <cmath>
#include <optional>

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

// The address's own settings, with the server's defaults for the timeouts it leaves out:
// a database that stops answering must fail a request, not hold it for ever.
std::vector<std::pair<std::string, std::string>> ConnectionSettings(const std::string& _address,
                                                                     std::chrono::milliseconds _timeout)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(_address.c_str(), &error);
    if (options == nullptr) {
        const std::string message = error != nullptr ? error : "out of memory";
        PQfreemem(error);
        throw StoreError("the PostgreSQL address is malformed: " + message);
    }
    std::vector<std::pair<std::string, std::string>> settings;
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        if (option->val != nullptr && *option->val != '\0') {
            settings.emplace_back(option->keyword, option->val);
        }
    }
    PQconninfoFree(options);
    const auto byDefault = [&](const std::string& _key, const std::string& _value) {
        if (std::none_of(settings.begin(), settings.end(), [&](const auto& _setting) { return _setting.first == _key; })) {
            settings.emplace_back(_key, _value);
        }
    };
    // libpq counts whole seconds and takes at least 2.
    const auto seconds = static_cast<long>(std::ceil(static_cast<double>(_timeout.count()) / 1000));
    byDefault("connect_timeout", std::to_string(std::max(2L, seconds)));
    byDefault("keepalives", "1");
    byDefault("keepalives_idle", "10");
    byDefault("keepalives_interval", "5");
    byDefault("keepalives_count", "3");
    byDefault("tcp_user_timeout", std::to_string(_timeout.count()));
    byDefault("application_name", "numora-server");
    return settings;
}

class PostgresConnection final : public SqlConnection {
public:
    PostgresConnection(const std::string& _address, std::chrono::milliseconds _timeout) : timeout(_timeout)
    {
        const auto settings = ConnectionSettings(_address, _timeout);
        std::vector<const char*> keys;
        std::vector<const char*> values;
        for (const auto& [key, value] : settings) {
            keys.push_back(key.c_str());
            values.push_back(value.c_str());
        }
        keys.push_back(nullptr);
        values.push_back(nullptr);
        connection = PQconnectdbParams(keys.data(), values.data(), 0);
        if (connection == nullptr || PQstatus(connection) != CONNECTION_OK) {
            const std::string message = connection != nullptr ? PQerrorMessage(connection) : "out of memory";
            PQfinish(connection);
            connection = nullptr;
            // The address may carry a password: the message names the server, not the address.
            throw StoreError("cannot connect to PostgreSQL: " + message);
        }
        Execute("SET client_min_messages = warning");
        // The database's own bound, for a statement stuck behind a lock while it still runs.
        Execute("SET statement_timeout = " + std::to_string(timeout.count()));
    }

    ~PostgresConnection() override { PQfinish(connection); }

    std::vector<SqlRow> Run(Statement _statement, const std::vector<SqlParam>& _params) override
    {
        const std::string name = StatementName(_statement);
        if (!prepared[static_cast<std::size_t>(_statement)]) {
            const std::string sql = StatementSql(_statement, POSTGRES_DIALECT);
            Await(PQsendPrepare(connection, name.c_str(), sql.c_str(), 0, nullptr), "cannot prepare a statement");
            prepared[static_cast<std::size_t>(_statement)] = true;
        }
        const auto texts = Texts(_params);
        const auto values = Pointers(texts);
        return Await(PQsendQueryPrepared(connection, name.c_str(), static_cast<int>(values.size()), values.data(),
                                         nullptr, nullptr, 0),
                     "a statement failed");
    }

    std::vector<SqlRow> Execute(const std::string& _sql) override
    {
        return Await(PQsendQuery(connection, _sql.c_str()), "cannot run " + _sql);
    }

    std::vector<SqlRow> Bind(const std::string& _sql, const std::vector<SqlParam>& _params) override
    {
        const auto texts = Texts(_params);
        const auto values = Pointers(texts);
        if (_params.empty()) {
            return Await(PQsendQueryParams(connection, _sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0),
                         "cannot run " + _sql);
        }
        // Statements with parameters are the server's own few texts, run again and again
        // (the class routes'): each is prepared once per connection, under a name of its own.
        auto found = bound.find(_sql);
        if (found == bound.end()) {
            const std::string name = "b" + std::to_string(bound.size());
            Await(PQsendPrepare(connection, name.c_str(), _sql.c_str(), 0, nullptr), "cannot prepare " + _sql);
            found = bound.emplace(_sql, name).first;
        }
        return Await(PQsendQueryPrepared(connection, found->second.c_str(), static_cast<int>(values.size()),
                                         values.data(), nullptr, nullptr, 0),
                     "cannot run " + _sql);
    }

    void AllowSlowStatements() override
    {
        Execute("SET statement_timeout = 0");
        timeout = std::chrono::hours(24);
    }

private:
    static std::vector<std::optional<std::string>> Texts(const std::vector<SqlParam>& _params)
    {
        std::vector<std::optional<std::string>> texts;
        texts.reserve(_params.size());
        for (const SqlParam& param : _params) {
            if (const auto* number = std::get_if<std::int64_t>(&param)) {
                texts.emplace_back(std::to_string(*number));
            } else if (const auto* text = std::get_if<std::string>(&param)) {
                texts.emplace_back(*text);
            } else {
                texts.emplace_back(std::nullopt);
            }
        }
        return texts;
    }
    static std::vector<const char*> Pointers(const std::vector<std::optional<std::string>>& _texts)
    {
        std::vector<const char*> values;
        for (const auto& text : _texts) {
            values.push_back(text ? text->c_str() : nullptr);
        }
        return values;
    }

    // Waits for the answer to what was just sent, at most the timeout: a database that
    // stopped (even one whose kernel still acknowledges) fails the call, and the
    // connection is not used again.
    std::vector<SqlRow> Await(int _sent, const std::string& _what)
    {
        if (dead) {
            throw StoreError(_what + ": the connection timed out before");
        }
        if (_sent == 0) {
            throw StoreError(_what + ": " + PQerrorMessage(connection));
        }
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        PGresult* kept = nullptr;
        for (;;) {
            while (PQisBusy(connection) != 0) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                        std::chrono::steady_clock::now());
                if (left.count() <= 0) {
                    PQclear(kept);
                    dead = true;
                    throw StoreError(_what + ": no answer from PostgreSQL in " + std::to_string(timeout.count()) +
                                     " ms");
                }
                pollfd wait{.fd = PQsocket(connection), .events = POLLIN, .revents = 0};
                ::poll(&wait, 1, static_cast<int>(left.count()));
                if (PQconsumeInput(connection) == 0) {
                    PQclear(kept);
                    dead = true;
                    throw StoreError(_what + ": " + PQerrorMessage(connection));
                }
            }
            PGresult* result = PQgetResult(connection);
            if (result == nullptr) {
                break;
            }
            // One statement gives one result; the first error, if any, is the one to tell.
            if (kept == nullptr || (PQresultStatus(kept) != PGRES_FATAL_ERROR && PQresultStatus(result) == PGRES_FATAL_ERROR)) {
                PQclear(kept);
                kept = result;
            } else {
                PQclear(result);
            }
        }
        return Check(kept, _what);
    }

    std::vector<SqlRow> Check(PGresult* _result, const std::string& _what)
    {
        const ExecStatusType status = PQresultStatus(_result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const std::string message = _result != nullptr ? PQresultErrorMessage(_result) : PQerrorMessage(connection);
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
    std::chrono::milliseconds timeout;
    bool dead = false;
    std::array<bool, static_cast<std::size_t>(Statement::COUNT)> prepared{};
    std::unordered_map<std::string, std::string> bound;
};

} // namespace

PostgresDatabase::PostgresDatabase(std::string _address, std::chrono::milliseconds _timeout)
    : Database(POSTGRES_DIALECT, false), address(std::move(_address)), timeout(_timeout)
{
    Migrate();
}

std::unique_ptr<SqlConnection> PostgresDatabase::Connect()
{
    return std::make_unique<PostgresConnection>(address, timeout);
}

} // namespace Numora::Server
