// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/components/RectTouch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Groundwork::Components {

namespace {
// Vector arithmetic behind the angles and distances of touch reports; both angle functions return
// 0 for a zero-length vector before going further.
constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;
}

float Length(Engine::Vector2 _vector) { return std::hypot(_vector.x, _vector.y); }

float UnsignedAngle(Engine::Vector2 _from, Engine::Vector2 _to)
{
    const float lengths = Length(_from) * Length(_to);
    if (lengths <= 0.0f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = std::clamp((_from.x * _to.x + _from.y * _to.y) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * DEGREES;
}

float SignedAngle(Engine::Vector2 _from, Engine::Vector2 _to)
{
    if (Length(_from) <= 0.0f || Length(_to) <= 0.0f) {
        return 0.0f;
    }
    const float cross = _from.x * _to.y - _from.y * _to.x;
    const float dot = _from.x * _to.x + _from.y * _to.y;
    // atan2 needs no normalising: from (1, 0) to (0, 1) cross is 1 and dot 0, giving +90.
    return std::atan2(cross, dot) * DEGREES;
}

} // namespace Groundwork::Components
