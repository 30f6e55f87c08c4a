// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/stores/Preferences.h"

#include "engine/store/PreferenceStore.h"
#include "framework/stores/StoreAccess.h"

namespace Groundwork::Managers {

namespace {
Engine::PreferenceStore& Store() { return Engine::PreferenceStore::Instance(); }
} // namespace

int Preferences::GetInt(const std::string& _key) { return Store().GetInt(_key, 0); }

void Preferences::SetInt(const std::string& _key, int _value) { Store().SetInt(_key, _value); }

std::int64_t Preferences::GetLong(const std::string& _key) { return StoreAccess::ParseLong(GetString(_key)); }

void Preferences::SetLong(const std::string& _key, std::int64_t _value) { SetString(_key, std::to_string(_value)); }

float Preferences::GetFloat(const std::string& _key) { return Store().GetFloat(_key, 0.0f); }

void Preferences::SetFloat(const std::string& _key, float _value) { Store().SetFloat(_key, _value); }

bool Preferences::GetBool(const std::string& _key) { return GetInt(_key) == 1; }

void Preferences::SetBool(const std::string& _key, bool _value) { SetInt(_key, _value ? 1 : 0); }

std::string Preferences::GetString(const std::string& _key) { return Store().GetString(_key, ""); }

void Preferences::SetString(const std::string& _key, const std::string& _value) { Store().SetString(_key, _value); }

std::string Preferences::LoadFileData(const std::string& _fileName) { return StoreAccess::Files().ReadFile(_fileName); }

void Preferences::SaveFileData(const std::string& _fileName, const std::string& _data)
{
    StoreAccess::Files().SaveFile(_fileName, _data);
}

bool Preferences::HasKey(const std::string& _key) { return Store().HasKey(_key); }

bool Preferences::HasFile(const std::string& _fileName) { return StoreAccess::Files().IsFileExists(_fileName); }

void Preferences::SaveData() { Store().Save(); }

void Preferences::RemoveKey(const std::string& _key) { Store().DeleteKey(_key); }

void Preferences::ClearData()
{
    StoreAccess::Files().DeleteAllFiles();
    Store().DeleteAll();
}

} // namespace Groundwork::Managers
