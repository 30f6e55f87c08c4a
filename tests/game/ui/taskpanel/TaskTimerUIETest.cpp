// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/colors/ColorsTheme.h"
#include "game/ui/taskpanel/TaskTimerUIE.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Numora::UIElements::TaskPanel {
namespace {

using Colors::ColoredType;
using Engine::Color;

const Color MAIN = Color::FromHex("#F2F4F8");
const Color RED = Color::FromHex("#FF5C5C");

Colors::ColorsTheme Theme()
{
    return Colors::ColorsTheme(Colors::ColorThemeType::DARK,
                               {{ColoredType::TEXT, MAIN}, {ColoredType::RED_TEXT, RED}});
}

Engine::Runtime::Options WithLanguage(Engine::SystemLanguage _language)
{
    Engine::Runtime::Options options;
    options.application.language = _language;
    return options;
}

// A timer with its two texts, in a live scene of its own runtime.
struct TimerScene {
    explicit TimerScene(Engine::SystemLanguage _language = Engine::SystemLanguage::English)
        : runtime(WithLanguage(_language))
    {
        runtime.Scenes().Register("timer", [this](Engine::Scene& _scene) {
            Engine::SceneObject& root = _scene.CreateRoot("taskTimer");
            timer = &root.AddComponent<TaskTimerUIE>();
            timerText = &root.CreateChild("timerText").AddComponent<Engine::Text>();
            titleText = &root.CreateChild("titleText").AddComponent<Engine::Text>();
            zzObj = &root.CreateChild("zzObj");
            timer->SetTimerText(timerText);
            timer->SetTitleText(titleText);
            timer->SetZzObj(zzObj);
            timer->ApplyProfile(Theme());
            listening = timer->GetTimerEvent().AddListener([this] { expiries.push_back(timer->RemainingTime()); });
        });
        runtime.Scenes().Load("timer");
    }
    void Frame() { runtime.RunFrame(1.0 / 60.0); }

    Engine::Runtime runtime;
    TaskTimerUIE* timer = nullptr;
    Engine::Text* timerText = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::SceneObject* zzObj = nullptr;
    std::vector<float> expiries;
    Engine::Subscription listening;
};

bool Same(const Color& _a, const Color& _b) { return _a.r == _b.r && _a.g == _b.g && _a.b == _b.b && _a.a == _b.a; }

TEST(TaskTimerUIE, ShowsTheTimeInStepsOfTwoTenthsWithOddTenthsRoundedUp)
{
    struct Case {
        float remaining;
        int tenths;
        const char* text;
    };
    const Case cases[] = {
        {4.93f, 50, "5.0"}, {4.87f, 48, "4.8"}, {4.75f, 48, "4.8"}, {5.0f, 50, "5.0"},  {4.8f, 48, "4.8"},
        {4.99f, 50, "5.0"}, {2.0f, 20, "2.0"},  {1.31f, 14, "1.4"}, {0.05f, 0, "0.0"}, {-0.01f, 0, "0.0"},
        {14.0f, 140, "14.0"}, {37.95f, 380, "38.0"},
    };
    TimerScene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(TaskTimerUIE::ShowTimeOf(c.remaining), c.tenths);
        scene.timer->SetTime(c.remaining, 2.0f, false);
        EXPECT_EQ(scene.timerText->Content(), c.text);
    }
}

TEST(TaskTimerUIE, TheNextChangeIsTheNextShownStepTheRedThresholdOrTheEnd)
{
    struct Case {
        float remaining;
        float redTime;
        double until; // before the millisecond past the edge
    };
    const Case cases[] = {
        {5.0f, 2.0f, 0.1},   // 5.0 shows until below 4.9
        {4.93f, 2.0f, 0.03}, // shows 5.0 until 4.9
        {4.75f, 2.0f, 0.05}, // shows 4.8 until 4.7
        {2.05f, 2.0f, 0.05}, // the red threshold comes first
        {0.05f, 2.0f, 0.05}, // shows 0.0 (odd tenths round up: 0.1 → 0.2) until the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        const double until = TaskTimerUIE::SecondsUntilChange(c.remaining, c.redTime);
        EXPECT_NEAR(until, c.until + 0.001, 1e-4);
        // Just past that time the shown text or colour really differs; just before, not.
        const float after = c.remaining - static_cast<float>(until);
        const float before = c.remaining - static_cast<float>(until) + 0.002f;
        const bool changes = TaskTimerUIE::ShowTimeOf(after) != TaskTimerUIE::ShowTimeOf(c.remaining) ||
                             (after <= c.redTime) != (c.remaining <= c.redTime) || after <= 0.0f;
        EXPECT_TRUE(changes);
        EXPECT_EQ(TaskTimerUIE::ShowTimeOf(before), TaskTimerUIE::ShowTimeOf(c.remaining));
    }
}

TEST(TaskTimerUIE, FollowsTheCulturesDecimalSeparator)
{
    TimerScene scene(Engine::SystemLanguage::Russian);
    scene.timer->SetTime(4.87f, 2.0f, false);
    EXPECT_EQ(scene.timerText->Content(), "4,8");
}

TEST(TaskTimerUIE, TurnsRedAtTheThresholdTimeAndCaption)
{
    struct Case {
        float remaining;
        bool isRed;
    };
    const Case cases[] = {{5.0f, false}, {2.01f, false}, {2.0f, true}, {0.5f, true}};
    TimerScene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        scene.timer->SetTime(c.remaining, 2.0f, false);
        EXPECT_TRUE(Same(scene.timerText->GetColor(), c.isRed ? RED : MAIN));
        EXPECT_TRUE(Same(scene.titleText->GetColor(), c.isRed ? RED : MAIN));
    }
    // 2.01 s left still shows 2.0, in the main colour.
    scene.timer->SetTime(2.01f, 2.0f, false);
    EXPECT_EQ(scene.timerText->Content(), "2.0");
}

TEST(TaskTimerUIE, CountsDownChangingTheTextEveryTwoTenthsAndExpiresOnce)
{
    TimerScene scene;
    scene.timer->SetTime(5.0f, 2.0f, true);
    EXPECT_TRUE(scene.zzObj->IsActiveSelf());
    scene.timer->StartTimer();
    EXPECT_FALSE(scene.zzObj->IsActiveSelf());
    std::vector<std::string> shown{scene.timerText->Content()};
    for (int frame = 0; frame < 6 * 60 && scene.expiries.empty(); ++frame) {
        scene.Frame();
        if (scene.timerText->Content() != shown.back()) {
            shown.push_back(scene.timerText->Content());
        }
    }
    std::vector<std::string> expected;
    for (int tenths = 50; tenths >= 0; tenths -= 2) {
        expected.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(scene.expiries, std::vector<float>{0.0f});
    EXPECT_FALSE(scene.timer->IsCounting());
    for (int frame = 0; frame < 30; ++frame) {
        scene.Frame();
    }
    EXPECT_EQ(scene.expiries.size(), 1u);
}

TEST(TaskTimerUIE, ASleepingTimerKeepsItsFullTime)
{
    TimerScene scene;
    scene.timer->SetTime(8.0f, 2.0f, true);
    for (int frame = 0; frame < 120; ++frame) {
        scene.Frame();
    }
    EXPECT_EQ(scene.timer->RemainingTime(), 8.0f);
    EXPECT_EQ(scene.timerText->Content(), "8.0");
    EXPECT_TRUE(scene.zzObj->IsActiveSelf());
}

} // namespace
} // namespace Numora::UIElements::TaskPanel
