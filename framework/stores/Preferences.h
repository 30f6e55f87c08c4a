// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/SharedManager.h"

#include <cstdint>
#include <string>

namespace Groundwork::Managers {

// Small typed values under plain keys in the engine's preference store, and whole text
// files through FilesManager, with no protection against editing. Int and bool are int
// entries (bool as 1 or 0), float a float entry, string and long string entries (long as
// its decimal text). A missing entry reads as 0, 0.0, false or empty text.
//
// Errors of the preference store or the file system reach the caller: loading a missing
// file throws (ask HasFile first), GetLong of a text that is not a decimal 64-bit integer
// throws std::invalid_argument or std::out_of_range. Needs an initialised FilesManager
// for the file operations.
class Preferences : public SharedManager<Preferences> {
public:
    int GetInt(const std::string& _key);
    void SetInt(const std::string& _key, int _value);
    std::int64_t GetLong(const std::string& _key);
    void SetLong(const std::string& _key, std::int64_t _value);
    float GetFloat(const std::string& _key);
    void SetFloat(const std::string& _key, float _value);
    bool GetBool(const std::string& _key);
    void SetBool(const std::string& _key, bool _value);
    std::string GetString(const std::string& _key);
    void SetString(const std::string& _key, const std::string& _value);
    std::string LoadFileData(const std::string& _fileName);
    void SaveFileData(const std::string& _fileName, const std::string& _data);
    bool HasKey(const std::string& _key);
    bool HasFile(const std::string& _fileName);
    // Writes the engine's preference store to disk.
    void SaveData();
    void RemoveKey(const std::string& _key);
    // Every file of the store's folder, then every entry of the preference store, also
    // entries that others wrote.
    void ClearData();
};

} // namespace Groundwork::Managers
