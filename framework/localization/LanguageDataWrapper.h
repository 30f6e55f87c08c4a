// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/localization/LocaleKeyValue.h"

#include <string>
#include <vector>

namespace Groundwork {

// A string table as read from its resource: {"languageData":[{"key":…,"value":…},…]},
// entries in file order.
class LanguageDataWrapper {
public:
    LanguageDataWrapper() = default;
    explicit LanguageDataWrapper(std::vector<LocaleKeyValue> _languageData) : languageData(std::move(_languageData)) {}

    // Throws nlohmann::json's errors when the text is not JSON (parse_error) or not of
    // that shape: "languageData" missing (out_of_range), not an array of objects with
    // string members "key" and "value" (type_error, out_of_range).
    static LanguageDataWrapper FromJson(const std::string& _text);

    const std::vector<LocaleKeyValue>& LanguageData() const { return languageData; }

private:
    std::vector<LocaleKeyValue> languageData;
};

} // namespace Groundwork
