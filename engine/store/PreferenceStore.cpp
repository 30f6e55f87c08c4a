// The preference store on disk. Sections:
//   [helpers]     journal files, the connection, damage codes, stamps
//   [instance]    construction and Instance
//   [values]      typed set, get, has and delete of entries
//   [loading]     Load and MoveAside of a file that is not ours
//   [saving]      Save
#include "engine/store/PreferenceStore.h"

#include "engine/core/Runtime.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Engine {

namespace {

// The journal files SQLite may leave beside a database after a crash. A hot journal must
// travel with its database: left behind, SQLite would roll it into the next file of that
// name.
constexpr const char* SIDE_FILES[] = {"-journal", "-wal", "-shm"};

// Owns one connection; closing it is the only clean-up SQLite needs.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection()
    {
        if (db != nullptr) {
            sqlite3_close_v2(db);
        }
    }

    int Open(const std::filesystem::path& _file, int _flags)
    {
        const int rc = sqlite3_open_v2(_file.c_str(), &db, _flags, nullptr);
        if (rc == SQLITE_OK) {
            // Another copy of the game finishing its own write is worth a short wait.
            sqlite3_busy_timeout(db, 2000);
        }
        return rc;
    }
    sqlite3* Get() const { return db; }
    std::string Error() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }
    int Exec(const char* _sql) const { return sqlite3_exec(db, _sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db = nullptr;
};

class Statement {
public:
    Statement(const Connection& _db, const char* _sql)
    {
        rc = sqlite3_prepare_v2(_db.Get(), _sql, -1, &stmt, nullptr);
    }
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

// Damage or a foreign shape means the file is not our store; anything else (permissions,
// I/O, a lock held too long) may pass and the file may be fine.
bool IsNotOurDatabase(int _code)
{
    const int primary = _code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR
           || primary == SQLITE_MISMATCH || primary == SQLITE_FORMAT;
}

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

struct LoadResult {
    enum class Outcome { Loaded, NotOurs, Unreadable } outcome = Outcome::Loaded;
    std::string reason;
};

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path _file) : file(std::move(_file))
{
    if (!file.empty()) {
        Load();
    }
}

PreferenceStore::~PreferenceStore() = default;

PreferenceStore& PreferenceStore::Instance()
{
    // Opened on first use, so a runtime that never touches preferences never opens the file.
    Runtime& runtime = Runtime::Current();
    if (auto* store = runtime.Services().Find<PreferenceStore>()) {
        return *store;
    }
    return runtime.Services().Attach<PreferenceStore>(runtime.PreferencesFile());
}

namespace {
template <class T>
void Assign(std::map<std::string, std::variant<int, float, std::string>>& _entries, const std::string& _key, T&& _value,
            bool& _dirty)
{
    auto [it, inserted] = _entries.try_emplace(_key, std::forward<T>(_value));
    if (inserted) {
        _dirty = true;
        return;
    }
    using Decayed = std::decay_t<T>;
    const auto* same = std::get_if<Decayed>(&it->second);
    // Bitwise for floats, so that NaN and -0 changes count too.
    bool equal = same != nullptr;
    if constexpr (std::is_same_v<Decayed, float>) {
        equal = equal && std::memcmp(same, &_value, sizeof(float)) == 0;
    } else {
        equal = equal && *same == _value;
    }
    if (!equal) {
        it->second = std::forward<T>(_value);
        _dirty = true;
    }
}
} // namespace

void PreferenceStore::SetInt(const std::string& _key, int _value) { Assign(entries, _key, _value, dirty); }

int PreferenceStore::GetInt(const std::string& _key, int _default) const
{
    const auto it = entries.find(_key);
    if (it == entries.end() || !std::holds_alternative<int>(it->second)) {
        return _default;
    }
    return std::get<int>(it->second);
}

void PreferenceStore::SetFloat(const std::string& _key, float _value) { Assign(entries, _key, _value, dirty); }

float PreferenceStore::GetFloat(const std::string& _key, float _default) const
{
    const auto it = entries.find(_key);
    if (it == entries.end() || !std::holds_alternative<float>(it->second)) {
        return _default;
    }
    return std::get<float>(it->second);
}

void PreferenceStore::SetString(const std::string& _key, const std::string& _value)
{
    Assign(entries, _key, _value, dirty);
}

std::string PreferenceStore::GetString(const std::string& _key, const std::string& _default) const
{
    const auto it = entries.find(_key);
    if (it == entries.end() || !std::holds_alternative<std::string>(it->second)) {
        return _default;
    }
    return std::get<std::string>(it->second);
}

bool PreferenceStore::HasKey(const std::string& _key) const { return entries.contains(_key); }

void PreferenceStore::DeleteKey(const std::string& _key)
{
    if (entries.erase(_key) > 0) {
        dirty = true;
    }
}

void PreferenceStore::DeleteAll()
{
    if (!entries.empty()) {
        dirty = true;
    }
    entries.clear();
}

void PreferenceStore::Load()
{
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // A lone journal without its database holds nothing SQLite would use.
        return;
    }

    std::map<std::string, Value> loaded;
    LoadResult result;
    {
        Connection db;
        // Read-write, so that SQLite can roll back the journal of an interrupted save.
        int rc = db.Open(file, SQLITE_OPEN_READWRITE);
        auto fail = [&](int _code, const std::string& _what) {
            result.outcome = IsNotOurDatabase(_code) ? LoadResult::Outcome::NotOurs : LoadResult::Outcome::Unreadable;
            result.reason = _what;
        };
        if (rc != SQLITE_OK) {
            fail(rc, db.Error());
        } else {
            // The first read of the schema is where a file that is not SQLite shows.
            Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
            bool hasPrefs = false;
            bool hasOthers = false;
            if (!tables.Prepared()) {
                fail(tables.PrepareCode(), db.Error());
            } else {
                while ((rc = sqlite3_step(tables.Get())) == SQLITE_ROW) {
                    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.Get(), 0));
                    (name != nullptr && std::string(name) == "prefs" ? hasPrefs : hasOthers) = true;
                }
                if (rc != SQLITE_DONE) {
                    fail(rc, db.Error());
                }
            }
            if (result.reason.empty() && !hasPrefs && hasOthers) {
                fail(SQLITE_ERROR, "it is an SQLite database without a prefs table");
            }
            // An empty database is what an interrupted first save rolls back to.
            if (result.reason.empty() && hasPrefs) {
                Statement check(db, "PRAGMA quick_check");
                if (!check.Prepared()) {
                    fail(check.PrepareCode(), db.Error());
                } else if ((rc = sqlite3_step(check.Get())) != SQLITE_ROW) {
                    fail(rc, db.Error());
                } else {
                    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
                    if (verdict == nullptr || std::string(verdict) != "ok") {
                        fail(SQLITE_CORRUPT, "integrity check: " + std::string(verdict != nullptr ? verdict : "?"));
                    }
                }
            }
            if (result.reason.empty() && hasPrefs) {
                Statement rows(db, "SELECT key, kind, value FROM prefs");
                if (!rows.Prepared()) {
                    fail(rows.PrepareCode(), db.Error());
                }
                while (result.reason.empty() && (rc = sqlite3_step(rows.Get())) == SQLITE_ROW) {
                    sqlite3_stmt* row = rows.Get();
                    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
                    const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
                    const std::string key = keyText != nullptr ? std::string(keyText, sqlite3_column_bytes(row, 0)) : "";
                    const std::string kind = kindText != nullptr ? kindText : "";
                    const int type = sqlite3_column_type(row, 2);
                    if (keyText == nullptr) {
                        fail(SQLITE_MISMATCH, "a row has no key");
                    } else if (kind == "int" && type == SQLITE_INTEGER) {
                        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
                        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                            fail(SQLITE_MISMATCH, "the int entry '" + key + "' is out of range");
                        } else {
                            loaded[key] = static_cast<int>(value);
                        }
                    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                        loaded[key] = static_cast<float>(sqlite3_column_double(row, 2));
                    } else if (kind == "float" && type == SQLITE_NULL) {
                        // SQLite keeps no NaN: Save writes it as NULL.
                        loaded[key] = std::numeric_limits<float>::quiet_NaN();
                    } else if (kind == "string" && type == SQLITE_TEXT) {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                        loaded[key] = std::string(text, sqlite3_column_bytes(row, 2));
                    } else {
                        // Skipping the row would drop it silently at the next save.
                        fail(SQLITE_MISMATCH, "the entry '" + key + "' has kind '" + kind + "' with a value that does not fit it");
                    }
                }
                if (result.reason.empty() && rc != SQLITE_DONE) {
                    fail(rc, db.Error());
                }
            }
        }
    } // the connection is closed before the file may be moved

    switch (result.outcome) {
    case LoadResult::Outcome::Loaded:
        entries = std::move(loaded);
        dirty = false;
        break;
    case LoadResult::Outcome::NotOurs:
        MoveAside(result.reason);
        break;
    case LoadResult::Outcome::Unreadable:
        refuseSaveReason = "the preference store " + file.string() + " could not be read (" + result.reason
                           + ") and is kept as it is";
        std::cerr << "Preference store: " << file.string() << " could not be read (" << result.reason
                  << "). It is left untouched and will not be overwritten; play goes on with empty preferences that are not saved.\n";
        break;
    }
}

void PreferenceStore::MoveAside(const std::string& _reason)
{
    std::filesystem::path target = WithSuffix(file, ".corrupt-" + UtcStamp());
    for (int attempt = 2; std::filesystem::exists(target); ++attempt) {
        target = WithSuffix(file, ".corrupt-" + UtcStamp() + "-" + std::to_string(attempt));
    }
    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) {
        refuseSaveReason = "the damaged preference store " + file.string() + " could not be moved aside ("
                           + error.message() + ")";
        std::cerr << "Preference store: " << file.string() << " is not a usable preference database (" << _reason
                  << ") and could not be moved aside (" << error.message()
                  << "). It is left untouched and will not be overwritten; play goes on with empty preferences that are not saved.\n";
        return;
    }
    for (const char* side : SIDE_FILES) {
        const auto from = WithSuffix(file, side);
        if (std::filesystem::exists(from, error)) {
            std::filesystem::rename(from, WithSuffix(target, side), error);
            if (error) {
                std::cerr << "Preference store: could not move " << from.string() << " aside (" << error.message() << ").\n";
                refuseSaveReason = "the journal " + from.string() + " of a damaged preference store could not be moved aside";
            }
        }
    }
    std::cerr << "Preference store: " << file.string() << " is not a usable preference database (" << _reason
              << "). It was moved to " << target.string() << "; play goes on with empty preferences.\n";
}

void PreferenceStore::Save()
{
    if (file.empty()) {
        return;
    }
    if (!refuseSaveReason.empty()) {
        throw std::runtime_error("Preferences are not saved: " + refuseSaveReason + ".");
    }
    std::error_code error;
    // A pause saves twice (the record, then the director) and a resume again: only a
    // change, or a file that went missing, is worth the syncs of a transaction.
    if (!dirty && std::filesystem::exists(file, error)) {
        return;
    }
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            throw std::runtime_error("Could not create the folder of the preference store " + file.string() + ": "
                                     + error.message());
        }
    }

    Connection db;
    auto fail = [&](const std::string& _step) {
        const std::string message = "Could not save preferences to " + file.string() + " (" + _step + "): " + db.Error();
        if (db.Get() != nullptr && sqlite3_get_autocommit(db.Get()) == 0) {
            db.Exec("ROLLBACK");
        }
        throw std::runtime_error(message);
    };
    if (db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
        fail("open");
    }
    // A rollback journal with full sync: each save is durable at commit, and a connection
    // that lives for one save leaves no write-ahead log behind.
    if (db.Exec("PRAGMA journal_mode=DELETE") != SQLITE_OK || db.Exec("PRAGMA synchronous=FULL") != SQLITE_OK) {
        fail("settings");
    }
    if (db.Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        fail("begin");
    }
    if (db.Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)") != SQLITE_OK) {
        fail("create table");
    }
    if (db.Exec("DELETE FROM prefs") != SQLITE_OK) {
        fail("clear");
    }
    {
        Statement insert(db, "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)");
        if (!insert.Prepared()) {
            fail("prepare");
        }
        sqlite3_stmt* stmt = insert.Get();
        for (const auto& [key, value] : entries) {
            sqlite3_reset(stmt);
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
                if (std::isnan(*f)) {
                    sqlite3_bind_null(stmt, 3);
                } else {
                    sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
                }
            } else {
                const auto& s = std::get<std::string>(value);
                sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                fail("write '" + key + "'");
            }
        }
    }
    if (db.Exec("COMMIT") != SQLITE_OK) {
        fail("commit");
    }
    dirty = false;
}

} // namespace Engine
