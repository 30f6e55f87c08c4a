// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimationValue.h"

namespace Engine {

// A role a component can take so that clips can move its properties directly. The
// animator looks for it on the target object before the built-in widget bindings, so a
// component of any kind (a game component, a test probe) can be animated.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual bool Animates(AnimatedProperty _property) const = 0;
    virtual AnimationValue GetAnimated(AnimatedProperty _property) const = 0;
    virtual void SetAnimated(AnimatedProperty _property, const AnimationValue& _value) = 0;
};

} // namespace Engine
