// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Result.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Sqlite {

// The one SQLite wrapper of the game's files (the preference store, the history, the
// services file): a connection and its statements, each finalised or closed when it goes.
// Values are only ever bound, never written into the SQL text; bind indexes start at 1.
//
// Reading a column never trusts the file: Text gives "" for a NULL (SQLite hands out a
// null pointer there), and a caller to whom a NULL means a damaged row asks IsNull first.

// Owns one connection; closing it is the only clean-up SQLite needs.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Opens (closing any earlier handle) and sets a short busy wait: another program
    // finishing its own write is worth waiting for.
    int Open(const std::filesystem::path& _file, int _flags);
    // How long a statement waits for another connection's write lock before SQLITE_BUSY.
    void SetBusyTimeout(int _milliseconds) const { sqlite3_busy_timeout(db, _milliseconds); }
    bool IsOpen() const { return db != nullptr; }
    sqlite3* Get() const { return db; }
    std::string Error() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }
    int ErrorCode() const { return sqlite3_errcode(db); }
    int Exec(const char* _sql) const;
    std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db); }
    // True between BEGIN and COMMIT/ROLLBACK.
    bool InTransaction() const { return db != nullptr && sqlite3_get_autocommit(db) == 0; }
    // True when the main database was opened (or fell back to) read-only.
    bool IsReadOnly() const { return db != nullptr && sqlite3_db_readonly(db, "main") == 1; }
    void Close();

private:
    sqlite3* db = nullptr;
};

// Runs SQL without results on a handle the caller owns.
inline int Exec(sqlite3* _db, const char* _sql) { return sqlite3_exec(_db, _sql, nullptr, nullptr, nullptr); }
// SQLite's sentence for the last failure on a handle the caller owns.
inline std::string ErrorOf(sqlite3* _db) { return _db != nullptr ? sqlite3_errmsg(_db) : "out of memory"; }

// ONCE for a statement run a few times; KEPT for one prepared once and reused for the life
// of the connection (SQLite then keeps it out of its short-lived lookaside memory).
enum class Reuse { ONCE, KEPT };

class Statement {
public:
    Statement(const Connection& _db, const char* _sql, Reuse _reuse = Reuse::ONCE) : Statement(_db.Get(), _sql, _reuse) {}
    // On a handle the caller owns (kept open longer than this statement).
    Statement(sqlite3* _db, const char* _sql, Reuse _reuse = Reuse::ONCE)
    {
        rc = sqlite3_prepare_v3(_db, _sql, -1, _reuse == Reuse::KEPT ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }

    bool Prepared() const { return rc == SQLITE_OK && stmt != nullptr; }
    int PrepareCode() const { return rc; }

    Statement& Bind(int _index, std::int64_t _value)
    {
        sqlite3_bind_int64(stmt, _index, _value);
        return *this;
    }
    Statement& Bind(int _index, std::string_view _value)
    {
        sqlite3_bind_text(stmt, _index, _value.data(), static_cast<int>(_value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int _index, const std::optional<std::int64_t>& _value)
    {
        if (_value) {
            sqlite3_bind_int64(stmt, _index, *_value);
        } else {
            sqlite3_bind_null(stmt, _index);
        }
        return *this;
    }
    // Named apart from Bind: an int argument would otherwise be ambiguous.
    Statement& BindReal(int _index, double _value)
    {
        sqlite3_bind_double(stmt, _index, _value);
        return *this;
    }
    Statement& BindNull(int _index)
    {
        sqlite3_bind_null(stmt, _index);
        return *this;
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(stmt); }
    void Reset()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

    int ColumnCount() const { return sqlite3_column_count(stmt); }
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int Type(int _column) const { return sqlite3_column_type(stmt, _column); }
    bool IsNull(int _column) const { return Type(_column) == SQLITE_NULL; }
    std::int64_t Int(int _column) const { return sqlite3_column_int64(stmt, _column); }
    double Real(int _column) const { return sqlite3_column_double(stmt, _column); }
    // The column as text; "" for a NULL.
    std::string Text(int _column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, _column));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, _column))) : "";
    }

private:
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
};

// Why a database file cannot be used, and whether that is the file's own fault.
struct Problem {
    // Damage or a foreign shape: the file is not ours and may go aside. Otherwise
    // (permissions, I/O, a lock held too long) the file may be fine and stays put.
    bool notOurs = false;
    std::string reason;
};

// A result code's verdict: damage or a foreign shape, or a condition that may pass.
bool IsNotOurDatabase(int _code);
// The problem a failed call with _code leaves on _db.
Problem ProblemOf(int _code, const Connection& _db);
// A step on a database file: done, or the problem that stopped it.
using Checked = Result<void, Problem>;
// SQLITE_OK is done; any other code is the problem it leaves on _db.
Checked Check(int _code, const Connection& _db);
// Runs PRAGMA quick_check: done when the file is sound.
Checked QuickCheck(const Connection& _db);

// Where a damaged file goes: <file>.corrupt-<UTC timestamp>, with a counter when taken.
std::filesystem::path AsideName(const std::filesystem::path& _file);
// Renames _file and the journal files beside it to AsideName; returns the new name, or
// an error message in _error (the file then stays where it was).
std::filesystem::path MoveAside(const std::filesystem::path& _file, std::string& _error);
// Copies _file (bytes and permissions) to AsideName and leaves the original in place.
std::filesystem::path CopyAside(const std::filesystem::path& _file, std::string& _error);

} // namespace Engine::Sqlite
