// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/components/TouchPanel.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Groundwork::Components {

// Follows one pointer, a finger or the mouse, from press to release and reports it as a stream of
// RectTouch records. OnFrame reads the input, a press is accepted by ReadTouchDown or
// ReadMouseDown, and each accepted step goes through UpdateRectTouch, which fills the shared
// rectTouch, and then OnTouchAccepted, which decides what listeners hear. That order matters,
// because OnTouchAccepted works from the record just filled. isTouch marks a gesture in progress
// and fingerId names its finger, -1 meaning none.
void TouchPanel::OnCreate()
{
    canvas = Engine::Canvas::Of(Object());
    touchRectTransform = &Object().RequireComponent<Engine::RectTransform>();
    fingerId = -1;
    isTouch = false;
}

void TouchPanel::OnEnable()
{
    BaseObject::OnEnable();
    // A gesture cut off by disabling is forgotten without an UP report, so the panel starts idle.
    fingerId = -1;
    isTouch = false;
    rectTouch = RectTouch{};
}

void TouchPanel::OnFrame()
{
    // Touches take precedence: the mouse is not read in a frame that has any.
    if (!CurrentInput().Touches().empty()) {
        ReadTouches();
    } else {
        ReadMouse();
    }
}

void TouchPanel::OnPointerDown(const Engine::PointerEventData&)
{
    // A press arriving while a gesture runs is ignored, so a second finger cannot take it over.
    if (isUseEventSystem && !isTouch) {
        ReadTouchDown();
    }
}

void TouchPanel::ReadTouches()
{
    // A copy: a listener may feed the input (automation does) while we walk it.
    const std::vector<Engine::Touch> touches = CurrentInput().Touches();
    for (const Engine::Touch& touch : touches) {
        if (!isTouch) {
            if (isApplyWithoutDown) {
                // Adopts a finger that was not pressed on this panel, so the phase check below can
                // start a gesture from its movement.
                fingerId = touch.fingerId;
            } else if (!isUseEventSystem) {
                // ReadTouchDown scans the whole list itself, so nothing is left to do for this
                // touch.
                ReadTouchDown();
                continue;
            } else {
                continue;
            }
        }
        // Other fingers are passed over while one is tracked.
        if (touch.fingerId == fingerId) {
            switch (touch.phase) {
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary:
                UpdateRectTouch(touch.position, RectTouchState::MOVE_OR_STATIONARY);
                isTouch = true;
                OnTouchAccepted();
                break;
            case Engine::TouchPhase::Ended:
            case Engine::TouchPhase::Canceled:
                UpdateRectTouch(touch.position, RectTouchState::UP);
                // Cleared before the listeners run, so whatever they set off finds the panel idle.
                isTouch = false;
                fingerId = -1;
                OnTouchAccepted();
                break;
            // Presses are reported by ReadTouchDown; handling them here as well would report them
            // twice.
            case Engine::TouchPhase::Began:
                break;
            }
        }
        if (isApplyWithoutDown && !isTouch) {
            ReadTouchDown();
        }
    }
}

void TouchPanel::ReadMouse()
{
    const Engine::Input& input = CurrentInput();
    // With isApplyWithoutDown a held button counts even when it was pressed outside the panel.
    if (isTouch || isApplyWithoutDown) {
        if (input.MouseButtonUp()) {
            UpdateRectTouch(input.MousePosition(), RectTouchState::UP);
            isTouch = false;
            OnTouchAccepted();
        } else if (input.MouseButtonHeld()) {
            UpdateRectTouch(input.MousePosition(), RectTouchState::MOVE_OR_STATIONARY);
            isTouch = true;
            OnTouchAccepted();
        } else if (isTouch) {
            // The release fell into the same frame as the press: end the gesture now
            // rather than track a button that is no longer held.
            UpdateRectTouch(input.MousePosition(), RectTouchState::UP);
            isTouch = false;
            OnTouchAccepted();
        }
    } else if (!isUseEventSystem) {
        ReadMouseDown();
    }
    if (isApplyWithoutDown && !isTouch) {
        ReadMouseDown();
    }
}

void TouchPanel::ReadTouchDown()
{
    const std::vector<Engine::Touch> touches = CurrentInput().Touches();
    for (const Engine::Touch& touch : touches) {
        if (touch.phase != Engine::TouchPhase::Began) {
            continue;
        }
        // The blocker test matters just when both flags are off; with the event system in use, the
        // press reached the panel through OnPointerDown.
        if (!(isIgnoreBlockers || isUseEventSystem || !IsOverOtherUi(touch.fingerId))) {
            continue;
        }
        if (!IsTouchOnRectangle(touch.position)) {
            continue;
        }
        UpdateRectTouch(touch.position, RectTouchState::DOWN);
        fingerId = touch.fingerId;
        isTouch = true;
        OnTouchAccepted();
    }
}

void TouchPanel::ReadMouseDown()
{
    const Engine::Input& input = CurrentInput();
    if (!input.MouseButtonDown()) {
        return;
    }
    // The same blocker rule as for touches, asked with the mouse's pointer id.
    if (!isIgnoreBlockers && !isUseEventSystem && IsOverOtherUi(Engine::EventSystem::MOUSE_POINTER)) {
        return;
    }
    if (!IsTouchOnRectangle(input.MousePosition())) {
        return;
    }
    UpdateRectTouch(input.MousePosition(), RectTouchState::DOWN);
    isTouch = true;
    OnTouchAccepted();
}

bool TouchPanel::IsTouchOnRectangle(Engine::Vector2 _touchPos) const
{
    return touchRectTransform->WorldRect().Contains(ToCanvas(_touchPos));
}

bool TouchPanel::IsOverOtherUi(int _pointerId) const
{
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    // Without an event system nothing counts as a blocker.
    return events != nullptr && events->IsPointerOverObject(_pointerId);
}

void TouchPanel::UpdateRectTouch(Engine::Vector2 _touchPos, RectTouchState _touchState)
{
    // Read before the setters below overwrite the record; the deltas are measured from these.
    const Engine::Vector2 previousPosition = rectTouch.Position();
    const Engine::Vector2 previousAxis = rectTouch.AxisPosition();
    const float previousDistance = rectTouch.DistanceFromPivot();

    const Engine::Vector2 local = touchRectTransform->CanvasToLocal(ToCanvas(_touchPos));
    const Engine::Vector2 size = touchRectTransform->Frame().size;
    rectTouch.SetTouchState(_touchState);
    rectTouch.SetScreenPosition(_touchPos);
    rectTouch.SetPosition(local);
    // Local x 50 on a panel 200 wide gives 0.25; a side of zero length gives 0 instead of a
    // division by zero.
    rectTouch.SetAxisPosition({size.x != 0.0f ? local.x / size.x : 0.0f, size.y != 0.0f ? local.y / size.y : 0.0f});
    rectTouch.SetAngle(UnsignedAngle({0.0f, 1.0f}, local));
    rectTouch.SetDistanceFromPivot(Length(local));

    // The record still holds the end of the previous gesture, so differences taken here would
    // measure the jump between two gestures.
    if (_touchState == RectTouchState::DOWN) {
        rectTouch.SetDeltaPosition({});
        rectTouch.SetDeltaAxisPosition({});
        rectTouch.SetDeltaDistanceFromPivot(0.0f);
        rectTouch.SetDeltaAngle(0.0f);
        rectTouch.SetSpeed(0.0f);
        return;
    }
    const Engine::Vector2 delta = local - previousPosition;
    rectTouch.SetDeltaPosition(delta);
    rectTouch.SetDeltaAxisPosition(rectTouch.AxisPosition() - previousAxis);
    rectTouch.SetDeltaDistanceFromPivot(rectTouch.DistanceFromPivot() - previousDistance);
    rectTouch.SetDeltaAngle(SignedAngle(previousPosition, local));
    const float frameTime = Engine::Time::Delta();
    // Moving 30 units in a 0.02 s frame gives a speed of 1500.
    rectTouch.SetSpeed(frameTime > 0.0f ? Length(delta) / frameTime : 0.0f);
}

void TouchPanel::OnTouchAccepted()
{
    if (rectTouch.TouchState() == RectTouchState::DOWN) {
        touchDownPos = rectTouch.Position();
        // Each press starts as a possible click, with movement held back until it exceeds
        // clickSensitivity.
        isFreezeMove = true;
        touchEvent.Invoke(rectTouch);
        return;
    }
    // Runs for UP too, so a jump seen first at release also rules out the click. With a
    // sensitivity of 10, a distance of 10 is still a click and 11 is not; moving back afterwards
    // does not restore it.
    if (isFreezeMove && Length(rectTouch.Position() - touchDownPos) > static_cast<float>(clickSensitivity)) {
        isFreezeMove = false;
    }
    if (rectTouch.TouchState() == RectTouchState::MOVE_OR_STATIONARY) {
        // rectTouch is updated even while moves are held back, so the first MOVE reported carries
        // the delta from the preceding update, not the whole way from the press.
        if (!isFreezeMove) {
            touchEvent.Invoke(rectTouch);
        }
        return;
    }
    touchEvent.Invoke(rectTouch);
    // A click comes after its UP report, with the same record.
    if (isFreezeMove) {
        touchClickEvent.Invoke(rectTouch);
    }
}

const Engine::Input& TouchPanel::CurrentInput() const { return Engine::Runtime::Current().GetInput(); }

Engine::Vector2 TouchPanel::ToCanvas(Engine::Vector2 _screenPos) const
{
    // With no canvas found, screen pixels serve as canvas units.
    return canvas != nullptr ? canvas->ScreenToCanvas(_screenPos) : _screenPos;
}

} // namespace Groundwork::Components
