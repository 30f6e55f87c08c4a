// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/stores/SecurePreferences.h"

#include "engine/crypto/Md5.h"
#include "engine/culture/Culture.h"
#include "engine/store/PreferenceStore.h"
#include "framework/stores/StoreAccess.h"

#include <stdexcept>

namespace Groundwork::Managers {

namespace {

Engine::PreferenceStore& Store() { return Engine::PreferenceStore::Instance(); }

std::string IntText(int _value) { return Engine::Culture::Current().FormatInt(_value); }

std::string FloatText(float _value) { return Engine::Culture::Current().FormatGeneral(_value); }

} // namespace

SecurePreferences::SecurePreferences() : SecurePreferences(NUMORA_SECURE_PREFS_SECRET_KEY, NUMORA_SECURE_PREFS_DIGEST_SUFFIX) {}

SecurePreferences::SecurePreferences(std::string _secretKey, std::string _digestKeySuffix)
    : secretKey(std::move(_secretKey)), digestKeySuffix(std::move(_digestKeySuffix))
{
    if (digestKeySuffix.size() != 6) {
        throw std::invalid_argument("The digest-key suffix of SecurePreferences must be six characters long");
    }
}

std::string SecurePreferences::Md5(const std::string& _originalStr) const { return Engine::Md5::Hex(_originalStr + secretKey); }

std::string SecurePreferences::ConvertKeyForMd5Value(const std::string& _key) const { return _key + digestKeySuffix; }

void SecurePreferences::SaveMd5Value(const std::string& _key, const std::string& _value)
{
    Store().SetString(Md5(ConvertKeyForMd5Value(_key)), Md5(_value));
}

bool SecurePreferences::CheckValue(const std::string& _key, const std::string& _value) const
{
    // An absent digest entry reads as empty text, which no digest equals.
    return Store().GetString(Md5(ConvertKeyForMd5Value(_key)), "") == Md5(_value);
}

int SecurePreferences::GetInt(const std::string& _key)
{
    const int value = Store().GetInt(Md5(_key), 0);
    return CheckValue(_key, IntText(value)) ? value : 0;
}

void SecurePreferences::SetInt(const std::string& _key, int _value)
{
    Store().SetInt(Md5(_key), _value);
    SaveMd5Value(_key, IntText(_value));
}

std::int64_t SecurePreferences::GetLong(const std::string& _key) { return StoreAccess::ParseLong(GetString(_key)); }

void SecurePreferences::SetLong(const std::string& _key, std::int64_t _value) { SetString(_key, std::to_string(_value)); }

float SecurePreferences::GetFloat(const std::string& _key)
{
    const float value = Store().GetFloat(Md5(_key), 0.0f);
    return CheckValue(_key, FloatText(value)) ? value : 0.0f;
}

void SecurePreferences::SetFloat(const std::string& _key, float _value)
{
    Store().SetFloat(Md5(_key), _value);
    SaveMd5Value(_key, FloatText(_value));
}

bool SecurePreferences::GetBool(const std::string& _key)
{
    // Read as the int it is stored as: 1 and 0 have the texts "1" and "0".
    const int value = Store().GetInt(Md5(_key), 0);
    return value == 1 && CheckValue(_key, IntText(value));
}

void SecurePreferences::SetBool(const std::string& _key, bool _value)
{
    Store().SetInt(Md5(_key), _value ? 1 : 0);
    SaveMd5Value(_key, _value ? "1" : "0");
}

std::string SecurePreferences::GetString(const std::string& _key)
{
    std::string value = Store().GetString(Md5(_key), "");
    return CheckValue(_key, value) ? value : std::string();
}

void SecurePreferences::SetString(const std::string& _key, const std::string& _value)
{
    Store().SetString(Md5(_key), _value);
    SaveMd5Value(_key, _value);
}

std::string SecurePreferences::LoadFileData(const std::string& _fileName)
{
    std::string text = StoreAccess::Files().ReadFile(_fileName);
    return CheckValue(_fileName, text) ? text : std::string();
}

void SecurePreferences::SaveFileData(const std::string& _fileName, const std::string& _data)
{
    StoreAccess::Files().SaveFile(_fileName, _data);
    SaveMd5Value(_fileName, _data);
}

bool SecurePreferences::HasKey(const std::string& _key) { return Store().HasKey(Md5(_key)); }

bool SecurePreferences::HasFile(const std::string& _fileName) { return StoreAccess::Files().IsFileExists(_fileName); }

void SecurePreferences::SaveData() { Store().Save(); }

void SecurePreferences::RemoveKey(const std::string& _key)
{
    Store().DeleteKey(Md5(_key));
    Store().DeleteKey(Md5(ConvertKeyForMd5Value(_key)));
}

void SecurePreferences::ClearData()
{
    StoreAccess::Files().DeleteAllFiles();
    Store().DeleteAll();
}

} // namespace Groundwork::Managers
