// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimationValue.h"
#include "engine/anim/Easing.h"

#include <vector>

namespace Engine {

// Values at key times; between two keys the value moves with the ease of the later key.
// Before the first key the curve holds the first value, after the last key the last.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        AnimationValue value;
        Ease ease = Ease::Linear; // how the value travels from the previous key to this one
    };

    // Keys must come in time order; a key earlier than the last one throws.
    AnimationCurve& AddKey(float _time, AnimationValue _value, Ease _ease = Ease::Linear);

    AnimationValue Evaluate(float _time) const;
    // Time of the last key (0 for an empty curve).
    float Duration() const;
    bool IsEmpty() const { return keys.empty(); }
    const std::vector<Key>& Keys() const { return keys; }

private:
    std::vector<Key> keys;
};

} // namespace Engine
