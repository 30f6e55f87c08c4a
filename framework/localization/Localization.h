// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Application.h"
#include "framework/SharedManager.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Groundwork::Managers {

// The string table of the player's language. The start-up picks the language from the
// device once; afterwards String answers every lookup from memory.
//
// Tables are the text resources DATA_FOLDER + "/" + code ("Groundwork/Localization/EN").
// In a value the two characters backslash and 'n' stand for a line break. Keys are
// compared exactly (case-sensitive). The tables ship with the game and are trusted: a
// missing key, a missing or malformed table and a duplicate key all throw to the caller.
class Localization final : public SharedManager<Localization> {
public:
    static constexpr const char* LOG_KEY = "Localization";
    static constexpr const char* DATA_FOLDER = "Groundwork/Localization";

    using DeviceLangCodes = std::map<Engine::SystemLanguage, std::string>;

    // Registers the manager and starts with an empty table.
    void InitManager() override;

    // Keeps the map and the default code, then loads the device's language: its code in
    // the map, else _defaultLangCode.
    void LoadDeviceLanguage(DeviceLangCodes _deviceLangCodes, std::string _defaultLangCode);

    // Replaces the whole table with the one of _langCode. A table that cannot be read
    // leaves the old one. A key listed twice throws std::invalid_argument at its second
    // entry; the entries before it are then loaded and CurrentLanguageCode is unchanged.
    void LoadLanguage(const std::string& _langCode);

    // Throws std::out_of_range when the loaded table has no such key.
    std::string GetString(const std::string& _key) const;
    // GetString on the registered manager; throws std::logic_error before one exists.
    static std::string String(const std::string& _key);
    // String with its marks filled: "{0}" takes _values[0], "{1}" _values[1], and so on
    // (each mark once; a mark without a value stays as it is).
    static std::string String(const std::string& _key, const std::vector<std::string>& _values);
    static std::string Filled(std::string _text, const std::vector<std::string>& _values);

    // The code of the table loaded last; empty before the first load.
    const std::string& CurrentLanguageCode() const { return currentLanguageCode; }

private:
    std::string GetLocaleCodeByDevice() const;

    DeviceLangCodes deviceLangCodes;
    std::unordered_map<std::string, std::string> stringsDict;
    std::string defaultLangCode;
    std::string currentLanguageCode;
};

} // namespace Groundwork::Managers
