// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "game/colors/ColorsMeta.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

using Engine::Color;
using Numora::Colors::ColoredType;
using Numora::Colors::ColorsMeta;
using Numora::Colors::ColorThemeType;

namespace {

ColorsMeta LoadShipped()
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    Engine::Services::Attach(runtime, Engine::Services::Options{.assetsDir = NUMORA_TEST_ASSETS_DIR});
    return ColorsMeta::Load();
}

TEST(ColorsMetaTest, ShippedAssetHasEveryRoleInBothThemes)
{
    const ColorsMeta meta = LoadShipped();
    ASSERT_EQ(meta.ColorsThemes().size(), 2u);
    for (ColorThemeType themeType : {ColorThemeType::DARK, ColorThemeType::LIGHT}) {
        SCOPED_TRACE(ToString(themeType));
        const auto* theme = meta[themeType];
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->ColorTheme(), themeType);
        EXPECT_EQ(theme->ColorsData().size(), Numora::Colors::ALL_COLORED_TYPES.size());
        for (ColoredType role : Numora::Colors::ALL_COLORED_TYPES) {
            SCOPED_TRACE(ToString(role));
            const auto* data = (*theme)[role];
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->ColoredType(), role);
        }
    }
}

TEST(ColorsMetaTest, ShippedPaletteReadsAsAuthored)
{
    const ColorsMeta meta = LoadShipped();
    struct Case {
        ColorThemeType theme;
        ColoredType role;
        Color color;
    };
    const Case cases[] = {
        {ColorThemeType::DARK, ColoredType::BACKGROUND, {0x15 / 255.0f, 0x17 / 255.0f, 0x1D / 255.0f, 1.0f}},
        {ColorThemeType::DARK, ColoredType::POPUP_SHADOW, {0.0f, 0.0f, 0.0f, 0x99 / 255.0f}},
        {ColorThemeType::DARK, ColoredType::ANSWER_BLUE, {0x27 / 255.0f, 0x66 / 255.0f, 0xCC / 255.0f, 1.0f}},
        {ColorThemeType::LIGHT, ColoredType::BUTTON, {1.0f, 1.0f, 1.0f, 1.0f}},
        {ColorThemeType::LIGHT, ColoredType::POPUP_SHADOW, {0.0f, 0.0f, 0.0f, 0x66 / 255.0f}},
        {ColorThemeType::LIGHT, ColoredType::TEXT, {0x1B / 255.0f, 0x1F / 255.0f, 0x2A / 255.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.theme)) + " " + ToString(c.role));
        EXPECT_EQ(meta[c.theme]->ColorOf(c.role), c.color);
    }
    // The two themes differ where it shows: background and text swap brightness.
    EXPECT_NE(meta[ColorThemeType::DARK]->ColorOf(ColoredType::BACKGROUND),
              meta[ColorThemeType::LIGHT]->ColorOf(ColoredType::BACKGROUND));
}

TEST(ColorsMetaTest, LookupTakesTheFirstMatchAndReportsAbsence)
{
    const ColorsMeta meta = ColorsMeta::FromJson(R"({"colorsThemes":[
        {"colorTheme":"LIGHT","colorsData":[
            {"coloredType":"TEXT","color":"#111111"},
            {"coloredType":"TEXT","color":"#222222"}]},
        {"colorTheme":"LIGHT","colorsData":[{"coloredType":"BUTTON","color":"#333333"}]}]})");
    ASSERT_EQ(meta.ColorsThemes().size(), 2u);
    EXPECT_EQ(meta[ColorThemeType::DARK], nullptr);
    const auto* light = meta[ColorThemeType::LIGHT];
    ASSERT_EQ(light, &meta.ColorsThemes()[0]);
    EXPECT_EQ(light->ColorOf(ColoredType::TEXT), Color::FromHex("#111111"));
    EXPECT_EQ((*light)[ColoredType::BUTTON], nullptr);
    EXPECT_THROW(light->ColorOf(ColoredType::BUTTON), std::out_of_range);
}

TEST(ColorsMetaTest, AMalformedAssetFailsLoudlySayingWhere)
{
    struct Case {
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        {R"({"colorsThemes":[{"colorTheme":"SEPIA","colorsData":[]}]})", "at /colorsThemes/0/colorTheme: "},
        {R"({"colorsThemes":[{"colorTheme":"DARK","colorsData":[{"coloredType":"SHADOW","color":"#000000"}]}]})",
         "at /colorsThemes/0/colorsData/0/coloredType: "},
        {R"({"colorsThemes":[{"colorTheme":"DARK","colorsData":[{"coloredType":"TEXT","color":"#000000"},)"
         R"({"coloredType":"TEXT","color":"000000"}]}]})",
         "at /colorsThemes/0/colorsData/1/color: "},
        {R"({"colorsThemes":[{"colorTheme":"DARK","colorsData":[{"coloredType":"TEXT"}]}]})",
         "at /colorsThemes/0/colorsData/0/color: "},
        {R"({"colorsThemes":[{"colorTheme":"DARK","colorsData":[]},{"colorTheme":"DARK"}]})",
         "at /colorsThemes/1/colorsData: "},
        {R"({"colorsThemes":[{"colorTheme":7,"colorsData":[]}]})", "at /colorsThemes/0/colorTheme: "},
        {R"({"colorsThemes":"DARK"})", "at /colorsThemes: must be a list"},
        {R"({"themes":[]})", "at /colorsThemes: "},
        {"not json", "line 1, column 2"},
        {"{\"colorsThemes\":[\n{\"colorTheme\":\"DARK\",,", "line 2, column 22"},
        // Too large for a double: an error of another kind, which gets its place added.
        {"{\"colorsThemes\":[\n  1e400]}", "number overflow parsing '1e400' at line 2, column 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)ColorsMeta::FromJson(c.text);
            ADD_FAILURE() << "read";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("[json.exception"), std::string::npos) << e.what();
        }
    }
}

TEST(ColorsMetaTest, ABrokenAssetNamesItsFile)
{
    const auto assets = std::filesystem::temp_directory_path() / ("numora-colors-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "Numora" / "Colors");
    std::ofstream(assets / "Numora" / "Colors" / "ColorsMeta.json") << R"({"colorsThemes":[{"colorTheme":"DARK",)"
                                                                        R"("colorsData":[{"coloredType":"TEXT"}]}]})";
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    Engine::Services::Attach(runtime, Engine::Services::Options{.assetsDir = assets});
    try {
        (void)ColorsMeta::Load();
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "The game's asset " + (assets / "Numora/Colors/ColorsMeta.json").string()
                                             + " is broken: at /colorsThemes/0/colorsData/0/color: key 'color' not found");
    }
    std::filesystem::remove_all(assets);
}

TEST(ColorsMetaTest, NamesOfThemesAndRolesRoundTrip)
{
    for (ColoredType role : Numora::Colors::ALL_COLORED_TYPES) {
        EXPECT_EQ(Numora::Colors::ParseColoredType(ToString(role)), role);
    }
    for (ColorThemeType theme : {ColorThemeType::DARK, ColorThemeType::LIGHT}) {
        EXPECT_EQ(Numora::Colors::ParseColorThemeType(ToString(theme)), theme);
    }
    EXPECT_STREQ(ToString(ColorThemeType::LIGHT), "LIGHT");
    EXPECT_THROW(ToString(static_cast<ColoredType>(13)), std::invalid_argument);
    EXPECT_THROW(Numora::Colors::ParseColoredType("text"), std::invalid_argument);
}

} // namespace
