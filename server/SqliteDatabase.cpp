// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/SqliteDatabase.h"

#include <sqlite3.h>

#include <array>
#include <unordered_map>

namespace Numora::Server {

namespace {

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
        if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StoreError("cannot open " + _file.string() + ": " + message);
        }
        sqlite3_busy_timeout(db, static_cast<int>(_timeout.count()));
        Execute("PRAGMA journal_mode=WAL");
        // FULL: an acknowledged post survives a power cut, not only a crash of the server.
        Execute(_syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        // The rank index's hot rows and the top of each board stay in memory.
        Execute("PRAGMA cache_size=-32000");
    }

    ~SqliteConnection() override
    {
        for (sqlite3_stmt* statement : statements) {
            sqlite3_finalize(statement);
        }
        for (const auto& [sql, statement] : bound) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
    }

    std::vector<SqlRow> Run(Statement _statement, const std::vector<SqlParam>& _params) override
    {
        sqlite3_stmt*& statement = statements[static_cast<std::size_t>(_statement)];
        if (statement == nullptr) {
            // Prepared on first use: the schema must exist before a statement can be.
            const std::string sql = NumberedParameters(StatementSql(_statement, SQLITE_DIALECT));
            if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
                Fail("cannot prepare a statement");
            }
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        BindAll(statement, _params);
        auto rows = Collect(statement);
        sqlite3_reset(statement);
        return rows;
    }

    std::vector<SqlRow> Execute(const std::string& _sql) override { return Bind(_sql, {}); }

    std::vector<SqlRow> Bind(const std::string& _sql, const std::vector<SqlParam>& _params) override
    {
        if (!_params.empty()) {
            return BindKept(_sql, _params);
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, NumberedParameters(_sql).c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            Fail("cannot run " + _sql);
        }
        try {
            BindAll(statement, _params);
            auto rows = Collect(statement);
            sqlite3_finalize(statement);
            return rows;
        } catch (...) {
            sqlite3_finalize(statement);
            throw;
        }
    }

    void AllowSlowStatements() override { sqlite3_busy_timeout(db, 600000); }

private:
    // Statements with parameters are the server's own few texts, run again and again (the
    // class routes'): each is prepared once per connection and kept.
    std::vector<SqlRow> BindKept(const std::string& _sql, const std::vector<SqlParam>& _params)
    {
        sqlite3_stmt*& statement = bound[_sql];
        if (statement == nullptr &&
            sqlite3_prepare_v3(db, NumberedParameters(_sql).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            bound.erase(_sql);
            Fail("cannot run " + _sql);
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        try {
            BindAll(statement, _params);
            auto rows = Collect(statement);
            sqlite3_reset(statement);
            return rows;
        } catch (...) {
            sqlite3_reset(statement);
            throw;
        }
    }

    static void BindAll(sqlite3_stmt* _statement, const std::vector<SqlParam>& _params)
    {
        for (std::size_t i = 0; i < _params.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            if (const auto* number = std::get_if<std::int64_t>(&_params[i])) {
                sqlite3_bind_int64(_statement, index, *number);
            } else if (std::holds_alternative<std::nullptr_t>(_params[i])) {
                sqlite3_bind_null(_statement, index);
            } else {
                const std::string& text = std::get<std::string>(_params[i]);
                sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
    }

    std::vector<SqlRow> Collect(sqlite3_stmt* _statement)
    {
        std::vector<SqlRow> rows;
        for (;;) {
            const int result = sqlite3_step(_statement);
            if (result == SQLITE_DONE) {
                return rows;
            }
            if (result != SQLITE_ROW) {
                Fail("a statement failed");
            }
            SqlRow row;
            const int columns = sqlite3_column_count(_statement);
            for (int column = 0; column < columns; ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
                row.push_back(text != nullptr ? SqlValue(text) : std::nullopt);
            }
            rows.push_back(std::move(row));
        }
    }

    [[noreturn]] void Fail(const std::string& _what) { throw StoreError(_what + ": " + sqlite3_errmsg(db)); }

    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, static_cast<std::size_t>(Statement::COUNT)> statements{};
    std::unordered_map<std::string, sqlite3_stmt*> bound;
};

} // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path _file, std::chrono::milliseconds _timeout, bool _syncEveryCommit)
    : Database(SQLITE_DIALECT, true), file(std::move(_file)), timeout(_timeout), syncEveryCommit(_syncEveryCommit)
{
    Migrate();
}

std::unique_ptr<SqlConnection> SqliteDatabase::Connect() { return std::make_unique<SqliteConnection>(file, timeout, syncEveryCommit); }

} // namespace Numora::Server
