// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "framework/SceneDirector.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using Engine::Runtime;
using Journal = std::vector<std::string>;

namespace {

// Set by the fixture, or by hand in the tests that have none, before a screen can run a hook. The
// hooks write through it without a null check.
Journal* journal = nullptr;

// Logs each call before passing Show and Hide on to ScreenController, so the journal holds the
// order in which the director makes its calls. Init and OnUserBackPressed stop at the log entry.
class Screen : public Groundwork::ScreenController {
public:
    void Init() override { journal->push_back("init " + ObjectName()); }
    void Show() override
    {
        journal->push_back("show " + ObjectName());
        ScreenController::Show();
    }
    // The entry records the call, not a change of state: a screen that was never shown still logs
    // "hide" when the director leaves it.
    void Hide() override
    {
        journal->push_back("hide " + ObjectName());
        ScreenController::Hide();
    }
    void OnUserBackPressed() override { journal->push_back("back " + ObjectName()); }
};
// The director looks screens up by class, so two empty subclasses are enough to get two distinct
// screens.
class ScreenA : public Screen {};
class ScreenB : public Screen {};

// Opens the director's controller calls to the tests under short names and adds no logic. Go makes
// a screen current, Back returns to the one below, Top is the screen that Back would return to,
// and Current is the one in front.
class Director : public Groundwork::SceneDirector {
public:
    template <class T>
    T& Go()
    {
        return SetCurrentController<T>();
    }
    void Back() { ToBackController(); }
    Groundwork::ScreenController& Top() const { return BackController(); }
    Groundwork::ScreenController* Current() const { return CurrentController(); }
};

// Builds a director with two screens, b inactive, and runs a frame so that both are registered
// before a test begins. The journal is set before that frame, so the entries already hold the two
// init lines; tests that care only about later calls clear them first.
class SceneDirectorTest : public ::testing::Test {
protected:
    SceneDirectorTest()
    {
        journal = &entries;
        auto& root = runtime.Scenes().ActiveScene().CreateRoot("scene");
        director = &root.AddComponent<Director>();
        a = &root.CreateChild("a").AddComponent<ScreenA>();
        b = &root.CreateChild("b", false).AddComponent<ScreenB>();
        runtime.RunFrame(1.0 / 60);
    }
    ~SceneDirectorTest() override { journal = nullptr; }

    Journal entries;
    Runtime runtime{Runtime::Options{}};
    Director* director = nullptr;
    ScreenA* a = nullptr;
    ScreenB* b = nullptr;
};

} // namespace

// Go hands back the registered screen without showing it. Calling Show is left to the caller,
// which is why the other tests write Go<ScreenB>().Show().
TEST_F(SceneDirectorTest, RegistersInactiveScreensTooAndShowsNothingWhenMadeCurrent)
{
    EXPECT_EQ(entries, (Journal{"init a", "init b"}));
    entries.clear();
    EXPECT_EQ(&director->Go<ScreenA>(), a);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(director->Current(), a);
}

// Going from a to b hides a and pushes it. Going to a again finds it on top of the stack, so b is
// hidden and a is popped; pushing b instead would let the stack grow with each trip back and
// forth. The stack ends empty, so Top throws. No "show a" is logged, because Go does not show.
TEST_F(SceneDirectorTest, GoingBackToTheScreenBelowPopsInsteadOfPushing)
{
    director->Go<ScreenA>();
    director->Go<ScreenB>().Show();
    EXPECT_EQ(&director->Top(), a);
    director->Go<ScreenA>();
    EXPECT_THROW(director->Top(), std::logic_error);
    EXPECT_EQ(entries, (Journal{"init a", "init b", "hide a", "show b", "hide b"}));
    EXPECT_FALSE(b->IsShow());
}

// The rule of popping looks at the screen below, not at the current one. With nothing below, the
// second call treats a like any screen being left: it is hidden and pushed, and so becomes its own
// way back.
TEST_F(SceneDirectorTest, MakingTheCurrentScreenCurrentAgainHidesAndPushesIt)
{
    director->Go<ScreenA>();
    director->Go<ScreenA>();
    EXPECT_EQ(&director->Top(), a);
    EXPECT_FALSE(a->IsShow());
}

// Unlike Go, going back does show the screen it arrives at, after hiding the one it leaves. The
// pop empties the stack, so a second Back throws.
TEST_F(SceneDirectorTest, ToBackControllerHidesTheCurrentAndShowsThePoppedOne)
{
    director->Go<ScreenA>();
    director->Go<ScreenB>().Show();
    entries.clear();
    director->Back();
    EXPECT_EQ(entries, (Journal{"hide b", "show a"}));
    EXPECT_EQ(director->Current(), a);
    EXPECT_THROW(director->Back(), std::logic_error);
}

// Calls the director's hook directly, without a key press or a frame, and expects it to be passed
// on to the current screen alone.
TEST_F(SceneDirectorTest, TheBackKeyGoesToTheCurrentScreen)
{
    director->Go<ScreenB>().Show();
    entries.clear();
    director->OnUserBackPressed();
    EXPECT_EQ(entries, (Journal{"back b"}));
}

// Runs one step inside a frame, where destruction waits for the frame's end.
class FrameStep : public Engine::Component {
public:
    // May stay empty, in which case the frame does nothing.
    std::function<void()> step;

protected:
    void OnFrame() override
    {
        if (step) {
            // Empties the member before the call, so the step runs once however many frames
            // follow. The running function is then held by a temporary, not by the member.
            std::exchange(step, nullptr)();
        }
    }
};

// The current screen destroyed, at once (no frame running) or during a frame, where it
// goes only at the frame's end; then the director moves on to another screen.
class SceneDirectorLeavingTest : public SceneDirectorTest, public ::testing::WithParamInterface<bool> {};

// In both cases a must be left without a "hide" entry and without being pushed, so b has nothing
// below it. The last check needs a to be really gone, which holds in either case: leave() has
// destroyed it at once, or RunFrame has returned.
TEST_P(SceneDirectorLeavingTest, AScreenOnItsWayOutIsNeitherHiddenNorKeptAndAGoneOneIsForgotten)
{
    const bool isInFrame = GetParam();
    director->Go<ScreenA>();
    entries.clear();
    // Shared by both cases so that only the moment of destruction differs. It captures by
    // reference, which works because it runs before this test body ends.
    auto leave = [&] {
        a->Object().Destroy();
        director->Go<ScreenB>().Show();
    };
    if (isInFrame) {
        runtime.Scenes().ActiveScene().CreateRoot("stepper").AddComponent<FrameStep>().step = leave;
        runtime.RunFrame(1.0 / 60);
    } else {
        leave();
    }
    EXPECT_EQ(entries, (Journal{"show b"}));
    EXPECT_EQ(director->Current(), b);
    EXPECT_THROW(director->Top(), std::logic_error) << "nothing to come back to";
    EXPECT_THROW(director->Go<ScreenA>(), std::logic_error) << "the gone screen is no longer registered";
}

INSTANTIATE_TEST_SUITE_P(When, SceneDirectorLeavingTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& _info) {
                             // Becomes the end of the test's name, so a failure tells which of the
                             // two cases broke.
                             return _info.param ? "DuringAFrame" : "AtOnce";
                         });

// Here the screen below is destroyed, not the current one. Back finds nothing to return to and
// throws, and b has to remain current after the failed call.
TEST_F(SceneDirectorTest, AScreenDestroyedOnTheStackIsNotComeBackTo)
{
    director->Go<ScreenA>();
    director->Go<ScreenB>().Show();
    runtime.Scenes().ActiveScene().Find("scene")->Find("a")->Destroy();
    EXPECT_THROW(director->Back(), std::logic_error);
    EXPECT_EQ(director->Current(), b);
}

// The mistake does not come out of RunFrame as an exception but reaches the log as an Exception
// entry, so the test listens there. Exactly one entry is expected, and it must name the class so
// that the duplicate can be found.
TEST(SceneDirectorRegistrationTest, TwoScreensOfOneClassAreAnError)
{
    Runtime runtime{Runtime::Options{}};
    Journal entries;
    journal = &entries;
    std::vector<std::string> feed;
    // Switches off the output for the expected error; the listener still receives the entry.
    runtime.GetLog().SetOutputEnabled(false);
    auto listening = runtime.GetLog().AddListener(
        [&](const std::string& _m, const std::string&, Engine::LogKind _k) {
            if (_k == Engine::LogKind::Exception) {
                feed.push_back(_m);
            }
        });
    auto& root = runtime.Scenes().ActiveScene().CreateRoot("scene");
    root.AddComponent<Director>();
    root.CreateChild("a1").AddComponent<ScreenA>();
    root.CreateChild("a2").AddComponent<ScreenA>();
    runtime.RunFrame(1.0 / 60);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_NE(feed[0].find("ScreenA"), std::string::npos);
    journal = nullptr;
}

// The label is inactive itself and sits under an inactive screen, so it has had no chance to fill
// its own text. Show has to reach it all the same, or it would appear later without its string.
TEST(ScreenControllerTest, ShowingAScreenFillsItsLocalizedTextsInactiveOnesToo)
{
    Runtime runtime{Runtime::Options{}};
    Engine::Services::Attach(runtime, Engine::Services::Options{.assetsDir = NUMORA_TEST_ASSETS_DIR});
    Journal entries;
    journal = &entries;
    auto& managers = runtime.Scenes().ActiveScene().CreateRoot("managers");
    auto& localization = managers.AddComponent<Groundwork::Managers::Localization>();
    // Called by hand because this scene has no AppDirector to initialise its managers. The
    // language is loaded before the screen is shown, since Show fills in the texts.
    localization.InitManager();
    localization.LoadLanguage("RU");

    auto& screenObject = runtime.Scenes().ActiveScene().CreateRoot("screen", false);
    auto& screen = screenObject.AddComponent<ScreenA>();
    auto& label = screenObject.CreateChild("hidden", false);
    auto& text = label.AddComponent<Engine::Text>();
    label.AddComponent<Groundwork::LocalizationItem>("Button_Back");
    screen.Show();
    EXPECT_TRUE(screen.IsShow());
    EXPECT_EQ(text.Content(), localization.GetString("Button_Back"));
    // The line above would also pass if both strings were empty; this one rules that out.
    EXPECT_FALSE(text.Content().empty());
    journal = nullptr;
}
