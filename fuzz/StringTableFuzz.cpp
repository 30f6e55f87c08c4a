// SPDX-License-Identifier: GPL-3.0-or-later
// The string-table reader on any text: a table or one of its documented errors.
#include "framework/localization/LanguageDataWrapper.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    const std::string text(reinterpret_cast<const char*>(_data), _size);
    try {
        const auto table = Groundwork::LanguageDataWrapper::FromJson(text);
        for (const auto& entry : table.LanguageData()) {
            (void)entry;
        }
    } catch (const nlohmann::json::exception&) {
        // Not JSON, or not a string table: the reader says so, which is all it owes.
    }
    return 0;
}
