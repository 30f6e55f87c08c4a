// SPDX-License-Identifier: GPL-3.0-or-later
// The screens in a phone's safe area, played through the driver in the default 450 x 800
// window with the safe area given as on the command line (window pixels, origin at the
// top left): every button stays inside the safe area, no two buttons overlap, and no
// button covers a text it does not own. Safe areas from the whole window down to 75 % of
// its height, cut at the top, the bottom and the sides.
#include "../kit/TaskText.h"
#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "tests/app/game/InProcessGame.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollector.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Numora::App::AppOptions;
using Numora::App::DriveSession;
using Numora::App::GameHost;

// Walks the game through seven screens for a given safe area and checks the layout of each from
// the collected UI graphics. CheckScreen gathers the buttons in reach and the visible texts, then
// compares rectangles using the helpers below. The test method moves between screens by tapping
// handlers, so its steps depend on one another: each tap needs the screen the step before it left
// open. A running count of checked buttons guards against screens that pass because nothing was
// found on them.
struct SafeAreaCase {
    const char* name;
    Engine::Rect fromTop;
};

void PrintTo(const SafeAreaCase& _case, std::ostream* _out) { *_out << _case.name; }

// Rectangles that share more than a hairline.
bool Overlap(const Engine::Rect& _a, const Engine::Rect& _b)
{
    // The slack must be exceeded on both axes, so neighbours that touch or meet by rounding do not
    // count: a right edge at 100.4 against a left edge at 100 is no overlap.
    constexpr float SLACK = 0.5f;
    return _a.x + SLACK < _b.XMax() && _b.x + SLACK < _a.XMax() && _a.y + SLACK < _b.YMax() && _b.y + SLACK < _a.YMax();
}

// Lets an edge stick out by up to half a pixel, so that rounding in the layout does not fail a
// button that sits on the border.
bool Inside(const Engine::Rect& _inner, const Engine::Rect& _outer)
{
    constexpr float SLACK = 0.5f;
    return _inner.x >= _outer.x - SLACK && _inner.y >= _outer.y - SLACK && _inner.XMax() <= _outer.XMax() + SLACK &&
           _inner.YMax() <= _outer.YMax() + SLACK;
}

// The walk starts at the object itself, so an object counts as being within itself.
bool IsWithin(const Engine::SceneObject& _object, const Engine::SceneObject& _ancestor)
{
    for (const Engine::SceneObject* at = &_object; at != nullptr; at = at->Parent()) {
        if (at == &_ancestor) {
            return true;
        }
    }
    return false;
}

class SafeAreaLayoutTest : public ::testing::TestWithParam<SafeAreaCase>, protected Numora::Testing::InProcessGame {
protected:
    SafeAreaLayoutTest()
    {
        AppOptions options;
        options.seed = 9;
        options.lang = "ru"; // the longer captions
        options.safeArea = GetParam().fromTop;
        // The line is the test's own, so cases run in one process get the same folder name. They
        // run one after another, and Start() empties the folder before use.
        Start("safe-area-" + std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()), options);
        // The cases' rectangles are measured in a window of this size, so it is fixed before any
        // layout is checked.
        Request({{"cmd", "screen"}, {"width", 450}, {"height", 800}});
        Request({{"cmd", "advance"}, {"seconds", 3}});
    }
    // _target is merged into the request and names what to tap, by handler or by path. The second
    // that follows lets the screen come to rest before it is measured.
    void Tap(const json& _target)
    {
        json request{{"cmd", "tap"}};
        request.update(_target);
        Request(request);
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
    // Fetches a new tree on every call, so it reads the screen as it is now. A missing node fails
    // the test and yields an empty text.
    std::string Text(const std::string& _path)
    {
        const json tree = Request({{"cmd", "tree"}});
        for (const auto& node : tree.at("nodes")) {
            if (node.at("path") == _path) {
                return node.at("text");
            }
        }
        ADD_FAILURE() << "no node " << _path;
        return "";
    }

    void CheckScreen(const std::string& _screen);

    int buttonsChecked = 0;
};

// Relies on the collected entries coming in drawing order, lowest first: meeting a popup's shade
// can then discard what was gathered before it, leaving the popup's own content.
void SafeAreaLayoutTest::CheckScreen(const std::string& _screen)
{
    SCOPED_TRACE(_screen);
    const Engine::Application& application = host->Runtime().GetApplication();
    const Engine::Rect safe = application.SafeArea();
    const auto entries = Engine::CollectUi(host->Runtime().Scenes(), application.ScreenSize());
    struct Shown {
        const Engine::SceneObject* object;
        Engine::Rect rect;
    };
    std::vector<Shown> buttons;
    std::vector<Shown> texts;
    for (const auto& entry : entries) {
        const Engine::SceneObject& object = entry.graphic->Object();
        // Something faded out, through its inherited alpha or its own colour, neither blocks nor
        // gets covered.
        if (entry.alpha <= 0.01f || entry.graphic->DrawnColor().a <= 0.01f) {
            continue;
        }
        const auto* selectable = object.GetComponent<Engine::Selectable>();
        if (selectable != nullptr && entry.screenRect.width >= application.ScreenSize().x) {
            // A popup's shade: what lies under it is out of reach.
            buttons.clear();
            // Texts go as well, since a popup's buttons may lie over the texts of the screen
            // behind it. The shade itself is not kept as a button, or it would overlap everything
            // in the popup.
            texts.clear();
            continue;
        }
        if (selectable != nullptr && selectable->IsEffectivelyInteractable()) {
            buttons.push_back({&object, entry.screenRect});
        }
        // Tested separately from the button check, because one graphic may be both. An empty text
        // has nothing to cover.
        if (const auto* text = dynamic_cast<const Engine::Text*>(entry.graphic); text != nullptr && !text->Content().empty()) {
            texts.push_back({&object, entry.screenRect});
        }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string path = buttons[i].object->Path();
        EXPECT_TRUE(Inside(buttons[i].rect, safe)) << path << " leaves the safe area";
        // Starting at i + 1 compares each pair once and keeps a button from being compared with
        // itself.
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(buttons[i].rect, buttons[j].rect)) << path << " overlaps " << buttons[j].object->Path();
        }
        for (const Shown& text : texts) {
            // A button's own caption lies on it by design, so texts at or below the button in the
            // scene tree are exempt.
            if (!IsWithin(*text.object, *buttons[i].object)) {
                EXPECT_FALSE(Overlap(buttons[i].rect, text.rect)) << path << " covers " << text.object->Path();
            }
        }
        ++buttonsChecked;
    }
}

TEST_P(SafeAreaLayoutTest, ButtonsStayInsideApartAndOffOtherTexts)
{
    CheckScreen("menu");
    Tap({{"handler", "MainMenuUIC.OnInfoPressed"}});
    CheckScreen("information popup");
    Tap({{"handler", "InfoPopup.OnClosePressed"}});

    const std::string quiz = "Canvas/GameController/SafeZone/quizUIC/";
    Tap({{"handler", "MainMenuUIC.OnQuizPressed"}});
    CheckScreen("quiz");
    // The right answer is worked out from the task's text, so the test does not depend on which
    // task the seed gives.
    const int value = Numora::App::Testing::TaskValue(Text(quiz + "taskPanel/TaskCard/taskText"));
    int wrong = 0;
    // Stops at the first button whose caption differs from the answer: with 12 as the answer and
    // captions 12, 7, ..., wrong becomes 1.
    while (Text(quiz + "taskPanel/buttons/" + std::to_string(wrong) + "/btnText") == std::to_string(value)) {
        ++wrong;
    }
    Tap({{"path", quiz + "taskPanel/buttons/" + std::to_string(wrong)}});
    CheckScreen("quiz after a wrong pick, OK shown");
    Tap({{"handler", "NextUIE.OnBtnPressed"}});
    CheckScreen("quiz result popup");
    Tap({{"handler", "ResultPopup.OnEndPressed"}});

    Tap({{"handler", "MainMenuUIC.OnPracticePressed"}});
    Tap({{"handler", "SettingsUIE.OnSettingsPressed"}});
    CheckScreen("practice with its settings");
    // Back has to lead to the menu, because the next tap goes to a menu handler. A key request
    // does not go through Tap(), so the waiting second is asked for separately.
    Request({{"cmd", "key"}, {"key", "back"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});

    Tap({{"handler", "MainMenuUIC.OnMarathonPressed"}});
    CheckScreen("marathon");
    // The total runs over all seven screens, so it needs more than four buttons a screen on
    // average.
    EXPECT_GT(buttonsChecked, 30);
}

// Rectangles are x, y, width, height from the top left. {0, 34, 450, 722} leaves 34 pixels free
// above and 800 - 34 - 722 = 44 below; {24, 40, 402, 700} leaves 24 at either side. DeepCutOut is
// the lowest, 600 of 800 pixels or 75 %.
INSTANTIATE_TEST_SUITE_P(
    SafeAreas, SafeAreaLayoutTest,
    ::testing::Values(SafeAreaCase{"WholeWindow", {0, 0, 450, 800}}, SafeAreaCase{"NotchAndGestureBar", {0, 34, 450, 722}},
                      SafeAreaCase{"DeepCutOut", {0, 150, 450, 600}}, SafeAreaCase{"EightyPercentFromTheTop", {0, 160, 450, 640}},
                      SafeAreaCase{"EightyPercentFromTheBottom", {0, 0, 450, 640}},
                      SafeAreaCase{"RoundedCornersAtTheSides", {24, 40, 402, 700}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& _info) { return std::string(_info.param.name); });

} // namespace
