// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::Rect;
using Engine::Vector2;
using EngineTest::UiTestScene;
using Journal = std::vector<std::string>;

// Records pointer-down notifications.
class DownRecorder : public Engine::Component, public Engine::IPointerDownHandler {
public:
    explicit DownRecorder(Journal& _journal) : journal(_journal) {}
    void OnPointerDown(const Engine::PointerEventData& _event) override
    {
        // Casting to int drops the fraction, so an entry reads like "down Panel 7 @500,20" and can
        // be compared as plain text. The mouse shows up here with pointer id -1, while a finger
        // keeps its own id.
        journal.push_back("down " + Object().Name() + " " + std::to_string(_event.pointerId) + " @" +
                          std::to_string(static_cast<int>(_event.position.x)) + "," +
                          std::to_string(static_cast<int>(_event.position.y)));
    }

private:
    // Held by reference, so entries land in the test's own journal, next to those the buttons
    // write.
    Journal& journal;
};

// Bundles a scene with the journal its buttons write to. The table test builds one of these for
// each row, and the fixture below inherits it, so the arrange steps need only one parameter.
struct Stage {
    UiTestScene ui;
    Journal journal;
};

// Inheriting from Stage lets the test bodies say ui and journal directly. GoogleTest constructs a
// new fixture for each test, so the journal starts empty.
class EventSystemTest : public ::testing::Test, public Stage {};

// One row of the routing table. The taker is the path of the object that received the press, or an
// empty string when nothing did. It is checked separately from the clicks, because a press can be
// taken without leading to a click.
struct RoutingCase {
    const char* name;
    std::function<void(Stage&)> arrange; // after A (0,0..400x400) and B (200,200..400x400) exist
    Vector2 press;
    Vector2 release;
    Journal expectedClicks;
    std::string expectedTaker;
};

// A covers 0 to 400 on both axes and B covers 200 to 600. So {300, 300} lies in the overlap, {100,
// 100} only on A, {500, 500} only on B, and {900, 900} on neither. Every blocker is 1080 x 1920,
// the whole canvas, and is added after A and B, which puts it above both.
TEST(EventSystemRoutingTest, PressesGoToTheTopmostTargetInDrawingOrder)
{
    const RoutingCase cases[] = {
        {"overlap: the later sibling is on top", {}, {300, 300}, {300, 300}, {"B"}, "Canvas/B"},
        {"only A under the pointer", {}, {100, 100}, {100, 100}, {"A"}, "Canvas/A"},
        {"nothing under the pointer", {}, {900, 900}, {900, 900}, {}, ""},
        {"released on another button: no click", {}, {100, 100}, {500, 500}, {}, "Canvas/A"},
        {"a blocker over both swallows the press",
         [](Stage& _t) { _t.ui.Box(*_t.ui.canvas, "Blocker", {0, 0, 1080, 1920}).AddComponent<Engine::Image>(); },
         {300, 300}, {300, 300}, {}, "Canvas/Blocker"},
        {"an inactive blocker does not",
         [](Stage& _t) {
             // The box is kept in a variable because it needs its Image first and is then switched
             // off as a whole object. The press must skip it although it still has a graphic.
             auto& blocker = _t.ui.Box(*_t.ui.canvas, "Blocker", {0, 0, 1080, 1920});
             blocker.AddComponent<Engine::Image>();
             blocker.SetActive(false);
         },
         {300, 300}, {300, 300}, {"B"}, "Canvas/B"},
        {"a transparent blocker still blocks",
         [](Stage& _t) {
             // Alpha 0 makes the image invisible but leaves it a raycast target, so hit testing
             // must not depend on colour. The next row switches the target flag off instead and
             // expects the opposite result.
             _t.ui.Box(*_t.ui.canvas, "Blocker", {0, 0, 1080, 1920}).AddComponent<Engine::Image>().SetColor({0, 0, 0, 0});
         },
         {300, 300}, {300, 300}, {}, "Canvas/Blocker"},
        {"a blocker that is no raycast target lets presses through",
         [](Stage& _t) {
             _t.ui.Box(*_t.ui.canvas, "Blocker", {0, 0, 1080, 1920}).AddComponent<Engine::Image>().SetRaycastTarget(false);
         },
         {300, 300}, {300, 300}, {"B"}, "Canvas/B"},
        {"a label over a button passes the press to it",
         [](Stage& _t) { _t.ui.Box(*_t.ui.canvas->Find("B"), "Label", {0, 0, 400, 400}).AddComponent<Engine::Text>(); },
         {300, 300}, {300, 300}, {"B"}, "Canvas/B"},
        {"a non-interactable button takes the press but does not click",
         [](Stage& _t) { _t.ui.canvas->Find("B")->RequireComponent<Engine::Button>().SetInteractable(false); },
         {300, 300}, {300, 300}, {}, "Canvas/B"},
        {"a canvas group that is not interactable stops clicks",
         [](Stage& _t) { _t.ui.canvas->Find("B")->AddComponent<Engine::CanvasGroup>().SetInteractable(false); },
         {300, 300}, {300, 300}, {}, "Canvas/B"},
        {"a group that does not block raycasts lets presses fall through",
         [](Stage& _t) { _t.ui.canvas->Find("B")->AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false); },
         {300, 300}, {300, 300}, {"A"}, "Canvas/A"},
        {"a canvas with a higher sort order is on top of later ones",
         [](Stage& _t) {
             // This root is created after the scene's own canvas and its button C fills the
             // screen. If sort order were ignored, C would be the later one drawn and would take
             // the press in place of B.
             auto& over = _t.ui.runtime.Scenes().ActiveScene().CreateRoot("Later");
             over.AddComponent<Engine::Canvas>();
             _t.ui.ButtonAt(over, "C", {0, 0, 1080, 1920}, &_t.journal);
             _t.ui.canvas->RequireComponent<Engine::Canvas>().SetSortOrder(1);
         },
         {300, 300}, {300, 300}, {"B"}, "Canvas/B"},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each row keeps one row's blockers, groups and disabled buttons, as well
        // as its journal, out of the next.
        Stage t;
        // Creation order matters: B has to be the later sibling so that it is drawn over A and
        // wins in the overlap.
        t.ui.ButtonAt(*t.ui.canvas, "A", {0, 0, 400, 400}, &t.journal);
        t.ui.ButtonAt(*t.ui.canvas, "B", {200, 200, 400, 400}, &t.journal);
        // Rows that give {} hold an empty std::function, and calling one throws
        // std::bad_function_call.
        if (c.arrange) {
            c.arrange(t);
        }
        t.ui.MouseDown(c.press);
        t.ui.MouseUp(c.release);
        EXPECT_EQ(t.journal, c.expectedClicks);
        // Read after the release, yet it still names the object that took the press. In the row
        // that presses at {100, 100} and releases at {500, 500}, the taker stays Canvas/A although
        // the pointer ended on B.
        EXPECT_EQ(t.ui.TakenBy(), c.expectedTaker);
    }
}

// A click depends on where the press began and where it ended, not on the path between. The
// pointer leaves A for {700, 700}, returns to {150, 150} and is released there, which gives
// exactly one click.
TEST_F(EventSystemTest, DraggingOffAndBackOntoTheButtonStillClicks)
{
    ui.ButtonAt(*ui.canvas, "A", {0, 0, 400, 400}, &journal);
    auto& a = ui.canvas->Find("A")->RequireComponent<Engine::Button>();
    ui.MouseDown({100, 100});
    EXPECT_EQ(a.CurrentState(), Engine::SelectionState::Pressed);
    // Only the position changes here and the mouse button stays down, so the following frame sees
    // a drag and not a release.
    ui.runtime.GetInput().SetMousePosition({700, 700});
    ui.Frame();
    EXPECT_EQ(a.CurrentState(), Engine::SelectionState::Selected) << "pressed only while the pointer is over it";
    ui.MouseUp({150, 150});
    EXPECT_EQ(journal, Journal{"A"});
}

// Both button changes arrive before a single frame runs. Input that kept only the latest button
// state would show the mouse as up in that frame, and the click would be lost.
TEST_F(EventSystemTest, PressAndReleaseInOneFrameIsAClick)
{
    ui.ButtonAt(*ui.canvas, "A", {0, 0, 400, 400}, &journal);
    auto& input = ui.runtime.GetInput();
    input.SetMousePosition({10, 10});
    input.SetMouseButton(true);
    input.SetMouseButton(false);
    ui.Frame();
    EXPECT_EQ(journal, Journal{"A"});
}

// A spans x 0 to 400 and B spans 500 to 900. Finger 1 starts on A, while finger 2 and the mouse
// both press B. If the mouse counted too, B would appear twice in the journal.
TEST_F(EventSystemTest, TouchesClickAndTheMouseIsIgnoredMeanwhile)
{
    ui.ButtonAt(*ui.canvas, "A", {0, 0, 400, 400}, &journal);
    ui.ButtonAt(*ui.canvas, "B", {500, 0, 400, 400}, &journal);
    auto& input = ui.runtime.GetInput();
    input.SetTouch({1, Engine::TouchPhase::Began, {100, 100}});
    input.SetTouch({2, Engine::TouchPhase::Began, {600, 100}});
    input.SetMousePosition({600, 100});
    input.SetMouseButton(true);
    ui.Frame();
    // The mouse is released in the same frame in which finger 2 lifts, while finger 1 is still
    // down. There are touches throughout the mouse's press and release, which is the situation
    // under test.
    input.SetMouseButton(false);
    input.SetTouch({2, Engine::TouchPhase::Ended, {600, 100}});
    ui.Frame();
    // {900, 900} is above both buttons, which are only 400 high, so lifting finger 1 there must
    // not click A.
    input.SetTouch({1, Engine::TouchPhase::Moved, {900, 900}});
    ui.Frame();
    input.SetTouch({1, Engine::TouchPhase::Ended, {900, 900}});
    ui.Frame();
    EXPECT_EQ(journal, Journal{"B"}) << "finger 1 left its button; the mouse never counted";
}

// Picture covers 100 to 200 on both axes and has no pointer-down handler, so the press at {150,
// 150} must climb to its parent Panel. The touch at {500, 20} misses Picture and hits Panel's own
// image directly. Both end in the same recorder.
TEST_F(EventSystemTest, PointerDownReachesTheFirstHandlerUpwards)
{
    auto& panel = ui.Box(*ui.canvas, "Panel", {0, 0, 600, 600});
    panel.AddComponent<Engine::Image>();
    panel.AddComponent<DownRecorder>(journal);
    ui.Box(panel, "Picture", {100, 100, 100, 100}).AddComponent<Engine::Image>();
    ui.MouseDown({150, 150});
    ui.MouseUp({150, 150});
    ui.runtime.GetInput().SetTouch({7, Engine::TouchPhase::Began, {500, 20}});
    ui.Frame();
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(journal, (Journal{"down Panel -1 @150,150", "down Panel 7 @500,20"}));
    EXPECT_EQ(ui.TakenBy(), "Canvas/Panel");
}

// No frame runs between setting the input and asking, so the answer has to follow the current
// pointer positions and not the result of the last processed frame.
TEST_F(EventSystemTest, TellsWhetherThePointerIsOverAUiObject)
{
    ui.ButtonAt(*ui.canvas, "A", {0, 0, 400, 400});
    auto* events = Engine::EventSystem::Current();
    auto& input = ui.runtime.GetInput();
    input.SetMousePosition({100, 100});
    EXPECT_TRUE(events->IsPointerOverObject());
    input.SetMousePosition({800, 800});
    EXPECT_FALSE(events->IsPointerOverObject());
    input.SetTouch({3, Engine::TouchPhase::Began, {50, 50}});
    EXPECT_TRUE(events->IsPointerOverObject(3));
    EXPECT_FALSE(events->IsPointerOverObject(4)) << "no such finger";
}

// The listener on A throws while the first click is being handled. B's entry can appear only if
// the exception stops inside event handling, because one that escaped from Click would end the
// test before the second click.
TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn)
{
    auto& a = ui.ButtonAt(*ui.canvas, "A", {0, 0, 400, 400});
    auto listening = a.OnClick().AddListener([] { throw std::runtime_error("boom"); });
    ui.ButtonAt(*ui.canvas, "B", {500, 0, 400, 400}, &journal);
    ui.Click({100, 100});
    ui.Click({600, 100});
    EXPECT_EQ(journal, Journal{"B"});
}

TEST_F(EventSystemTest, ADestroyedPressTargetIsNotTouchedOnRelease)
{
    auto& a = ui.ButtonAt(*ui.canvas, "A", {0, 0, 400, 400}, &journal);
    ui.MouseDown({100, 100});
    // The button goes away between press and release, with a frame in between. The release falls
    // at the same point as the press, so a click through a remembered target would show up in the
    // journal.
    a.Object().Destroy();
    ui.Frame();
    ui.MouseUp({100, 100});
    EXPECT_TRUE(journal.empty());
}

// The action runs on a button that has already shown its normal colours for one frame. The
// expected state is checked straight after it.
struct StateCase {
    const char* name;
    std::function<void(UiTestScene&, Engine::Button&)> act;
    Engine::SelectionState expected;
};

// The state changes at once, but the tint takes the fade duration to follow. That is why the state
// is checked immediately and the image's colour only after more frames.
TEST(SelectableTest, ShowsItsStateThroughTheTint)
{
    const StateCase cases[] = {
        {"untouched", [](UiTestScene&, Engine::Button&) {}, Engine::SelectionState::Normal},
        {"mouse over it", [](UiTestScene& _ui, Engine::Button&) { _ui.runtime.GetInput().SetMousePosition({200, 200}); _ui.Frame(); },
         Engine::SelectionState::Highlighted},
        {"held down", [](UiTestScene& _ui, Engine::Button&) { _ui.MouseDown({200, 200}); }, Engine::SelectionState::Pressed},
        {"clicked", [](UiTestScene& _ui, Engine::Button&) { _ui.Click({200, 200}); }, Engine::SelectionState::Selected},
        {"clicked, then pressed elsewhere", [](UiTestScene& _ui, Engine::Button&) { _ui.Click({200, 200}); _ui.Click({900, 900}); },
         Engine::SelectionState::Normal},
        {"not interactable", [](UiTestScene&, Engine::Button& _b) { _b.SetInteractable(false); }, Engine::SelectionState::Disabled},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        auto& button = ui.ButtonAt(*ui.canvas, "A", {100, 100, 400, 400});
        // The five colours differ from each other, so a tint left over from another state cannot
        // match by accident.
        Engine::ColorBlock colors;
        colors.normalColor = Engine::Color::FromHex("#101010");
        colors.highlightedColor = Engine::Color::FromHex("#202020");
        colors.pressedColor = Engine::Color::FromHex("#303030");
        colors.selectedColor = Engine::Color::FromHex("#404040");
        colors.disabledColor = Engine::Color::FromHex("#50505080");
        colors.colorMultiplier = 2.0f;
        // At 1/60 s a frame this fade lasts six frames, so the eight frames run below reach its
        // end.
        colors.fadeDuration = 0.1f;
        button.SetColors(colors);
        ui.Frame();
        c.act(ui, button);
        EXPECT_EQ(button.CurrentState(), c.expected);
        for (int i = 0; i < 8; ++i) { // past the fade
            ui.Frame();
        }
        if (c.expected != Engine::SelectionState::Pressed) {
            EXPECT_EQ(button.CurrentState(), c.expected);
            // Compares the colour that reached the image with the one the button computes for its
            // state. The values in the colour block are not spelled out here.
            EXPECT_EQ(ui.canvas->Find("A")->RequireComponent<Engine::Image>().Tint(), button.StateTint());
        }
    }
}

// The fade lasts 4/60 s, which is four frames, and red goes from 1 to 0, so each frame takes off
// 0.25. The fifth sample shows that the tint stays at its target once the fade is over.
TEST(SelectableTest, TheTintFadesOverTheFadeDuration)
{
    UiTestScene ui;
    auto& button = ui.ButtonAt(*ui.canvas, "A", {100, 100, 400, 400});
    Engine::ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.disabledColor = {0, 0, 0, 1};
    colors.fadeDuration = 4.0f / 60.0f;
    button.SetColors(colors);
    // Lets the button settle on its normal colour, so that the fade starts from red = 1.
    ui.Frame();
    auto& image = ui.canvas->Find("A")->RequireComponent<Engine::Image>();
    // Starts the fade. The first sample after it is already 0.75, so the very next frame counts
    // towards the duration.
    button.SetInteractable(false);
    std::vector<float> reds;
    for (int i = 0; i < 5; ++i) {
        ui.Frame();
        reds.push_back(image.Tint().r);
    }
    const std::vector<float> expected{0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(reds[i], expected[i], 1e-4f) << "frame " << i;
    }
}

// The toggle starts off. The first click notifies "on", setting it on again is silent, and the
// quiet reset to off is silent too. The second click therefore notifies "on" once more, and the
// last call notifies "off".
TEST(ToggleTest, ClicksFlipItAndOnlyRealChangesNotify)
{
    UiTestScene ui;
    auto& object = ui.Box(*ui.canvas, "Switch", {0, 0, 200, 100});
    // Gives the box a graphic that the pointer can hit.
    object.AddComponent<Engine::Image>();
    auto& toggle = object.AddComponent<Engine::Toggle>();
    auto& mark = ui.Box(object, "Mark", {0, 0, 50, 50}).AddComponent<Engine::Image>();
    toggle.SetOnGraphic(&mark);
    std::vector<std::string> journal;
    toggle.OnValueChanged().Bind("Test.OnChanged", [&](bool _on) { journal.push_back(_on ? "on" : "off"); });

    ui.Click({50, 50});
    toggle.SetIsOn(true); // no change
    // Turns the toggle off behind the handler's back. Without this step the second click would
    // report "off" instead of "on".
    toggle.SetIsOnWithoutNotify(false);
    ui.Click({50, 50});
    toggle.SetIsOn(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"on", "on", "off"}));
    EXPECT_EQ(toggle.OnValueChanged().HandlerNames(), std::vector<std::string>{"Test.OnChanged"});
    for (int i = 0; i < 10; ++i) {
        ui.Frame();
    }
    // Compared exactly, so the fade has to end on its target value and not merely close to it.
    EXPECT_EQ(mark.Tint().a, 0.0f) << "the on-graphic fades out when off";
}

} // namespace
