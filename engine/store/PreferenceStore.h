#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Engine {

// The device's key-value preference store: int, float and string entries held in memory
// and written to disk only by Save(). On disk it is a SQLite database (table
// prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)), replaced in one transaction, so
// a crash during Save leaves the old store or the new one. A file that is not such a
// database is renamed aside (prefs.db.corrupt-<UTC timestamp>) with a message on stderr,
// and the store starts empty. An empty path keeps the store in memory only.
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
    // Writes every entry to disk. Throws std::runtime_error when the disk refuses.
    void Save();

    const std::filesystem::path& File() const { return file; }

    static PreferenceStore& Instance();

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::filesystem::path file;
    std::map<std::string, Value> entries;
};

} // namespace Engine
