// SPDX-License-Identifier: GPL-3.0-or-later
// The preference store on disk. Sections:
//   [helpers]     journal files, the connection, damage codes, stamps
//   [instance]    construction and Instance
//   [values]      typed set, get, has and delete of entries
//   [loading]     Load and MoveAside of a file that is not ours
//   [saving]      Save
#include "engine/store/PreferenceStore.h"

#include "engine/core/Runtime.h"

#include "engine/store/PrivateFiles.h"
#include "engine/store/SqliteFile.h"

#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

namespace Engine {

namespace {

using Sqlite::Connection;
using Sqlite::Problem;
using Sqlite::Statement;

constexpr const char* CREATE_TABLE = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

// Nothing but the prefs table and its index lives in the file.
Sqlite::Checked CheckNothingElse(const Connection& _db)
{
    Statement others(_db, "SELECT name FROM sqlite_master"
                          " WHERE name NOT IN ('prefs', 'sqlite_autoindex_prefs_1') OR tbl_name IS NOT 'prefs'");
    NUMORA_TRY(Sqlite::Check(others.PrepareCode(), _db));
    const int rc = others.Step();
    if (rc == SQLITE_ROW) {
        return Fail(Problem{true, "it holds '" + others.Text(0) + "', which is not part of a preference store"});
    }
    if (rc != SQLITE_DONE) {
        return Fail(Sqlite::ProblemOf(rc, _db));
    }
    return {};
}

// A file without a prefs table: an empty store when it has no schema at all, else not ours.
Sqlite::Checked CheckEmpty(const Connection& _db, const Problem& _missing)
{
    Statement count(_db, "SELECT count(*) FROM sqlite_master");
    NUMORA_TRY(Sqlite::Check(count.PrepareCode(), _db));
    if (const int rc = count.Step(); rc != SQLITE_ROW) {
        return Fail(Sqlite::ProblemOf(rc, _db));
    }
    if (count.Int(0) != 0) {
        return Fail(Problem{_missing.notOurs, "it has no readable prefs table: " + _missing.reason});
    }
    return {};
}

// The store's table, found by reading it: whatever the schema row says about it, the file
// is ours when SELECT and DELETE on prefs prepare and nothing else lives beside it. No
// table at all is an empty store (what an interrupted first save rolls back to): no rows.
Result<std::unique_ptr<Statement>, Problem> FindTable(const Connection& _db)
{
    NUMORA_TRY(CheckNothingElse(_db));
    auto rows = std::make_unique<Statement>(_db, "SELECT key, kind, value FROM prefs");
    if (!rows->Prepared()) {
        NUMORA_TRY(CheckEmpty(_db, Sqlite::ProblemOf(rows->PrepareCode(), _db)));
        return std::unique_ptr<Statement>();
    }
    // A view of that name reads but cannot be written.
    Statement writable(_db, "DELETE FROM prefs WHERE 0");
    if (!writable.Prepared()) {
        return Fail(Problem{true, "its prefs table cannot be written: " + _db.Error()});
    }
    return rows;
}

// The schema row of the table may name it in another case than the table it creates
// ("CREATE TABLE prefS" under the name prefs): its rows read, yet dropping and creating
// the table again, as each save does, fails. Empty when the table is the store's own.
std::string DamagedSchema(const Connection& _db)
{
    Statement table(_db, "SELECT count(*) FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'");
    if (!table.Prepared() || table.Step() != SQLITE_ROW) {
        return "its table list cannot be read: " + _db.Error();
    }
    return table.Int(0) == 1 ? std::string() : "its schema names the prefs table differently from the table it makes";
}

} // namespace

struct PreferenceStore::ReadResult {
    enum class Outcome { Loaded, NotOurs, Unreadable } outcome = Outcome::Loaded;
    std::string reason;
    std::map<std::string, Value> entries;
    int badRows = 0;
    std::string firstBadRow;
    // Set when the rows read but the schema would refuse the next save.
    std::string damagedSchema;
};

namespace {

// One row as an entry; nullopt with _why set when the row does not make one.
std::optional<std::variant<int, float, std::string>> RowValue(const Statement& _row, const std::string& _key,
                                                              std::string& _why)
{
    const std::string kind = _row.Text(1);
    const int type = _row.Type(2);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const std::int64_t value = _row.Int(2);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
        _why = "the int entry '" + _key + "' is out of range";
        return std::nullopt;
    }
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return static_cast<float>(_row.Real(2));
    }
    if (kind == "float" && type == SQLITE_NULL) {
        // SQLite keeps no NaN: Save writes it as NULL.
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (kind == "string" && type == SQLITE_TEXT) {
        return _row.Text(2);
    }
    _why = "the entry '" + _key + "' has kind '" + kind + "' with a value that does not fit it";
    return std::nullopt;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path _file, Reporter _report)
    : file(std::move(_file)), report(std::move(_report))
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
    // What the store finds wrong reaches stderr and the player's notices.
    return runtime.Services().Attach<PreferenceStore>(runtime.PreferencesFile(), [&runtime](const Notice& _notice) {
        std::cerr << _notice.text << "\n";
        runtime.Notices().Publish(_notice);
    });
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

void PreferenceStore::Report(const char* _kind, const std::string& _text) const
{
    const Notice notice{_kind, "Preference store: " + _text};
    if (report) {
        report(notice);
    } else {
        std::cerr << notice.text << "\n";
    }
}

void PreferenceStore::Load()
{
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) {
        // A lone journal without its database holds nothing SQLite would use.
        return;
    }
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 && !error) {
        // SQLite takes it for an empty database; it may have been a store cut short. The
        // next save makes it one again, so this is said once.
        Report(NoticeFeed::STORE_EMPTY, file.string() + " is empty (0 bytes): a first save was cut short or the file "
                                                        "was emptied; play goes on with empty preferences.");
        return;
    }
    ReadResult read = Read(); // the connection is closed before the file may be moved
    switch (read.outcome) {
    case ReadResult::Outcome::Loaded:
        if (!read.damagedSchema.empty()) {
            KeepInNewFile(std::move(read));
        } else if (read.badRows > 0) {
            KeepAfterBadRows(std::move(read));
        } else {
            entries = std::move(read.entries);
            dirty = false;
        }
        break;
    case ReadResult::Outcome::NotOurs:
        MoveAside(read.reason);
        break;
    case ReadResult::Outcome::Unreadable:
        KeepUnreadable(read.reason);
        break;
    }
}

PreferenceStore::ReadResult PreferenceStore::Read() const
{
    ReadResult result;
    auto failed = [&result](const Problem& _problem) {
        result.outcome = _problem.notOurs ? ReadResult::Outcome::NotOurs : ReadResult::Outcome::Unreadable;
        result.reason = _problem.reason;
        result.entries.clear();
        return result;
    };
    Connection db;
    // Read-write, so that SQLite can roll back the journal of an interrupted save.
    if (const int rc = db.Open(file, SQLITE_OPEN_READWRITE); rc != SQLITE_OK) {
        return failed(Sqlite::ProblemOf(rc, db));
    }
    if (const auto checked = Sqlite::QuickCheck(db); !checked.Ok()) {
        return failed(checked.Error());
    }
    auto found = FindTable(db);
    if (!found.Ok()) {
        return failed(found.Error());
    }
    const std::unique_ptr<Statement> rows = std::move(found.Value());
    // A header newer than this SQLite writes (or a file without write permission) reads
    // but takes no save.
    const bool readOnly = db.IsReadOnly();
    if (!rows && !readOnly) {
        return result;
    }
    result.damagedSchema = readOnly ? "SQLite can only read it (a newer file format or no permission to write)" : DamagedSchema(db);
    if (!rows) {
        return result;
    }
    int rc = SQLITE_OK;
    while ((rc = rows->Step()) == SQLITE_ROW) {
        const Statement& row = *rows;
        std::string why;
        const std::string key = row.Text(0);
        auto value = row.IsNull(0) ? std::nullopt : RowValue(row, key, why);
        if (row.IsNull(0)) {
            why = "a row has no key";
        }
        if (value) {
            result.entries[key] = std::move(*value);
        } else if (result.badRows++ == 0) {
            result.firstBadRow = why;
        }
    }
    if (rc != SQLITE_DONE) {
        return failed(Sqlite::ProblemOf(rc, db));
    }
    return result;
}

void PreferenceStore::KeepAfterBadRows(ReadResult _read)
{
    const std::string dropped = std::to_string(_read.badRows) + (_read.badRows == 1 ? " entry" : " entries");
    std::string error;
    const auto copy = Sqlite::CopyAside(file, error);
    if (copy.empty()) {
        // Without a copy, saving the cleaned store would lose those rows for good.
        KeepUnreadable(dropped + " could not be read (" + _read.firstBadRow + ") and no copy could be made (" + error
                       + ")");
        return;
    }
    entries = std::move(_read.entries);
    dirty = true;
    Report(NoticeFeed::STORE_CLEANED, file.string() + ": " + dropped + " could not be read (" + _read.firstBadRow
                                          + ") and were left out; the other entries are kept. A copy of the original is at "
                                          + copy.string() + ".");
    Save();
}

void PreferenceStore::KeepInNewFile(ReadResult _read)
{
    // The entries are good but this file cannot take a save: they go into a new file of
    // the same name once the original has a copy aside.
    std::string error;
    const auto copy = Sqlite::CopyAside(file, error);
    if (copy.empty()) {
        KeepUnreadable(_read.damagedSchema + ", and no copy could be made (" + error + ")");
        return;
    }
    std::error_code removed;
    std::filesystem::remove(file, removed);
    if (removed) {
        KeepUnreadable(_read.damagedSchema + ", and it could not be replaced (" + removed.message() + ")");
        return;
    }
    entries = std::move(_read.entries);
    dirty = true;
    Report(NoticeFeed::STORE_CLEANED, file.string() + ": " + _read.damagedSchema + ", so it could not be saved again; "
                                          + "its entries are kept in a new store. A copy of the original is at "
                                          + copy.string() + ".");
    Save();
}

void PreferenceStore::MoveAside(const std::string& _reason)
{
    std::string error;
    const auto target = Sqlite::MoveAside(file, error);
    if (target.empty()) {
        KeepUnreadable("it is not a usable preference database (" + _reason + ") and could not be moved aside (" + error
                       + ")");
        return;
    }
    if (!error.empty()) {
        // The database went, its journal stayed: a new store of that name would roll it in.
        refuseSaveReason = error;
        saveFailureReported = true;
    }
    Report(NoticeFeed::STORE_MOVED_ASIDE, file.string() + " is not a usable preference database (" + _reason
                                              + "). It was moved to " + target.string() + "; play goes on with empty preferences"
                                              + (error.empty() ? "." : ", which are not saved: " + error + "."));
}

void PreferenceStore::KeepUnreadable(const std::string& _reason)
{
    refuseSaveReason = "the preference store " + file.string() + " could not be read (" + _reason + ") and is kept as it is";
    saveFailureReported = true;
    Report(NoticeFeed::STORE_UNREADABLE,
           file.string() + " could not be read (" + _reason
               + "). It is left untouched and will not be overwritten; play goes on with empty preferences that are not saved.");
}

bool PreferenceStore::Save()
{
    if (file.empty()) {
        return true;
    }
    const Result<void, std::string> written = WriteAll();
    if (written.Ok()) {
        lastSaveError.clear();
        saveFailureReported = false;
        return true;
    }
    const std::string& failure = written.Error();
    lastSaveError = failure;
    if (!saveFailureReported) {
        saveFailureReported = true;
        Report(NoticeFeed::SAVE_FAILED, failure + " Play goes on, and the next save tries again.");
    }
    return false;
}

Result<void, std::string> PreferenceStore::PrepareFile() const
{
    if (!refuseSaveReason.empty()) {
        return Fail("Preferences are not saved: " + refuseSaveReason + ".");
    }
    if (file.has_parent_path()) {
        if (const std::error_code error = CreatePrivateFolder(file.parent_path())) {
            return Fail("Could not create the folder of the preference store " + file.string() + ": " + error.message()
                        + ".");
        }
    }
    if (const std::error_code error = CreatePrivateFile(file)) {
        return Fail("Could not create the preference store " + file.string() + ": " + error.message() + ".");
    }
    return {};
}

namespace {

// Binds one entry to the insert statement and runs it.
int WriteEntry(Statement& _insert, const std::string& _key, const std::variant<int, float, std::string>& _value)
{
    _insert.Reset();
    _insert.Bind(1, _key);
    if (const int* i = std::get_if<int>(&_value)) {
        _insert.Bind(2, "int").Bind(3, std::int64_t{*i});
    } else if (const float* f = std::get_if<float>(&_value)) {
        _insert.Bind(2, "float");
        if (std::isnan(*f)) {
            _insert.BindNull(3);
        } else {
            _insert.BindReal(3, static_cast<double>(*f));
        }
    } else {
        _insert.Bind(2, "string").Bind(3, std::get<std::string>(_value));
    }
    return _insert.Step();
}

} // namespace

Result<void, std::string> PreferenceStore::WriteAll()
{
    std::error_code error;
    if (!refuseSaveReason.empty() && !std::filesystem::exists(file, error) && !error) {
        // The file we could not read is gone (its owner moved it): nothing is overwritten now.
        refuseSaveReason.clear();
        dirty = true;
    }
    // A pause saves twice (the record, then the director) and a resume again: only a
    // change, or a file that went missing, is worth the syncs of a transaction.
    if (refuseSaveReason.empty() && !dirty && std::filesystem::exists(file, error)) {
        return {};
    }
    NUMORA_TRY(PrepareFile());

    Connection db;
    auto failed = [&](const std::string& _step) {
        std::string message = "Could not save preferences to " + file.string() + " (" + _step + "): " + db.Error() + ".";
        if (db.InTransaction()) {
            db.Exec("ROLLBACK");
        }
        return Fail(std::move(message));
    };
    if (db.Open(file, SQLITE_OPEN_READWRITE) != SQLITE_OK) {
        return failed("open");
    }
    // A rollback journal with full sync: each save is durable at commit, and a connection
    // that lives for one save leaves no write-ahead log behind.
    if (db.Exec("PRAGMA journal_mode=DELETE") != SQLITE_OK || db.Exec("PRAGMA synchronous=FULL") != SQLITE_OK) {
        return failed("settings");
    }
    if (db.Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        return failed("begin");
    }
    // The table is made anew each time, so whatever shape the file had, it leaves with ours.
    if (db.Exec("DROP TABLE IF EXISTS prefs") != SQLITE_OK || db.Exec(CREATE_TABLE) != SQLITE_OK) {
        return failed("create table");
    }
    {
        Statement insert(db, "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)");
        if (!insert.Prepared()) {
            return failed("prepare");
        }
        for (const auto& [key, value] : entries) {
            if (WriteEntry(insert, key, value) != SQLITE_DONE) {
                return failed("write '" + key + "'");
            }
        }
    }
    if (db.Exec("COMMIT") != SQLITE_OK) {
        return failed("commit");
    }
    dirty = false;
    return {};
}

} // namespace Engine
