// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/colors/ColorData.h"
#include "game/colors/ColorThemeType.h"

#include <vector>

namespace Numora::Colors {

// One theme: a colour per role.
class ColorsTheme {
public:
    ColorsTheme() = default;
    ColorsTheme(ColorThemeType _colorTheme, std::vector<ColorData> _colorsData)
        : colorTheme(_colorTheme), colorsData(std::move(_colorsData))
    {
    }

    ColorThemeType ColorTheme() const { return colorTheme; }
    const std::vector<ColorData>& ColorsData() const { return colorsData; }

    // The first entry of the role, in list order; nullptr when the theme has none.
    const ColorData* operator[](ColoredType _type) const;
    // The colour of the role; throws std::out_of_range naming the theme and the role when
    // the theme has none (the asset lacks a role a tuner needs).
    const Engine::Color& ColorOf(ColoredType _type) const;

private:
    ColorThemeType colorTheme = ColorThemeType::DARK;
    std::vector<ColorData> colorsData;
};

} // namespace Numora::Colors
