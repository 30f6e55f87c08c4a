// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/colors/ColorsTheme.h"

#include <string>
#include <vector>

namespace Numora::Colors {

// Both colour themes, as shipped in the asset RESOURCE_NAME:
//   {"colorsThemes":[{"colorTheme":"DARK","colorsData":[{"coloredType":"BACKGROUND",
//     "color":"#15171D"},…]},…]}
// Colours are "#RRGGBB" or "#RRGGBBAA"; themes and roles are named as their members.
// The asset is trusted content, but a malformed one still fails loudly on load.
class ColorsMeta {
public:
    static constexpr const char* RESOURCE_NAME = "Numora/Colors/ColorsMeta";

    ColorsMeta() = default;
    explicit ColorsMeta(std::vector<ColorsTheme> _colorsThemes) : colorsThemes(std::move(_colorsThemes)) {}

    // Throws std::invalid_argument saying what is wrong where: the line and column of text
    // that is not JSON, the JSON pointer of a member that is missing, of the wrong type or
    // an unknown theme, role or colour text ("at /colorsThemes/1/colorsData/4/color: …").
    static ColorsMeta FromJson(const std::string& _text);
    // Reads the asset through the engine's resources; a broken one throws
    // std::runtime_error naming its file and the place.
    static ColorsMeta Load(const std::string& _resourceName = RESOURCE_NAME);

    const std::vector<ColorsTheme>& ColorsThemes() const { return colorsThemes; }
    // The first theme of that type, in list order; nullptr when there is none.
    const ColorsTheme* operator[](ColorThemeType _type) const;

private:
    std::vector<ColorsTheme> colorsThemes;
};

} // namespace Numora::Colors
