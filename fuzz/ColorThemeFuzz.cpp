// SPDX-License-Identifier: GPL-3.0-or-later
// The colour-theme reader on any text: themes or one of its documented errors, which
// says where the fault is.
#include "FuzzCheck.h"
#include "game/colors/ColorsMeta.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    const std::string text(reinterpret_cast<const char*>(_data), _size);
    try {
        const auto meta = Numora::Colors::ColorsMeta::FromJson(text);
        for (const auto type : {Numora::Colors::ColorThemeType::DARK, Numora::Colors::ColorThemeType::LIGHT}) {
            (void)meta[type];
        }
    } catch (const std::invalid_argument& e) {
        // Not JSON of the themes' shape, or an unknown theme, role or colour text.
        const std::string what = e.what();
        NUMORA_FUZZ_CHECK(what.starts_with("at /colorsThemes") || what.find(" line ") != std::string::npos,
                          "an error names its place");
    }
    return 0;
}
