// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimatorStateInfo.h"

namespace Engine {

class Animator;

// A behaviour attached to a state of an animator controller. Each Animator owns its own
// instances (a controller is a recipe), so a behaviour may keep per-animator state.
//
// OnStateEnter is called when the animator enters the state that carries the behaviour:
// on the frame the transition into it starts (or, for the default state, on the first
// frame the animator runs after being enabled or rebound). It is never called from inside
// SetTrigger/SetBool/SetInteger: entries always come on a later frame than the change
// that causes them. It runs during the animator's late-frame step.
class StateMachineBehaviour {
public:
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = delete;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = delete;
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& /*_animator*/, const AnimatorStateInfo& /*_stateInfo*/,
                              int /*_layerIndex*/)
    {
    }
};

} // namespace Engine
