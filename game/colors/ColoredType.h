// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Numora::Colors {

// The role a themed colour plays on screen; each theme gives one colour per role. Values
// are grouped by tens: surfaces, controls, texts, answer states.
enum class ColoredType : std::int32_t {
    BACKGROUND = 0,
    POPUP_SHADOW = 1,
    BUTTON = 10,
    FIELD = 11,
    TASK_INDICATOR = 12,
    TEXT = 20,
    RED_TEXT = 21,
    ANSWER_RED = 30,
    ANSWER_GREEN = 31,
    ANSWER_BLUE = 32,
};

// Every role, in value order.
inline constexpr std::array<ColoredType, 10> ALL_COLORED_TYPES = {
    ColoredType::BACKGROUND, ColoredType::POPUP_SHADOW, ColoredType::BUTTON,    ColoredType::FIELD,
    ColoredType::TASK_INDICATOR, ColoredType::TEXT,     ColoredType::RED_TEXT,  ColoredType::ANSWER_RED,
    ColoredType::ANSWER_GREEN,   ColoredType::ANSWER_BLUE,
};

// The member's name ("BUTTON"); throws std::invalid_argument for a value that is no member.
const char* ToString(ColoredType _type);
// Throws std::invalid_argument for a text that names no member.
ColoredType ParseColoredType(const std::string& _name);

} // namespace Numora::Colors
