// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/ColorsMeta.h"

#include "engine/services/Services.h"

#include <nlohmann/json.hpp>

namespace Numora::Colors {

ColorsMeta ColorsMeta::FromJson(const std::string& _text)
{
    const nlohmann::json root = nlohmann::json::parse(_text);
    std::vector<ColorsTheme> themes;
    for (const nlohmann::json& theme : root.at("colorsThemes")) {
        std::vector<ColorData> colors;
        for (const nlohmann::json& entry : theme.at("colorsData")) {
            colors.emplace_back(ParseColoredType(entry.at("coloredType").get<std::string>()),
                                Engine::Color::FromHex(entry.at("color").get<std::string>()));
        }
        themes.emplace_back(ParseColorThemeType(theme.at("colorTheme").get<std::string>()), std::move(colors));
    }
    return ColorsMeta(std::move(themes));
}

ColorsMeta ColorsMeta::Load(const std::string& _resourceName)
{
    return FromJson(Engine::Services::Current().GetResources().LoadText(_resourceName));
}

const ColorsTheme* ColorsMeta::operator[](ColorThemeType _type) const
{
    for (const ColorsTheme& theme : colorsThemes) {
        if (theme.ColorTheme() == _type) {
            return &theme;
        }
    }
    return nullptr;
}

} // namespace Numora::Colors
