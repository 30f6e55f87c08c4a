// SPDX-License-Identifier: GPL-3.0-or-later
// The string-table reader on any text: a table or one of its documented errors, which
// says where the fault is.
#include "FuzzCheck.h"
#include "framework/localization/LanguageDataWrapper.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    const std::string text(reinterpret_cast<const char*>(_data), _size);
    try {
        const auto table = Groundwork::LanguageDataWrapper::FromJson(text);
        for (const auto& entry : table.LanguageData()) {
            (void)entry;
        }
    } catch (const std::invalid_argument& e) {
        // Not JSON, or not a string table: the reader says so and where, which is all it owes.
        const std::string what = e.what();
        NUMORA_FUZZ_CHECK(what.starts_with("at /languageData") || what.find(" line ") != std::string::npos,
                          "an error names its place");
    }
    return 0;
}
