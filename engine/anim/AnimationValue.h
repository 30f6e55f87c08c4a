// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Vector2.h"

namespace Engine {

// What a clip can move on an object under its animator.
//   Alpha   x: the object's opacity (its canvas group, else its graphic's colour alpha)
//   Scale   x, y: the object's rectangle scale
//   Offset  x, y: displacement in canvas units from where the object was laid out
//   Color   x, y, z, w: the graphic's colour, r g b a in 0..1
//   Active  x: the object's own active flag (on when x >= 0.5)
enum class AnimatedProperty { Alpha, Scale, Offset, Color, Active };

const char* ToString(AnimatedProperty _property);

// One sampled value of any property; the unused components stay zero.
struct AnimationValue {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static AnimationValue Of(float _value) { return {_value, 0.0f, 0.0f, 0.0f}; }
    static AnimationValue Of(Vector2 _value) { return {_value.x, _value.y, 0.0f, 0.0f}; }
    static AnimationValue Of(bool _value) { return {_value ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f}; }
    static AnimationValue Rgba(float _r, float _g, float _b, float _a) { return {_r, _g, _b, _a}; }

    Vector2 AsVector2() const { return {x, y}; }
    bool AsBool() const { return x >= 0.5f; }

    static AnimationValue Lerp(const AnimationValue& _a, const AnimationValue& _b, float _t)
    {
        return {_a.x + (_b.x - _a.x) * _t, _a.y + (_b.y - _a.y) * _t, _a.z + (_b.z - _a.z) * _t,
                _a.w + (_b.w - _a.w) * _t};
    }
    friend bool operator==(const AnimationValue&, const AnimationValue&) = default;
};

} // namespace Engine
