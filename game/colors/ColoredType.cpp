// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/ColoredType.h"

#include <stdexcept>

namespace Numora::Colors {

const char* ToString(ColoredType _type)
{
    switch (_type) {
    case ColoredType::BACKGROUND:
        return "BACKGROUND";
    case ColoredType::POPUP_SHADOW:
        return "POPUP_SHADOW";
    case ColoredType::BUTTON:
        return "BUTTON";
    case ColoredType::FIELD:
        return "FIELD";
    case ColoredType::TASK_INDICATOR:
        return "TASK_INDICATOR";
    case ColoredType::TEXT:
        return "TEXT";
    case ColoredType::RED_TEXT:
        return "RED_TEXT";
    case ColoredType::ANSWER_RED:
        return "ANSWER_RED";
    case ColoredType::ANSWER_GREEN:
        return "ANSWER_GREEN";
    case ColoredType::ANSWER_BLUE:
        return "ANSWER_BLUE";
    }
    throw std::invalid_argument("No ColoredType has the value " + std::to_string(static_cast<std::int32_t>(_type)));
}

ColoredType ParseColoredType(const std::string& _name)
{
    for (ColoredType type : ALL_COLORED_TYPES) {
        if (_name == ToString(type)) {
            return type;
        }
    }
    throw std::invalid_argument("No colour role is named \"" + _name + "\"");
}

} // namespace Numora::Colors
