// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/ShowHideAnimator.h"

namespace Numora::UIElements::TaskPanel {

Engine::AnimatorController ShowHideAnimator::Build(const std::string& _path, const Motion& _motion)
{
    using Engine::AnimatedProperty;
    using Engine::AnimationValue;
    Engine::AnimationClip hidden(STATE_HIDDEN);
    hidden.Set(_path, AnimatedProperty::Active, AnimationValue::Of(false));
    hidden.Set(_path, AnimatedProperty::Alpha, AnimationValue::Of(0.0f));

    Engine::AnimationClip shown(STATE_SHOWN);
    shown.Set(_path, AnimatedProperty::Active, AnimationValue::Of(true));
    shown.Tween(_path, AnimatedProperty::Alpha, 0.0f, 1.0f, SHOW_DURATION);

    Engine::AnimationClip hiding(STATE_HIDING);
    hiding.Set(_path, AnimatedProperty::Active, AnimationValue::Of(true));
    hiding.Tween(_path, AnimatedProperty::Alpha, 1.0f, 0.0f, HIDE_DURATION);
    _motion(shown, hiding);

    Engine::AnimatorController controller;
    controller.AddBool("IsShow");
    controller.AddState(STATE_HIDDEN, std::move(hidden));
    controller.AddState(STATE_SHOWN, std::move(shown));
    controller.AddState(STATE_HIDING, std::move(hiding));
    controller.SetDefaultState(STATE_HIDDEN);
    controller.AddTransition(STATE_HIDDEN, STATE_SHOWN).If("IsShow");
    controller.AddTransition(STATE_HIDING, STATE_SHOWN).If("IsShow");
    controller.AddTransition(STATE_SHOWN, STATE_HIDING).IfNot("IsShow");
    controller.AddTransition(STATE_HIDING, STATE_HIDDEN).ExitTime(1.0f);
    controller.Validate();
    return controller;
}

} // namespace Numora::UIElements::TaskPanel
