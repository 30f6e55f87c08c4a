// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "game/colors/ColoredType.h"

namespace Numora::Colors {

// One role's colour in a theme.
class ColorData {
public:
    ColorData() = default;
    ColorData(Colors::ColoredType _coloredType, Engine::Color _color) : coloredType(_coloredType), color(_color) {}

    Colors::ColoredType ColoredType() const { return coloredType; }
    const Engine::Color& Color() const { return color; }

private:
    Colors::ColoredType coloredType = Colors::ColoredType::BACKGROUND;
    Engine::Color color;
};

} // namespace Numora::Colors
