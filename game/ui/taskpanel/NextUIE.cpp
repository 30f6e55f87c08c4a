// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/NextUIE.h"

#include "game/ui/taskpanel/ShowHideAnimator.h"

#include "engine/core/SceneObject.h"

#include <stdexcept>

namespace Numora::UIElements::TaskPanel {

void NextUIE::ResetState()
{
    isShow = false;
    btnAnimator->Rebind();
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
    btnAnimator->SetBool(BOOL_IsShow, _isShow);
}

Engine::AnimatorController NextUIE::BuildController(const std::string& _buttonPath)
{
    return ShowHideAnimator::Build(_buttonPath, [&](Engine::AnimationClip& _shown, Engine::AnimationClip&) {
        // The button pops a little as it comes.
        _shown.Tween(_buttonPath, Engine::AnimatedProperty::Scale, Engine::Vector2{0.85f, 0.85f},
                     Engine::Vector2{1.0f, 1.0f}, SHOW_DURATION, Engine::Ease::EaseOutBack);
    });
}

} // namespace Numora::UIElements::TaskPanel
