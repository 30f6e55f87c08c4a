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

    // Throws std::invalid_argument saying what is wrong where: the line and column of text
    // that is not JSON, or the JSON pointer of a member that is missing or of the wrong
    // type ("languageData" must be a list of objects with text members "key" and "value").
    static LanguageDataWrapper FromJson(const std::string& _text);

    const std::vector<LocaleKeyValue>& LanguageData() const { return languageData; }

private:
    std::vector<LocaleKeyValue> languageData;
};

} // namespace Groundwork
