// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/localization/Localization.h"

#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "framework/localization/LanguageDataWrapper.h"

#include <stdexcept>

namespace Groundwork::Managers {

namespace {

// The target phones break lines with a single line feed.
std::string WithLineBreaks(std::string _text)
{
    for (std::size_t at = _text.find("\\n"); at != std::string::npos; at = _text.find("\\n", at + 1)) {
        _text.replace(at, 2, 1, '\n');
    }
    return _text;
}

} // namespace

void Localization::InitManager()
{
    SharedManager<Localization>::InitManager();
    stringsDict.clear();
}

void Localization::LoadDeviceLanguage(DeviceLangCodes _deviceLangCodes, std::string _defaultLangCode)
{
    deviceLangCodes = std::move(_deviceLangCodes);
    defaultLangCode = std::move(_defaultLangCode);
    LoadLanguage(GetLocaleCodeByDevice());
}

std::string Localization::GetLocaleCodeByDevice() const
{
    const auto found = deviceLangCodes.find(Engine::Runtime::Current().GetApplication().Language());
    return found != deviceLangCodes.end() ? found->second : defaultLangCode;
}

void Localization::LoadLanguage(const std::string& _langCode)
{
    const std::string name = std::string(DATA_FOLDER) + "/" + _langCode;
    const Engine::Resources& resources = Engine::Services::Current().GetResources();
    const std::string text = resources.LoadText(name);
    LanguageDataWrapper table;
    try {
        table = LanguageDataWrapper::FromJson(text);
    } catch (const std::invalid_argument& e) {
        throw resources.Broken(name, e.what());
    }
    stringsDict.clear();
    for (const LocaleKeyValue& entry : table.LanguageData()) {
        if (!stringsDict.emplace(entry.Key(), WithLineBreaks(entry.Value())).second) {
            throw std::invalid_argument("The key \"" + entry.Key() + "\" is listed twice in the string table " + name);
        }
    }
    currentLanguageCode = _langCode;
}

std::string Localization::GetString(const std::string& _key) const
{
    const auto found = stringsDict.find(_key);
    if (found == stringsDict.end()) {
        throw std::out_of_range("No text for the key \"" + _key + "\" in the string table \"" + currentLanguageCode +
                                "\"");
    }
    return found->second;
}

std::string Localization::String(const std::string& _key)
{
    return Instance().GetString(_key);
}

std::string Localization::String(const std::string& _key, const std::vector<std::string>& _values)
{
    return Filled(String(_key), _values);
}

std::string Localization::Filled(std::string _text, const std::vector<std::string>& _values)
{
    for (std::size_t i = 0; i < _values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        if (const auto at = _text.find(mark); at != std::string::npos) {
            _text.replace(at, mark.size(), _values[i]);
        }
    }
    return _text;
}

} // namespace Groundwork::Managers
