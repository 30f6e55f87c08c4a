// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/ColorsMeta.h"

#include "engine/resources/Resources.h"
#include "engine/services/Services.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Numora::Colors {

namespace {

const nlohmann::json& Member(const nlohmann::json& _object, const char* _name, std::string& _place)
{
    _place += std::string("/") + _name;
    return _object.at(_name);
}

const nlohmann::json& ListMember(const nlohmann::json& _object, const char* _name, std::string& _place)
{
    const nlohmann::json& list = Member(_object, _name, _place);
    if (!list.is_array()) {
        throw std::invalid_argument(std::string("must be a list, not ") + list.type_name());
    }
    return list;
}

} // namespace

ColorsMeta ColorsMeta::FromJson(const std::string& _text)
{
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(_text);
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(Engine::JsonParseErrorText(_text, e.what()));
    }
    // The JSON pointer of what is being read, for the message when it is not as expected.
    std::string place;
    try {
        std::vector<ColorsTheme> themes;
        const nlohmann::json& themeList = ListMember(root, "colorsThemes", place);
        for (std::size_t i = 0; i < themeList.size(); ++i) {
            const std::string themePlace = "/colorsThemes/" + std::to_string(i);
            place = themePlace;
            const nlohmann::json& colorList = ListMember(themeList[i], "colorsData", place);
            std::vector<ColorData> colors;
            for (std::size_t j = 0; j < colorList.size(); ++j) {
                const std::string entryPlace = themePlace + "/colorsData/" + std::to_string(j);
                place = entryPlace;
                const auto role = ParseColoredType(Member(colorList[j], "coloredType", place).get<std::string>());
                place = entryPlace;
                colors.emplace_back(role, Engine::Color::FromHex(Member(colorList[j], "color", place).get<std::string>()));
            }
            place = themePlace;
            themes.emplace_back(ParseColorThemeType(Member(themeList[i], "colorTheme", place).get<std::string>()),
                                std::move(colors));
        }
        return ColorsMeta(std::move(themes));
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument("at " + place + ": " + Engine::JsonErrorText(e.what()));
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("at " + place + ": " + e.what());
    }
}

ColorsMeta ColorsMeta::Load(const std::string& _resourceName)
{
    const Engine::Resources& resources = Engine::Services::Current().GetResources();
    const std::string text = resources.LoadText(_resourceName);
    try {
        return FromJson(text);
    } catch (const std::invalid_argument& e) {
        throw resources.Broken(_resourceName, e.what());
    }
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
