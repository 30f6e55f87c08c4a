// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/ColorThemeType.h"

#include <stdexcept>

namespace Numora::Colors {

const char* ToString(ColorThemeType _type)
{
    switch (_type) {
    case ColorThemeType::DARK:
        return "DARK";
    case ColorThemeType::LIGHT:
        return "LIGHT";
    }
    throw std::invalid_argument("ColorThemeType must be DARK or LIGHT, got " +
                                std::to_string(static_cast<std::int32_t>(_type)));
}

ColorThemeType ParseColorThemeType(const std::string& _name)
{
    if (_name == "DARK") {
        return ColorThemeType::DARK;
    }
    if (_name == "LIGHT") {
        return ColorThemeType::LIGHT;
    }
    throw std::invalid_argument("A colour theme is \"DARK\" or \"LIGHT\", got \"" + _name + "\"");
}

} // namespace Numora::Colors
