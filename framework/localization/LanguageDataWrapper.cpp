// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/localization/LanguageDataWrapper.h"

#include <nlohmann/json.hpp>

namespace Groundwork {

LanguageDataWrapper LanguageDataWrapper::FromJson(const std::string& _text)
{
    const nlohmann::json root = nlohmann::json::parse(_text);
    const nlohmann::json& entries = root.at("languageData");
    if (!entries.is_array()) {
        throw nlohmann::json::type_error::create(302, "\"languageData\" must be an array of key/value objects",
                                                 &entries);
    }
    std::vector<LocaleKeyValue> data;
    data.reserve(entries.size());
    for (const nlohmann::json& entry : entries) {
        // get<std::string> refuses numbers and nulls, so a malformed entry fails the load.
        data.emplace_back(entry.at("key").get<std::string>(), entry.at("value").get<std::string>());
    }
    return LanguageDataWrapper(std::move(data));
}

} // namespace Groundwork
