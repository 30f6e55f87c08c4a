// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Notices.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Engine {

// The device's key-value preference store: int, float and string entries held in memory
// and written to disk only by Save(). On disk it is a SQLite database (table
// prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value), kind one of int, float, string),
// replaced in one transaction, so a crash or kill during Save leaves the old store or the
// new one. Every existing file is checked (quick_check) and its table found by reading it:
// - a file that is not such a database (not SQLite, damaged, another schema) is renamed
//   aside (prefs.db.corrupt-<UTC timestamp>, its journal with it) and the store starts
//   empty;
// - a store with some bad rows (an unknown kind, a value that does not fit its kind)
//   keeps its good rows: a copy of the original goes aside and the cleaned store is saved;
// - a file that exists but cannot be read for another reason (permissions, I/O) is left
//   alone, the store starts empty and Save never overwrites it;
// - an empty file (0 bytes) starts an empty store in its place.
// Each of these is reported once. An empty path keeps the store in memory only. Nothing
// on disk is ever deleted; a new file is created 0600.
class PreferenceStore {
public:
    static constexpr const char* SERVICE_NAME = "preference store";
    // Receives what the store has to tell the player; the default writes the text to stderr.
    using Reporter = std::function<void(const Notice& _notice)>;

    explicit PreferenceStore(std::filesystem::path _file, Reporter _report = {});
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A getter returns _default when the key is missing or holds another kind.
    void SetInt(const std::string& _key, int _value);
    int GetInt(const std::string& _key, int _default = 0) const;
    void SetFloat(const std::string& _key, float _value);
    float GetFloat(const std::string& _key, float _default = 0.0f) const;
    void SetString(const std::string& _key, const std::string& _value);
    std::string GetString(const std::string& _key, const std::string& _default = "") const;
    bool HasKey(const std::string& _key) const;
    void DeleteKey(const std::string& _key);
    void DeleteAll();
    // Writes every entry to disk, creating the folder when missing; does nothing when no
    // entry changed since the last load or save and the file is still there. When the
    // disk refuses (or the file could not be read at load), returns false and keeps the
    // entries in memory as they were, so a later Save can still write them; the first
    // failure after a success is reported, later ones only kept in LastSaveError.
    bool Save();
    // Why the last Save failed; empty after a successful one.
    const std::string& LastSaveError() const { return lastSaveError; }

    const std::filesystem::path& File() const { return file; }

    static PreferenceStore& Instance();

private:
    using Value = std::variant<int, float, std::string>;
    struct ReadResult;

    // Loading, step by step; each step reports what went wrong with the file it read.
    void Load();
    ReadResult Read() const;
    void KeepAfterBadRows(ReadResult _read);
    void KeepInNewFile(ReadResult _read);
    void MoveAside(const std::string& _reason);
    void KeepUnreadable(const std::string& _reason);

    // Saving: WriteAll runs the steps and fails with the first failure's message.
    Result<void, std::string> WriteAll();
    Result<void, std::string> PrepareFile() const;

    void Report(const char* _kind, const std::string& _text) const;

    std::filesystem::path file;
    std::map<std::string, Value> entries;
    // Entries differ from what the file holds.
    bool dirty = true;
    // Set when the file on disk could not be read and is still there: saving would
    // replace data we never saw.
    std::string refuseSaveReason;
    std::string lastSaveError;
    bool saveFailureReported = false;
    Reporter report;
};

} // namespace Engine
