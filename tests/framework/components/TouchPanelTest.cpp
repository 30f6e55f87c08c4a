// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/components/TouchPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Engine::Runtime;
using Engine::TouchPhase;
using Engine::Vector2;
using Groundwork::Components::RectTouch;
using Groundwork::Components::RectTouchState;
using Groundwork::Components::TouchPanel;

namespace {

// Feeds pointer steps to a TouchPanel and checks the touch and click reports it sends. Each step
// places the mouse or a finger relative to the panel's centre and runs one frame, so the list of
// reports can be followed step by step. The panel's handlers log every report as text, to compare
// sequences, and keep the touch report itself for checks on angles, deltas and speed. Tests that
// must hold for both kinds of pointer run once with each; the rest choose one with Use, which has
// to come before the first step.
constexpr double FRAME = 1.0 / 60.0;
// The canvas matches the screen (1080 x 1920), so canvas units are pixels; the panel is
// 400 x 400 around the screen's centre, its pivot in the middle.
const Vector2 CENTRE{540.0f, 960.0f};

// Turns a report into text such as "MOVE 11,0". Rounding to whole units keeps small float errors
// out of the comparisons.
std::string Describe(const RectTouch& _touch)
{
    const char* state = _touch.TouchState() == RectTouchState::DOWN ? "DOWN"
                        : _touch.TouchState() == RectTouchState::UP ? "UP"
                                                                     : "MOVE";
    return std::string(state) + " " + std::to_string(std::lround(_touch.Position().x)) + "," +
           std::to_string(std::lround(_touch.Position().y));
}

// How the player's pointer reaches the engine.
enum class Pointer { MOUSE, FINGER };

class TouchPanelTest : public ::testing::Test {
protected:
    TouchPanelTest()
    {
        Engine::EventSystem::EnsureFor(runtime);
        auto& canvasObject = runtime.Scenes().ActiveScene().CreateRoot("Canvas");
        canvasObject.AddComponent<Engine::Canvas>();
        canvasObject.AddComponent<Engine::RectTransform>();
        auto& panelObject = canvasObject.CreateChild("Panel");
        // In offsets from the centre the panel reaches from -200 to 200 on both axes.
        panelObject.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {400, 400});
        panelImage = &panelObject.AddComponent<Engine::Image>();
        panel = &panelObject.AddComponent<TouchPanel>();
        panel->TouchEvent().Bind("Gallery.OnTouch", [this](RectTouch _touch) {
            touches.push_back(Describe(_touch));
            reports.push_back(_touch);
        });
        panel->TouchClickEvent().Bind("Gallery.OnClick", [this](RectTouch _touch) { clicks.push_back(Describe(_touch)); });
        // A button beside the panel, to press over another UI object.
        auto& buttonObject = canvasObject.CreateChild("Button");
        // Centred 400 units from the panel's centre and 100 high, the button covers offsets 350 to
        // 450, clear of the panel's edge at 200.
        buttonObject.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0, 400}, {200, 100});
        buttonObject.AddComponent<Engine::Image>();
        buttonObject.AddComponent<Engine::Button>();
    }

    // Polled mode for the mouse; the event system's pointer-down for fingers.
    void Use(Pointer _pointer)
    {
        pointer = _pointer;
        panel->SetUseEventSystem(_pointer == Pointer::FINGER);
        // Polled presses count as blocked over any UI object, the panel's own image too.
        panelImage->SetRaycastTarget(_pointer == Pointer::FINGER);
    }

    // Runs one frame with the pointer at _offset from the panel's centre. The mouse has no phases
    // of its own: any phase but Ended means the button is held, and _finger is ignored.
    void Step(TouchPhase _phase, Vector2 _offset, int _finger = 0)
    {
        Engine::Input& input = runtime.GetInput();
        const Vector2 at = CENTRE + _offset;
        if (pointer == Pointer::MOUSE) {
            input.SetMousePosition(at);
            input.SetMouseButton(_phase != TouchPhase::Ended);
        } else {
            input.SetTouch({_finger, _phase, at});
        }
        runtime.RunFrame(FRAME);
    }
    void Press(Vector2 _offset, int _finger = 0) { Step(TouchPhase::Began, _offset, _finger); }
    void Move(Vector2 _offset, int _finger = 0) { Step(TouchPhase::Moved, _offset, _finger); }
    void Release(Vector2 _offset, int _finger = 0) { Step(TouchPhase::Ended, _offset, _finger); }

    Runtime runtime{Runtime::Options{}};
    Engine::Image* panelImage = nullptr;
    TouchPanel* panel = nullptr;
    Pointer pointer = Pointer::MOUSE;
    std::vector<std::string> touches;
    std::vector<std::string> clicks;
    std::vector<RectTouch> reports;
};

class TouchPanelPointerTest : public TouchPanelTest, public ::testing::WithParamInterface<Pointer> {
protected:
    // The base constructor has already made the panel and its image, which Use needs.
    TouchPanelPointerTest() { Use(GetParam()); }
};

TEST_P(TouchPanelPointerTest, APressAndReleaseInsideTheRadiusIsAClick)
{
    Press({0, 0});
    Move({6, 8}); // exactly 10 units away: still inside
    // Neither moving nor resting within the radius is reported, so the list holds just the press
    // and the release.
    Step(TouchPhase::Stationary, {6, 8});
    Release({6, 8});
    EXPECT_EQ(touches, (std::vector<std::string>{"DOWN 0,0", "UP 6,8"}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"UP 6,8"}));
}

TEST_P(TouchPanelPointerTest, DraggingOutOfTheRadiusAndBackIsNoClick)
{
    Press({0, 0});
    // Five units is still inside the radius of ten, so this step sends no report, yet the panel
    // remembers the position for the next delta.
    Move({5, 0});
    Move({11, 0});
    // Once the pointer has left the radius, a frame in which it rests is reported too, with speed
    // zero.
    Step(TouchPhase::Stationary, {11, 0});
    // Coming back inside does not undo the drag: moves are still reported and the release is no
    // click.
    Move({2, 0});
    Release({2, 0});
    EXPECT_EQ(touches, (std::vector<std::string>{"DOWN 0,0", "MOVE 11,0", "MOVE 11,0", "MOVE 2,0", "UP 2,0"}));
    EXPECT_TRUE(clicks.empty());
    ASSERT_EQ(reports.size(), 5u);
    // The delta runs from the previous frame's position, reported or not: 11 - 5 = 6 units,
    // covered in 1/60 s, which makes 360 units per second.
    EXPECT_FLOAT_EQ(reports[1].DeltaPosition().x, 6.0f);
    EXPECT_FLOAT_EQ(reports[1].Speed(), 6.0f * 60.0f);
    EXPECT_FLOAT_EQ(reports[2].Speed(), 0.0f);
    // The distance from the pivot falls from 11 to 2.
    EXPECT_FLOAT_EQ(reports[3].DeltaDistanceFromPivot(), -9.0f);
}

TEST_P(TouchPanelPointerTest, APressOffTheRectangleStartsNothing)
{
    Press({300, 0});
    // The pointer is still held from outside. Sliding onto the panel is not a press, so no gesture
    // begins.
    Move({0, 0});
    Release({0, 0});
    EXPECT_TRUE(touches.empty());
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(panel->IsTouch());
}

TEST_P(TouchPanelPointerTest, ADownReportHasNoDeltasAfterAGestureThatEndedElsewhere)
{
    Press({0, 0});
    Move({150, 150});
    Release({150, 150});
    // The last gesture ended at 150,150. Measured against that, this press would show a delta of
    // -250 on x.
    Press({-100, 0});
    ASSERT_EQ(reports.size(), 4u);
    const RectTouch& down = reports.back();
    EXPECT_EQ(down.TouchState(), RectTouchState::DOWN);
    EXPECT_FLOAT_EQ(down.DeltaPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(down.DeltaPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(down.DeltaAxisPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(down.DeltaAngle(), 0.0f);
    EXPECT_FLOAT_EQ(down.DeltaDistanceFromPivot(), 0.0f);
    EXPECT_FLOAT_EQ(down.Speed(), 0.0f);
    // The axis position is the offset divided by the panel's size: -100 / 400.
    EXPECT_FLOAT_EQ(down.AxisPosition().x, -0.25f);
    EXPECT_FLOAT_EQ(down.Angle(), 90.0f);
}

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, TouchPanelPointerTest, ::testing::Values(Pointer::MOUSE, Pointer::FINGER),
                         [](const auto& _info) { return _info.param == Pointer::MOUSE ? "Mouse" : "Finger"; });

TEST_F(TouchPanelTest, AnglesAndDistancesFromThePivot)
{
    Use(Pointer::MOUSE);
    struct Case {
        Vector2 at;
        float angle;
        float distance;
    };
    // Angle is measured from straight up and has no sign, so right gives 90 and up-left gives 45.
    // The pivot itself has no direction and yields zero. The last distance is the square root of
    // 30 * 30 + 30 * 30.
    const Case cases[] = {
        {{0, 0}, 0.0f, 0.0f},     {{100, 0}, 90.0f, 100.0f}, {{0, 50}, 0.0f, 50.0f},
        {{0, -50}, 180.0f, 50.0f}, {{-30, 30}, 45.0f, 42.4264f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        Press(c.at);
        Release(c.at);
        // The latest report is the release, made at the same spot as the press, so it carries the
        // same angle and distance.
        EXPECT_NEAR(reports.back().Angle(), c.angle, 1e-3);
        EXPECT_NEAR(reports.back().DistanceFromPivot(), c.distance, 1e-3);
    }
    // Turning from straight up to straight left is a quarter turn counter-clockwise.
    Press({0, 100});
    Move({-100, 0});
    EXPECT_NEAR(reports.back().DeltaAngle(), 90.0f, 1e-3);
    // Turning back is clockwise and gives a negative delta; unlike Angle, DeltaAngle keeps the
    // direction of the turn.
    Move({0, 100});
    EXPECT_NEAR(reports.back().DeltaAngle(), -90.0f, 1e-3);
}

TEST_F(TouchPanelTest, ASecondFingerIsIgnoredAndTheTrackedOnesReleaseFreesThePanel)
{
    Use(Pointer::FINGER);
    Press({0, 0}, 1);
    // Finger 1 is already tracked, so this press starts nothing, although it lies on the panel.
    Press({50, 50}, 2);
    Move({20, 0}, 1);
    // Finger 1 does not move in this frame but is still dragging, which is where the second "MOVE
    // 20,0" comes from.
    Move({80, 80}, 2);
    Release({20, 0}, 1);
    EXPECT_EQ(panel->FingerId(), -1);
    // Finger 2 is still down when the panel becomes free, but without a new press it is not taken
    // up.
    Move({90, 90}, 2);
    Release({90, 90}, 2);
    EXPECT_EQ(touches, (std::vector<std::string>{"DOWN 0,0", "MOVE 20,0", "MOVE 20,0", "UP 20,0"}));
    EXPECT_FALSE(panel->IsTouch());
}

TEST_F(TouchPanelTest, TheMouseStartsNothingThroughTheEventSystem)
{
    Use(Pointer::MOUSE);
    // Use has just set up polled mode, so both settings are turned over by hand. The panel can now
    // be hit through the event system, and what is left to stop the press is that it comes from
    // the mouse.
    panel->SetUseEventSystem(true);
    panelImage->SetRaycastTarget(true);
    Press({0, 0});
    Release({0, 0});
    EXPECT_TRUE(touches.empty());
}

TEST_F(TouchPanelTest, APolledPressOverAnotherUiObjectIsIgnoredUnlessBlockersAreIgnored)
{
    Use(Pointer::MOUSE);
    // The panel reaches under the button.
    panel->Object().GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 100}, {400, 1000});
    // The panel now covers offsets -400 to 600 on y, so this point lies on both the panel and the
    // button.
    Press({0, 400});
    Release({0, 400});
    EXPECT_TRUE(touches.empty());
    panel->SetIgnoreBlockers(true);
    Press({0, 400});
    Release({0, 400});
    // Positions count from the panel's pivot, now at 100, so a press at 400 is reported as 300.
    EXPECT_EQ(touches, (std::vector<std::string>{"DOWN 0,300", "UP 0,300"}));
}

TEST_F(TouchPanelTest, AHeldPointerIsTakenWithoutAPressWhenAskedEvenOffTheRectangle)
{
    Use(Pointer::MOUSE);
    panel->SetApplyWithoutDown(true);
    Press({300, 0});
    Move({310, 0});
    Release({310, 0});
    // The point 300 lies beyond the panel's edge at 200. The gesture is taken up as a move, with
    // no DOWN, and is not held back by the click radius.
    EXPECT_EQ(touches, (std::vector<std::string>{"MOVE 300,0", "MOVE 310,0", "UP 310,0"}));

    touches.clear();
    Use(Pointer::FINGER);
    panel->SetApplyWithoutDown(true);
    Press({300, 0}, 4);
    Move({305, 0}, 4);
    Release({305, 0}, 4);
    // For a finger, the frame in which it lands brings no report; it is picked up from its first
    // move, at 305.
    EXPECT_EQ(touches, (std::vector<std::string>{"MOVE 305,0", "UP 305,0"}));
}

TEST_F(TouchPanelTest, EnablingForgetsTheGestureInProgress)
{
    Use(Pointer::MOUSE);
    Press({0, 0});
    Move({50, 0});
    panel->Object().SetActive(false);
    panel->Object().SetActive(true);
    EXPECT_FALSE(panel->IsTouch());
    // Enabling also resets the last report, to a DOWN at the pivot, so the position 50,0 from
    // before is gone.
    EXPECT_EQ(panel->LastRectTouch().TouchState(), RectTouchState::DOWN);
    EXPECT_FLOAT_EQ(panel->LastRectTouch().Position().x, 0.0f);
    // The mouse button was never let go, so this is not a new press. The broken-off gesture gets
    // no more moves and no UP either.
    Move({60, 0});
    Release({60, 0});
    EXPECT_EQ(touches, (std::vector<std::string>{"DOWN 0,0", "MOVE 50,0"}));
}

} // namespace
