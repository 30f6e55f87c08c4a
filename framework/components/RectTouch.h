// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Vector2.h"
#include "framework/SimpleEvent.h"

#include <cstdint>

namespace Groundwork::Components {

// Which step of a gesture a report is.
enum class RectTouchState : std::int32_t {
    DOWN = 0,
    MOVE_OR_STATIONARY = 1,
    UP = 2,
};

// One report about the pointer a TouchPanel tracks. Positions are in the panel's own
// units relative to its pivot, except ScreenPosition (screen pixels, lower-left origin).
// On DOWN every delta and the speed are zero. Angles are in degrees; an angle with a
// zero-length vector on either side is 0.
class RectTouch {
public:
    RectTouchState TouchState() const { return touchState; }
    Engine::Vector2 ScreenPosition() const { return screenPosition; }
    Engine::Vector2 Position() const { return position; }
    // Position minus the previous report's.
    Engine::Vector2 DeltaPosition() const { return deltaPosition; }
    // Position divided by the panel's width and height.
    Engine::Vector2 AxisPosition() const { return axisPosition; }
    Engine::Vector2 DeltaAxisPosition() const { return deltaAxisPosition; }
    // Unsigned, 0..180, from straight up (0, 1) to Position.
    float Angle() const { return angle; }
    // Signed, -180..180, from the previous Position to this one; counter-clockwise is positive.
    float DeltaAngle() const { return deltaAngle; }
    float DistanceFromPivot() const { return distanceFromPivot; }
    float DeltaDistanceFromPivot() const { return deltaDistanceFromPivot; }
    // Length of DeltaPosition per second of the frame's (scaled) time; 0 when the frame
    // took no time.
    float Speed() const { return speed; }

    void SetTouchState(RectTouchState _touchState) { touchState = _touchState; }
    void SetScreenPosition(Engine::Vector2 _value) { screenPosition = _value; }
    void SetPosition(Engine::Vector2 _value) { position = _value; }
    void SetDeltaPosition(Engine::Vector2 _value) { deltaPosition = _value; }
    void SetAxisPosition(Engine::Vector2 _value) { axisPosition = _value; }
    void SetDeltaAxisPosition(Engine::Vector2 _value) { deltaAxisPosition = _value; }
    void SetAngle(float _value) { angle = _value; }
    void SetDeltaAngle(float _value) { deltaAngle = _value; }
    void SetDistanceFromPivot(float _value) { distanceFromPivot = _value; }
    void SetDeltaDistanceFromPivot(float _value) { deltaDistanceFromPivot = _value; }
    void SetSpeed(float _value) { speed = _value; }

private:
    RectTouchState touchState = RectTouchState::DOWN;
    Engine::Vector2 screenPosition;
    Engine::Vector2 position;
    Engine::Vector2 deltaPosition;
    Engine::Vector2 axisPosition;
    Engine::Vector2 deltaAxisPosition;
    float angle = 0.0f;
    float deltaAngle = 0.0f;
    float distanceFromPivot = 0.0f;
    float deltaDistanceFromPivot = 0.0f;
    float speed = 0.0f;
};

// Listeners receive a copy of the report.
class RectTouchEvent : public TypedEvent<RectTouch> {};

// Unsigned angle in degrees (0..180) between two vectors; 0 if either has no length.
float UnsignedAngle(Engine::Vector2 _from, Engine::Vector2 _to);
// Signed angle in degrees (-180..180) from _from to _to, counter-clockwise positive; 0 if
// either has no length.
float SignedAngle(Engine::Vector2 _from, Engine::Vector2 _to);
float Length(Engine::Vector2 _vector);

} // namespace Groundwork::Components
