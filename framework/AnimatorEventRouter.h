// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/StateMachineBehaviour.h"

namespace Groundwork {

// The base of behaviours that sit on an animator state and tell the component that owns
// the animator when that state is entered. Each subclass forwards OnStateEnter to a
// listener its owner sets at run time.
class AnimatorEventRouter : public Engine::StateMachineBehaviour {};

} // namespace Groundwork
