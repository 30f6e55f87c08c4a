// SPDX-License-Identifier: GPL-3.0-or-later
// The colour-theme reader on any text: themes or one of its documented errors.
#include "game/colors/ColorsMeta.h"

#include <nlohmann/json.hpp>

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
    } catch (const nlohmann::json::exception&) {
        // Not JSON of the themes' shape.
    } catch (const std::invalid_argument&) {
        // An unknown theme, role or colour text.
    }
    return 0;
}
