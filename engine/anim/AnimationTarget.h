// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimationValue.h"

#include <memory>

namespace Engine {

class SceneObject;

// One animated property of one object, resolved once when an animator first drives it.
class AnimationTarget {
public:
    virtual ~AnimationTarget() = default;
    virtual AnimationValue Get() const = 0;
    virtual void Set(const AnimationValue& _value) = 0;
};

// Finds what carries _property on _object: its active flag; a component implementing
// IAnimatable that animates the property; else the widgets (canvas group or graphic for
// alpha, rectangle for scale and offset, graphic for colour). Throws when nothing on the
// object can carry the property: a clip that names it is a scene error.
std::unique_ptr<AnimationTarget> ResolveAnimationTarget(SceneObject& _object, AnimatedProperty _property);

} // namespace Engine
