// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/colors/ColorsTheme.h"
#include "game/ui/taskpanel/AddScoresUIE.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace Numora::UIElements::TaskPanel {
namespace {

using Colors::ColoredType;
using Engine::Color;

bool Same(const Color& _a, const Color& _b) { return _a.r == _b.r && _a.g == _b.g && _a.b == _b.b && _a.a == _b.a; }

const Color PLUS = Color::FromHex("#F2F4F8");
const Color MINUS = Color::FromHex("#FF5C5C");

TEST(AddScoresUIE, ShowsWonPointsWithAPlusAndEverythingElseInTheMinusColour)
{
    struct Case {
        int scores;
        const char* text;
        Color color;
    };
    const Case cases[] = {{40, "+40", PLUS}, {1, "+1", PLUS}, {0, "0", MINUS}, {-20, "-20", MINUS}, {-30, "-30", MINUS}};
    Engine::SceneObject object("addScoresUIE");
    auto& flash = object.AddComponent<AddScoresUIE>();
    auto& text = object.CreateChild("scoresText").AddComponent<Engine::Text>();
    auto& animator = object.AddComponent<Engine::Animator>(AddScoresUIE::BuildController("scoresText"));
    flash.SetScoresText(&text);
    flash.SetScoresAnimator(&animator);
    flash.ApplyProfile(Colors::ColorsTheme(Colors::ColorThemeType::DARK,
                                           {{ColoredType::TEXT, PLUS}, {ColoredType::RED_TEXT, MINUS}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scores);
        animator.ResetTrigger(AddScoresUIE::TRIGGER_SHOW);
        flash.ShowScores(c.scores);
        EXPECT_EQ(text.Content(), c.text);
        EXPECT_TRUE(Same(text.GetColor(), c.color));
        EXPECT_TRUE(animator.IsTriggerSet(AddScoresUIE::TRIGGER_SHOW));
    }
}

TEST(AnswerBtn, StateColoursComeFromTheThemeAndKeepThePressedAndDisabledTints)
{
    const Color button = Color::FromHex("#262B36");
    const Color red = Color::FromHex("#D9434F");
    const Color green = Color::FromHex("#2FB171");
    const Color blue = Color::FromHex("#3D8BF2");
    Engine::SceneObject object("0");
    auto& widget = object.AddComponent<Engine::Button>();
    Engine::ColorBlock scene;
    scene.pressedColor = Color{0.7f, 0.7f, 0.7f, 1.0f};
    scene.disabledColor = Color{1.0f, 1.0f, 1.0f, 0.4f};
    scene.colorMultiplier = 1.5f;
    scene.fadeDuration = 0.25f;
    widget.SetColors(scene);
    auto& answer = object.AddComponent<AnswerBtn>();
    answer.SetButton(&widget);
    answer.SetStatesData({StateData(AnswerBtnState::NORMAL, {}), StateData(AnswerBtnState::RED, {}),
                          StateData(AnswerBtnState::GREEN, {}), StateData(AnswerBtnState::BLUE, {}),
                          StateData(static_cast<AnswerBtnState>(7), Color{0.1f, 0.2f, 0.3f, 1.0f})});
    answer.ApplyProfile(Colors::ColorsTheme(Colors::ColorThemeType::DARK, {{ColoredType::BUTTON, button},
                                                                           {ColoredType::ANSWER_RED, red},
                                                                           {ColoredType::ANSWER_GREEN, green},
                                                                           {ColoredType::ANSWER_BLUE, blue}}));
    struct Case {
        AnswerBtnState state;
        Color color;
    };
    const Case cases[] = {{AnswerBtnState::RED, red},
                          {AnswerBtnState::GREEN, green},
                          {AnswerBtnState::BLUE, blue},
                          {AnswerBtnState::NORMAL, button}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        answer.SetState(c.state);
        const Engine::ColorBlock colors = widget.Colors();
        EXPECT_TRUE(Same(colors.normalColor, c.color));
        EXPECT_TRUE(Same(colors.highlightedColor, c.color));
        EXPECT_TRUE(Same(colors.selectedColor, c.color));
        EXPECT_TRUE(Same(colors.pressedColor, scene.pressedColor));
        EXPECT_TRUE(Same(colors.disabledColor, scene.disabledColor));
        EXPECT_EQ(colors.colorMultiplier, scene.colorMultiplier);
        EXPECT_EQ(colors.fadeDuration, scene.fadeDuration);
    }
    // An entry for a state outside the four keeps its own colour through a theme.
    EXPECT_TRUE(Same(answer.StatesData().back().Color(), Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST(AnswerBtn, WritesItsAnswerInPlainDecimal)
{
    Engine::SceneObject object("0");
    auto& answer = object.AddComponent<AnswerBtn>();
    auto& text = object.CreateChild("btnText").AddComponent<Engine::Text>();
    answer.SetBtnText(&text);
    for (int value : {7, 1234, -5, 0}) {
        answer.SetAnswer(Data::Answer(value));
        EXPECT_EQ(text.Content(), std::to_string(value));
        EXPECT_EQ(answer.Answer().Value(), value);
    }
}

} // namespace
} // namespace Numora::UIElements::TaskPanel
