// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/PopupAnimator.h"

#include "game/screens/PopupHideEvRouter.h"

namespace Numora {

// Builds a controller that runs one way: the default state plays the opening, "Hide" leads to the
// hiding clip, and its end leads to a state no transition leaves. Both clips last _duration, and
// the blend into hiding takes a quarter of it, 0.05 for the default 0.2.
Engine::AnimatorController PopupAnimator::Build(const std::string& _dialogPath, float _duration)
{
    using Engine::AnimatedProperty;
    const Engine::Vector2 small{HIDDEN_SCALE, HIDDEN_SCALE};
    const Engine::Vector2 full{1.0f, 1.0f};

    Engine::AnimationClip show(STATE_SHOWN);
    show.Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, _duration);
    show.Tween(_dialogPath, AnimatedProperty::Scale, small, full, _duration);

    Engine::AnimationClip hide(STATE_HIDING);
    // Starts from the values the opening ends on, so hiding a fully open popup makes no jump.
    hide.Tween("", AnimatedProperty::Alpha, 1.0f, 0.0f, _duration);
    hide.Tween(_dialogPath, AnimatedProperty::Scale, full, small, _duration);

    Engine::AnimatorController controller;
    controller.AddTrigger("Hide");
    controller.AddState(STATE_SHOWN, std::move(show));
    controller.AddState(STATE_HIDING, std::move(hide));
    controller.AddState(STATE_HIDDEN).AddBehaviour<PopupHideEvRouter>();
    controller.SetDefaultState(STATE_SHOWN);
    // A hide that interrupts the opening blends from where the opening got to.
    controller.AddTransition(STATE_SHOWN, STATE_HIDING).If("Hide").Duration(_duration * 0.25f);
    // Needs no trigger: the exit time of 1.0 holds the router's report back until the hiding clip
    // has played through.
    controller.AddTransition(STATE_HIDING, STATE_HIDDEN).ExitTime(1.0f);
    controller.Validate();
    return controller;
}

} // namespace Numora
