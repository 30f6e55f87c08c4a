// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/localization/LanguageDataWrapper.h"

#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Groundwork {

LanguageDataWrapper LanguageDataWrapper::FromJson(const std::string& _text)
{
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(_text);
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(Engine::JsonParseErrorText(_text, e.what()));
    }
    // The JSON pointer of what is being read, for the message when it is not as expected.
    std::string place = "/languageData";
    try {
        const nlohmann::json& entries = root.at("languageData");
        if (!entries.is_array()) {
            throw std::invalid_argument(std::string("must be a list of key/value objects, not ") + entries.type_name());
        }
        std::vector<LocaleKeyValue> data;
        data.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string entryPlace = "/languageData/" + std::to_string(i);
            // get<std::string> refuses numbers and nulls, so a malformed entry fails the load.
            place = entryPlace + "/key";
            std::string key = entries[i].at("key").get<std::string>();
            place = entryPlace + "/value";
            data.emplace_back(std::move(key), entries[i].at("value").get<std::string>());
        }
        return LanguageDataWrapper(std::move(data));
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument("at " + place + ": " + Engine::JsonErrorText(e.what()));
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("at " + place + ": " + e.what());
    }
}

} // namespace Groundwork
