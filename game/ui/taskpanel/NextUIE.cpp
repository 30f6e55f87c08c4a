#include "game/ui/taskpanel/NextUIE.h"

#include "engine/core/SceneObject.h"

#include <stdexcept>

namespace Numora::UIElements::TaskPanel {

void NextUIE::ResetState()
{
    isShow = false;
    BtnAnimator().Rebind();
}

void NextUIE::Show() { SetIsShow(true); }

void NextUIE::Hide() { SetIsShow(false); }

void NextUIE::OnBtnPressed()
{
    if (!isShow) {
        return;
    }
    SetIsShow(false);
    nextEvent.Invoke();
}

void NextUIE::SetIsShow(bool _isShow)
{
    isShow = _isShow;
    BtnAnimator().SetBool(BOOL_IsShow, _isShow);
}

Engine::Animator& NextUIE::BtnAnimator() const
{
    if (btnAnimator == nullptr) {
        throw std::logic_error("NextUIE '" + Object().Path() + "' needs its animator set in the scene");
    }
    return *btnAnimator;
}

Engine::AnimatorController NextUIE::BuildController(const std::string& _buttonPath)
{
    using Engine::AnimatedProperty;
    Engine::AnimationClip hidden(STATE_HIDDEN);
    hidden.Set(_buttonPath, AnimatedProperty::Active, Engine::AnimationValue::Of(false));
    hidden.Set(_buttonPath, AnimatedProperty::Alpha, Engine::AnimationValue::Of(0.0f));

    Engine::AnimationClip shown(STATE_SHOWN);
    shown.Set(_buttonPath, AnimatedProperty::Active, Engine::AnimationValue::Of(true));
    shown.Tween(_buttonPath, AnimatedProperty::Alpha, 0.0f, 1.0f, SHOW_DURATION);
    shown.Tween(_buttonPath, AnimatedProperty::Scale, Engine::Vector2{0.85f, 0.85f}, Engine::Vector2{1.0f, 1.0f},
                SHOW_DURATION, Engine::Ease::EaseOutBack);

    Engine::AnimationClip hiding(STATE_HIDING);
    hiding.Set(_buttonPath, AnimatedProperty::Active, Engine::AnimationValue::Of(true));
    hiding.Tween(_buttonPath, AnimatedProperty::Alpha, 1.0f, 0.0f, SHOW_DURATION * 0.7f);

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
