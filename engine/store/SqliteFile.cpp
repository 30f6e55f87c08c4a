// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/SqliteFile.h"

#include <ctime>
#include <system_error>

namespace Engine::Sqlite {

namespace {

// The journal files SQLite may leave beside a database after a crash. A hot journal must
// travel with its database: left behind, SQLite would roll it into the next file of that
// name.
constexpr const char* SIDE_FILES[] = {"-journal", "-wal", "-shm"};

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& _file, const std::string& _suffix)
{
    return std::filesystem::path(_file.string() + _suffix);
}

} // namespace

Connection::~Connection() { Close(); }

int Connection::Open(const std::filesystem::path& _file, int _flags)
{
    Close();
    const int rc = sqlite3_open_v2(_file.c_str(), &db, _flags, nullptr);
    if (rc == SQLITE_OK) {
        // Another program finishing its own write is worth a short wait.
        sqlite3_busy_timeout(db, 2000);
    }
    return rc;
}

int Connection::Exec(const char* _sql) const { return Sqlite::Exec(db, _sql); }

void Connection::Close()
{
    if (db != nullptr) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

bool IsNotOurDatabase(int _code)
{
    const int primary = _code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR
           || primary == SQLITE_MISMATCH || primary == SQLITE_FORMAT || primary == SQLITE_RANGE;
}

Problem ProblemOf(int _code, const Connection& _db) { return {IsNotOurDatabase(_code), _db.Error()}; }

Checked Check(int _code, const Connection& _db)
{
    if (_code != SQLITE_OK) {
        return Fail(ProblemOf(_code, _db));
    }
    return {};
}

Checked QuickCheck(const Connection& _db)
{
    Statement check(_db, "PRAGMA quick_check");
    NUMORA_TRY(Check(check.PrepareCode(), _db));
    if (const int rc = check.Step(); rc != SQLITE_ROW) {
        return Fail(ProblemOf(rc, _db));
    }
    if (check.IsNull(0) || check.Text(0) != "ok") {
        return Fail(Problem{true, "integrity check: " + (check.IsNull(0) ? std::string("no verdict") : check.Text(0))});
    }
    return {};
}

std::filesystem::path AsideName(const std::filesystem::path& _file)
{
    const std::string stamp = UtcStamp();
    std::filesystem::path target = WithSuffix(_file, ".corrupt-" + stamp);
    std::error_code error;
    for (int attempt = 2; std::filesystem::exists(target, error); ++attempt) {
        target = WithSuffix(_file, ".corrupt-" + stamp + "-" + std::to_string(attempt));
    }
    return target;
}

std::filesystem::path MoveAside(const std::filesystem::path& _file, std::string& _error)
{
    const std::filesystem::path target = AsideName(_file);
    std::error_code error;
    std::filesystem::rename(_file, target, error);
    if (error) {
        _error = error.message();
        return {};
    }
    for (const char* side : SIDE_FILES) {
        const auto from = WithSuffix(_file, side);
        if (std::filesystem::exists(from, error)) {
            std::filesystem::rename(from, WithSuffix(target, side), error);
            if (error) {
                _error = "could not move " + from.string() + " aside: " + error.message();
            }
        }
    }
    return target;
}

std::filesystem::path CopyAside(const std::filesystem::path& _file, std::string& _error)
{
    const std::filesystem::path target = AsideName(_file);
    std::error_code error;
    std::filesystem::copy_file(_file, target, std::filesystem::copy_options::none, error);
    if (error) {
        _error = error.message();
        return {};
    }
    return target;
}

} // namespace Engine::Sqlite
