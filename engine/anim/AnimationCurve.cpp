// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/AnimationCurve.h"

#include <stdexcept>
#include <string>

namespace Engine {

// Stores keys in time order and samples a value between them. Evaluate and Duration rely on the
// order that AddKey enforces, so they need no sorting.
AnimationCurve& AnimationCurve::AddKey(float _time, AnimationValue _value, Ease _ease)
{
    // Equal times are allowed and make a jump: with keys at 0, 1 and 1, sampling at 1 returns the
    // last one.
    if (_time < 0.0f || (!keys.empty() && _time < keys.back().time)) {
        throw std::invalid_argument("Animation keys must come in time order from 0; got " + std::to_string(_time) +
                                    " after " + std::to_string(keys.empty() ? 0.0f : keys.back().time));
    }
    keys.push_back({_time, _value, _ease});
    return *this;
}

AnimationValue AnimationCurve::Evaluate(float _time) const
{
    if (keys.empty()) {
        return {};
    }
    if (_time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& to = keys[i];
        if (_time < to.time) {
            const Key& from = keys[i - 1];
            const float span = to.time - from.time;
            // With keys at 1 and 3, time 1.5 gives 0.5 / 2 = 0.25 before easing.
            const float progress = span > 0.0f ? (_time - from.time) / span : 1.0f;
            return AnimationValue::Lerp(from.value, to.value, ApplyEase(to.ease, progress));
        }
    }
    return keys.back().value;
}

float AnimationCurve::Duration() const { return keys.empty() ? 0.0f : keys.back().time; }

} // namespace Engine
