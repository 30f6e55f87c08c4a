// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/SharedManager.h"

#include <cstdint>
#include <string>

namespace Groundwork::Managers {

// The same operations as Preferences, but a value lies under Md5(key) and beside it, under
// Md5(key + digest-key suffix), a string entry holds Md5 of the value's text form. A value
// whose digest does not match (edited by hand, copied from elsewhere, written under
// another secret) reads as the empty value of its type; nothing is logged and neither
// entry is touched. Md5(text) is the lowercase hex MD5 of the UTF-8 text followed by the
// secret key.
//
// Text forms: an int's decimal text and a float's general format (at most 7 significant
// digits) in the current culture, so a Russian device digests 1.5f as "1,5"; a bool as
// "1" or "0" (a bool is read like an int and is true only for 1); a long's decimal text;
// a string or a file as itself. A file lies under its plain name in FilesManager's folder;
// its digest entry is that of the key of the same text, so a key and a file of one name
// share it.
//
// Errors of the preference store or the file system reach the caller, as in Preferences.
class SecurePreferences : public SharedManager<SecurePreferences> {
public:
    static constexpr const char* LOG_KEY = "SecurePreferences";

    // Secret key and digest-key suffix are build settings.
    SecurePreferences();
    // Another build's settings, as the digest sees them.
    SecurePreferences(std::string _secretKey, std::string _digestKeySuffix);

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
    // Whether the value entry exists; its digest is not consulted.
    bool HasKey(const std::string& _key);
    bool HasFile(const std::string& _fileName);
    void SaveData();
    // Both entries of the key; never a file.
    void RemoveKey(const std::string& _key);
    void ClearData();

private:
    std::string Md5(const std::string& _originalStr) const;
    std::string ConvertKeyForMd5Value(const std::string& _key) const;
    void SaveMd5Value(const std::string& _key, const std::string& _value);
    bool CheckValue(const std::string& _key, const std::string& _value) const;

    std::string secretKey;
    std::string digestKeySuffix;
};

} // namespace Groundwork::Managers
