// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Engine::Sqlite {

// Owns one connection; closing it is the only clean-up SQLite needs.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    int Open(const std::filesystem::path& _file, int _flags);
    sqlite3* Get() const { return db; }
    std::string Error() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }
    int Exec(const char* _sql) const { return sqlite3_exec(db, _sql, nullptr, nullptr, nullptr); }
    void Close();
    // Hands the open handle over to the caller, who closes it.
    sqlite3* Release()
    {
        sqlite3* handle = db;
        db = nullptr;
        return handle;
    }

private:
    sqlite3* db = nullptr;
};

class Statement {
public:
    Statement(const Connection& _db, const char* _sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }

    bool Prepared() const { return rc == SQLITE_OK; }
    int PrepareCode() const { return rc; }
    sqlite3_stmt* Get() const { return stmt; }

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
// Runs PRAGMA quick_check: nothing when the file is sound.
std::optional<Problem> QuickCheck(const Connection& _db);

// Where a damaged file goes: <file>.corrupt-<UTC timestamp>, with a counter when taken.
std::filesystem::path AsideName(const std::filesystem::path& _file);
// Renames _file and the journal files beside it to AsideName; returns the new name, or
// an error message in _error (the file then stays where it was).
std::filesystem::path MoveAside(const std::filesystem::path& _file, std::string& _error);
// Copies _file (bytes and permissions) to AsideName and leaves the original in place.
std::filesystem::path CopyAside(const std::filesystem::path& _file, std::string& _error);

} // namespace Engine::Sqlite
