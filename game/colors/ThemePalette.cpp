// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/ThemePalette.h"

#include <stdexcept>
#include <string>

namespace Numora::Colors {

Engine::ColorRole RoleOf(ColoredType _type)
{
    using Engine::ColorRole;
    switch (_type) {
    case ColoredType::BACKGROUND: return ColorRole::PAGE;
    case ColoredType::POPUP_SHADOW: return ColorRole::SHADE;
    case ColoredType::BUTTON: return ColorRole::CARD;
    case ColoredType::FIELD: return ColorRole::FIELD;
    case ColoredType::TASK_INDICATOR: return ColorRole::ACCENT;
    case ColoredType::TEXT: return ColorRole::TEXT;
    case ColoredType::RED_TEXT: return ColorRole::ALERT;
    case ColoredType::ANSWER_RED: return ColorRole::BAD;
    case ColoredType::ANSWER_GREEN: return ColorRole::GOOD;
    case ColoredType::ANSWER_BLUE: return ColorRole::INFO;
    }
    throw std::invalid_argument("No palette role for the theme role " + std::to_string(static_cast<int>(_type)));
}

void FillPalette(const ColorsTheme& _theme, Engine::Palette& _palette)
{
    // The theme's first entry of a role wins, as ColorsTheme::ColorOf reads it.
    for (auto it = _theme.ColorsData().rbegin(); it != _theme.ColorsData().rend(); ++it) {
        _palette.Set(RoleOf(it->ColoredType()), it->Color());
    }
}

} // namespace Numora::Colors
