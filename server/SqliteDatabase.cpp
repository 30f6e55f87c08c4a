// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/SqliteDatabase.h"

#include "engine/store/SqliteFile.h"

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace Numora::Server {

namespace {

namespace Sqlite = Engine::Sqlite;

constexpr SqlDialect SQLITE_DIALECT{
    .name = "sqlite",
    .playerIdColumn = "id INTEGER PRIMARY KEY",
    .beginWrite = "BEGIN IMMEDIATE",
    .migrationLock = "",
    .playerLock = "SELECT id FROM players WHERE id = $1",
};

// SQLite reads $1 as a named parameter; ?1 is its numbered form, bound by index.
std::string NumberedParameters(std::string _sql)
{
    for (char& c : _sql) {
        if (c == '$') {
            c = '?';
        }
    }
    return _sql;
}

class SqliteConnection final : public SqlConnection {
public:
    SqliteConnection(const std::filesystem::path& _file, std::chrono::milliseconds _timeout, bool _syncEveryCommit)
    {
        if (db.Open(_file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX) != SQLITE_OK) {
            const std::string message = db.Error();
            db.Close();
            throw StoreError("cannot open " + _file.string() + ": " + message);
        }
        db.SetBusyTimeout(static_cast<int>(_timeout.count()));
        Execute("PRAGMA journal_mode=WAL");
        // FULL: an acknowledged post survives a power cut, not only a crash of the server.
        Execute(_syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        // The rank index's hot rows and the top of each board stay in memory.
        Execute("PRAGMA cache_size=-32000");
    }

    std::vector<SqlRow> Run(Statement _statement, const std::vector<SqlParam>& _params) override
    {
        std::unique_ptr<Sqlite::Statement>& statement = statements[static_cast<std::size_t>(_statement)];
        if (statement == nullptr) {
            // Prepared on first use: the schema must exist before a statement can be.
            const std::string sql = NumberedParameters(StatementSql(_statement, SQLITE_DIALECT));
            auto prepared = std::make_unique<Sqlite::Statement>(db, sql.c_str(), Sqlite::Reuse::KEPT);
            if (!prepared->Prepared()) {
                Fail("cannot prepare a statement");
            }
            statement = std::move(prepared);
        }
        statement->Reset();
        BindAll(*statement, _params);
        auto rows = Collect(*statement);
        statement->Reset();
        return rows;
    }

    std::vector<SqlRow> Execute(const std::string& _sql) override { return Bind(_sql, {}); }

    std::vector<SqlRow> Bind(const std::string& _sql, const std::vector<SqlParam>& _params) override
    {
        if (!_params.empty()) {
            return BindKept(_sql, _params);
        }
        Sqlite::Statement statement(db, NumberedParameters(_sql).c_str());
        if (!statement.Prepared()) {
            Fail("cannot run " + _sql);
        }
        BindAll(statement, _params);
        return Collect(statement);
    }

    void AllowSlowStatements() override { db.SetBusyTimeout(600000); }

private:
    // Statements with parameters are the server's own few texts, run again and again (the
    // class routes'): each is prepared once per connection and kept.
    std::vector<SqlRow> BindKept(const std::string& _sql, const std::vector<SqlParam>& _params)
    {
        std::unique_ptr<Sqlite::Statement>& statement = bound[_sql];
        if (statement == nullptr) {
            auto prepared = std::make_unique<Sqlite::Statement>(db, NumberedParameters(_sql).c_str(), Sqlite::Reuse::KEPT);
            if (!prepared->Prepared()) {
                bound.erase(_sql);
                Fail("cannot run " + _sql);
            }
            statement = std::move(prepared);
        }
        statement->Reset();
        try {
            BindAll(*statement, _params);
            auto rows = Collect(*statement);
            statement->Reset();
            return rows;
        } catch (...) {
            statement->Reset();
            throw;
        }
    }

    static void BindAll(Sqlite::Statement& _statement, const std::vector<SqlParam>& _params)
    {
        for (std::size_t i = 0; i < _params.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            if (const auto* number = std::get_if<std::int64_t>(&_params[i])) {
                _statement.Bind(index, *number);
            } else if (std::holds_alternative<std::nullptr_t>(_params[i])) {
                _statement.BindNull(index);
            } else {
                _statement.Bind(index, std::string_view(std::get<std::string>(_params[i])));
            }
        }
    }

    std::vector<SqlRow> Collect(Sqlite::Statement& _statement)
    {
        std::vector<SqlRow> rows;
        for (;;) {
            const int result = _statement.Step();
            if (result == SQLITE_DONE) {
                return rows;
            }
            if (result != SQLITE_ROW) {
                Fail("a statement failed");
            }
            SqlRow row;
            const int columns = _statement.ColumnCount();
            for (int column = 0; column < columns; ++column) {
                row.push_back(_statement.IsNull(column) ? std::nullopt : SqlValue(_statement.Text(column)));
            }
            rows.push_back(std::move(row));
        }
    }

    [[noreturn]] void Fail(const std::string& _what) { throw StoreError(_what + ": " + db.Error()); }

    // Declared first, closed last: the statements go before their connection.
    Sqlite::Connection db;
    std::array<std::unique_ptr<Sqlite::Statement>, static_cast<std::size_t>(Statement::COUNT)> statements;
    std::unordered_map<std::string, std::unique_ptr<Sqlite::Statement>> bound;
};

} // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path _file, std::chrono::milliseconds _timeout, bool _syncEveryCommit)
    : Database(SQLITE_DIALECT, true), file(std::move(_file)), timeout(_timeout), syncEveryCommit(_syncEveryCommit)
{
    Migrate();
}

std::unique_ptr<SqlConnection> SqliteDatabase::Connect() { return std::make_unique<SqliteConnection>(file, timeout, syncEveryCommit); }

} // namespace Numora::Server
