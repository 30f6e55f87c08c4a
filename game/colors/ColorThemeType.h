// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

namespace Numora::Colors {

// The two colour themes. The numbers are stored in the player record.
enum class ColorThemeType : std::int32_t {
    DARK = 0,
    LIGHT = 1,
};

// The theme the theme switch goes to from _type.
constexpr ColorThemeType Toggled(ColorThemeType _type)
{
    return _type == ColorThemeType::DARK ? ColorThemeType::LIGHT : ColorThemeType::DARK;
}

// "DARK" or "LIGHT", as analytics and the theme asset spell them.
const char* ToString(ColorThemeType _type);
// Throws std::invalid_argument for any other text.
ColorThemeType ParseColorThemeType(const std::string& _name);

} // namespace Numora::Colors
