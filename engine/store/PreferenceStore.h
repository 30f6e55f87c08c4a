#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Engine {

// The device's key-value preference store: int, float and string entries held in memory
// and written to disk only by Save(). On disk it is a SQLite database (table
// prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value), kind one of int, float, string),
// replaced in one transaction, so a crash or kill during Save leaves the old store or the
// new one. A file that is not such a database (not SQLite, damaged, another schema, a row
// of an unknown kind) is renamed aside (prefs.db.corrupt-<UTC timestamp>, its journal
// with it) with a message on stderr, and the store starts empty. A file that exists but
// cannot be read for another reason (permissions, I/O) is left alone with a message, the
// store starts empty and Save refuses to overwrite that file. An empty path keeps the
// store in memory only. Nothing on disk is ever deleted.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path _file);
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
    // entry changed since the last load or save and the file is still there. Throws
    // std::runtime_error when the disk refuses; the entries in memory stay as they were,
    // so a later Save can still write them.
    void Save();

    const std::filesystem::path& File() const { return file; }

    static PreferenceStore& Instance();

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void MoveAside(const std::string& _reason);

    std::filesystem::path file;
    std::map<std::string, Value> entries;
    // Entries differ from what the file holds.
    bool dirty = true;
    // Set when the file on disk could not be read and is still there: saving would
    // replace data we never saw.
    std::string refuseSaveReason;
};

} // namespace Engine
