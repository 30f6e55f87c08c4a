// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/BaseObject.h"
#include "framework/components/RectTouch.h"

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace Groundwork::Components {

// Turns the gestures of one finger (or the mouse) on the panel's rectangle into a stream
// of RectTouch reports, with a click for a press and release that never left the click
// radius. One pointer is tracked at a time; other fingers are ignored meanwhile.
//
// Reports: TouchEvent gets every DOWN, every MOVE_OR_STATIONARY once the pointer has left
// the click radius (one per frame while held, moving or not) and every UP; TouchClickEvent
// gets the UP report of a gesture that never left the radius, right after TouchEvent.
//
// Presses start a gesture only on the rectangle. With UseEventSystem (the default) they
// are learnt from the UI event system's pointer-down on the panel's own object (so the
// object needs a raycast target) and only touches start a gesture that way; without it
// they are polled, and a press over another UI object is ignored unless IgnoreBlockers.
// With ApplyWithoutDown a pointer already held is taken without a press, wherever it is.
class TouchPanel : public BaseObject, public Engine::IPointerDownHandler {
public:
    static constexpr int CLICK_SENSITIVITY_DEFAULT = 10;

    // Scene configuration.
    bool IsApplyWithoutDown() const { return isApplyWithoutDown; }
    void SetApplyWithoutDown(bool _value) { isApplyWithoutDown = _value; }
    bool IsIgnoreBlockers() const { return isIgnoreBlockers; }
    void SetIgnoreBlockers(bool _value) { isIgnoreBlockers = _value; }
    bool IsUseEventSystem() const { return isUseEventSystem; }
    void SetUseEventSystem(bool _value) { isUseEventSystem = _value; }
    // The click radius, in the rectangle's own units.
    int ClickSensitivity() const { return clickSensitivity; }
    void SetClickSensitivity(int _value) { clickSensitivity = _value; }

    RectTouchEvent& TouchEvent() { return touchEvent; }
    RectTouchEvent& TouchClickEvent() { return touchClickEvent; }

    // A copy of the last report.
    RectTouch LastRectTouch() const { return rectTouch; }
    bool IsTouch() const { return isTouch; }
    // The tracked finger, -1 for none (and for the mouse).
    int FingerId() const { return fingerId; }

    void OnPointerDown(const Engine::PointerEventData& _event) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void ReadTouches();
    void ReadMouse();
    void ReadTouchDown();
    void ReadMouseDown();
    bool IsTouchOnRectangle(Engine::Vector2 _touchPos) const;
    bool IsOverOtherUi(int _pointerId) const;
    void UpdateRectTouch(Engine::Vector2 _touchPos, RectTouchState _touchState);
    void OnTouchAccepted();
    const Engine::Input& CurrentInput() const;
    Engine::Vector2 ToCanvas(Engine::Vector2 _screenPos) const;

    bool isApplyWithoutDown = false;
    bool isIgnoreBlockers = false;
    bool isUseEventSystem = true;
    int clickSensitivity = CLICK_SENSITIVITY_DEFAULT;
    RectTouchEvent touchEvent;
    RectTouchEvent touchClickEvent;

    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* touchRectTransform = nullptr;
    RectTouch rectTouch;
    bool isTouch = false;
    int fingerId = -1;
    bool isFreezeMove = false;
    Engine::Vector2 touchDownPos;
};

} // namespace Groundwork::Components
