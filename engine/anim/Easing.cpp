// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/Easing.h"

#include <algorithm>

namespace Engine {

float ApplyEase(Ease _ease, float _progress)
{
    const float t = std::clamp(_progress, 0.0f, 1.0f);
    switch (_ease) {
    case Ease::Linear:
        return t;
    case Ease::EaseIn:
        return t * t * t;
    case Ease::EaseOut: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::EaseInOut:
        // The halves meet at t = 0.5: the first gives 4 * 0.125 = 0.5, the second has u = 1 and
        // gives 1 - 0.5 = 0.5.
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        } else {
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
    case Ease::EaseOutBack: {
        // The common overshoot constant: about 10 % past the target.
        constexpr float C1 = 1.70158f;
        constexpr float C3 = C1 + 1.0f;
        // u runs from -1 to 0. At t = 0.5 the result is 1 - 0.338 + 0.425, about 1.088, already
        // past the target.
        const float u = t - 1.0f;
        return 1.0f + C3 * u * u * u + C1 * u * u;
    }
    case Ease::Step:
        return t >= 1.0f ? 1.0f : 0.0f;
    }
    // Reached only by a value that matches no enumerator; it is treated as linear.
    return t;
}

} // namespace Engine
