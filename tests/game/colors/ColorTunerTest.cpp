// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/colors/ButtonColorTuner.h"
#include "game/colors/ColorsMeta.h"
#include "game/colors/IColorTuner.h"
#include "game/colors/ImageColorTuner.h"
#include "game/colors/TextColorTuner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Engine::Color;
using Engine::Runtime;
using Numora::Colors::ColoredType;
using Numora::Colors::ColorsMeta;
using Numora::Colors::ColorsTheme;
using Numora::Colors::ColorThemeType;

namespace {

// Reads the asset file directly and hands its text to FromJson, so these tests need no attached
// services.
ColorsMeta ShippedThemes()
{
    std::ifstream file(std::string(NUMORA_TEST_ASSETS_DIR) + "/Numora/Colors/ColorsMeta.json");
    std::stringstream text;
    text << file.rdbuf();
    return ColorsMeta::FromJson(text.str());
}

class ColorTunerTest : public ::testing::Test {
protected:
    ColorTunerTest()
    {
        // The widget and its tuner sit on the same object. The tuner is given no pointer to the
        // widget, just the role whose colour it applies.
        background = &screen.CreateChild("Background").AddComponent<Engine::Image>();
        background->Object().AddComponent<Numora::Colors::ImageColorTuner>(ColoredType::BACKGROUND);

        // A popup that is closed while the theme changes.
        auto& popup = screen.CreateChild("Popup", false);
        // The false passed for the popup makes it inactive from the start, so its shadow, title
        // and close button are all coloured while hidden.
        shadow = &popup.AddComponent<Engine::Image>();
        popup.AddComponent<Numora::Colors::ImageColorTuner>(ColoredType::POPUP_SHADOW);
        title = &popup.CreateChild("Title").AddComponent<Engine::Text>();
        // Unlike the image tuner, this one is given no role; the checks below expect it to use
        // TEXT.
        title->Object().AddComponent<Numora::Colors::TextColorTuner>();

        auto& buttonObject = screen.CreateChild("OkBtn");
        buttonObject.AddComponent<Engine::Image>();
        button = &buttonObject.AddComponent<Engine::Button>();
        // This is a copy of the button's colours. The three fields changed next get unusual
        // values, so a tuner that replaced the whole block and did not just set its own states
        // would be noticed.
        sceneColors = button->Colors();
        sceneColors.disabledColor = Color::FromHex("#12345680");
        sceneColors.colorMultiplier = 1.5f;
        sceneColors.fadeDuration = 0.25f;
        // Editing the copy does not touch the button, so it has to be handed back, and before any
        // theme is applied.
        button->SetColors(sceneColors);
        buttonObject.AddComponent<Numora::Colors::ButtonColorTuner>();
        // The inactive popup's button too.
        auto& popupButton = popup.CreateChild("CloseBtn");
        popupButton.AddComponent<Engine::Image>();
        closeButton = &popupButton.AddComponent<Engine::Button>();
        popupButton.AddComponent<Numora::Colors::ButtonColorTuner>();
    }

    void ExpectThemeEverywhere(const ColorsTheme& _theme) const
    {
        EXPECT_EQ(background->GetColor(), _theme.ColorOf(ColoredType::BACKGROUND));
        EXPECT_EQ(shadow->GetColor(), _theme.ColorOf(ColoredType::POPUP_SHADOW));
        EXPECT_EQ(title->GetColor(), _theme.ColorOf(ColoredType::TEXT));
        // Normal, highlighted and selected share the BUTTON colour, while pressed takes FIELD.
        for (const Engine::Button* tuned : {button, closeButton}) {
            const Engine::ColorBlock& colors = tuned->Colors();
            EXPECT_EQ(colors.normalColor, _theme.ColorOf(ColoredType::BUTTON));
            EXPECT_EQ(colors.highlightedColor, _theme.ColorOf(ColoredType::BUTTON));
            EXPECT_EQ(colors.selectedColor, _theme.ColorOf(ColoredType::BUTTON));
            EXPECT_EQ(colors.pressedColor, _theme.ColorOf(ColoredType::FIELD));
        }
        // Fields outside the theme must keep what the scene gave them. Just this button is
        // checked, as the close button was left with its defaults.
        EXPECT_EQ(button->Colors().disabledColor, sceneColors.disabledColor);
        EXPECT_FLOAT_EQ(button->Colors().colorMultiplier, 1.5f);
        EXPECT_FLOAT_EQ(button->Colors().fadeDuration, 0.25f);
    }

    Runtime runtime{Runtime::Options{}};
    // Must stay below runtime: members are initialised in the order they are declared, and this
    // reference is taken from the runtime's scene. Both are ready before the constructor's body
    // uses them.
    Engine::SceneObject& screen = runtime.Scenes().ActiveScene().CreateRoot("GameScreen");
    Engine::Image* background = nullptr;
    Engine::Image* shadow = nullptr;
    Engine::Text* title = nullptr;
    Engine::Button* button = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::ColorBlock sceneColors;
    const ColorsMeta themes = ShippedThemes();
};

TEST_F(ColorTunerTest, EverySwitchLeavesTheLastThemeOnActiveAndInactiveElements)
{
    // The test only means something if the two themes differ in every role it checks.
    for (ColoredType role : {ColoredType::BACKGROUND, ColoredType::POPUP_SHADOW, ColoredType::TEXT,
                             ColoredType::BUTTON, ColoredType::FIELD}) {
        // If a role had the same colour in both themes, an element that kept the old theme would
        // still pass. The assertion stops the test in that case.
        ASSERT_NE(themes[ColorThemeType::DARK]->ColorOf(role), themes[ColorThemeType::LIGHT]->ColorOf(role));
    }
    // Covers both directions and a repeat of the same theme, LIGHT after LIGHT. The last entry is
    // DARK, which the check after the loop relies on.
    const std::vector<ColorThemeType> switches{ColorThemeType::DARK, ColorThemeType::LIGHT, ColorThemeType::DARK,
                                               ColorThemeType::LIGHT, ColorThemeType::LIGHT, ColorThemeType::DARK};
    for (std::size_t i = 0; i < switches.size(); ++i) {
        SCOPED_TRACE("switch " + std::to_string(i) + " to " + Numora::Colors::ToString(switches[i]));
        // Applied from the root of the screen, so one call has to reach the tuners on the inactive
        // popup as well as the visible ones.
        Numora::Colors::ApplyProfileToTree(screen, *themes[switches[i]]);
        ExpectThemeEverywhere(*themes[switches[i]]);
    }
    // The popup opened after the switches shows the last theme.
    screen.Find("Popup")->SetActive(true);
    // The title got its colours while it was hidden, so this shows that activation neither resets
    // them nor needs the theme applied again.
    EXPECT_EQ(title->GetColor(), themes[ColorThemeType::DARK]->ColorOf(ColoredType::TEXT));
}

TEST_F(ColorTunerTest, TheFirstEntryOfARoleWins)
{
    const Color first = Color::FromHex("#102030");
    const ColorsTheme doubled(ColorThemeType::DARK, {{ColoredType::BACKGROUND, first},
                                                    {ColoredType::BACKGROUND, Color::FromHex("#FFFFFF")}});
    // Applied to this one tuner and not to the tree: the theme holds no role but BACKGROUND, and
    // the tuners for other roles would throw.
    background->Object().GetComponent<Numora::Colors::ImageColorTuner>()->ApplyProfile(doubled);
    EXPECT_EQ(background->GetColor(), first);
}

TEST(ColorTunerErrorsTest, AMissingWidgetOrRoleFailsLoudly)
{
    Runtime runtime{Runtime::Options{}};
    auto& root = runtime.Scenes().ActiveScene().CreateRoot("Root");
    // Holds the TEXT role alone, so a tuner that asks for an image or button role finds nothing.
    const ColorsTheme onlyText(ColorThemeType::LIGHT, {{ColoredType::TEXT, Color{}}});
    auto& bareImageTuner = root.CreateChild("NoImage").AddComponent<Numora::Colors::ImageColorTuner>();
    // Adding a tuner without its widget is accepted; the error comes when a theme is applied.
    EXPECT_THROW(bareImageTuner.ApplyProfile(onlyText), std::logic_error);
    auto& noRole = root.CreateChild("Image");
    // The image is present this time, which leaves the missing ANSWER_RED role as the cause of the
    // exception.
    noRole.AddComponent<Engine::Image>();
    auto& tuner = noRole.AddComponent<Numora::Colors::ImageColorTuner>(ColoredType::ANSWER_RED);
    EXPECT_THROW(tuner.ApplyProfile(onlyText), std::out_of_range);
    auto& buttonObject = root.CreateChild("Button");
    buttonObject.AddComponent<Engine::Button>();
    // The button exists, but the theme has neither BUTTON nor FIELD. A missing role throws instead
    // of leaving the old colour in place.
    EXPECT_THROW(buttonObject.AddComponent<Numora::Colors::ButtonColorTuner>().ApplyProfile(onlyText),
                 std::out_of_range);
}

} // namespace
