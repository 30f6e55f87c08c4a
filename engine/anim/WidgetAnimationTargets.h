// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimationTarget.h"

namespace Engine {

// The widgets' side of ResolveAnimationTarget: alpha on a canvas group (else the
// graphic's colour alpha), scale and offset on the rectangle, colour on the graphic.
// Returns null when the object has no widget carrying the property.
std::unique_ptr<AnimationTarget> ResolveWidgetTarget(SceneObject& _object, AnimatedProperty _property);

} // namespace Engine
