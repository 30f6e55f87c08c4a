// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "game/ui/taskpanel/ShowHideAnimator.h"
#include "engine/anim/Animator.h"
#include "framework/SimpleEvent.h"
#include "game/screens/UIElement.h"

#include <string>

namespace Numora::UIElements::TaskPanel {

// The Next button of the task panel, shown after a failure. Its animator has a boolean
// "IsShow"; the button only reacts while shown, and a press hides it and raises
// GetNextEvent() once.
class NextUIE : public UIElement {
public:
    static constexpr int BOOL_IsShow = Engine::Animator::StringToHash("IsShow");
    static constexpr const char* STATE_HIDDEN = ShowHideAnimator::STATE_HIDDEN;
    static constexpr const char* STATE_SHOWN = ShowHideAnimator::STATE_SHOWN;
    static constexpr const char* STATE_HIDING = ShowHideAnimator::STATE_HIDING;
    static constexpr float SHOW_DURATION = ShowHideAnimator::SHOW_DURATION;

    // Scene configuration.
    void SetBtnAnimator(Engine::Animator* _btnAnimator) { btnAnimator.Set(_btnAnimator); }
    Groundwork::SimpleEvent& GetNextEvent() { return nextEvent; }

    // Hidden at once: the animator returns to its default (hidden) state.
    void ResetState();
    void Show();
    void Hide();
    bool IsShown() const { return isShow; }
    // Bound to the Next button's press.
    void OnBtnPressed();

    // The animator the Next button plays: hidden (the button object at _buttonPath off),
    // popping in when "IsShow" goes true, fading out when it goes false.
    static Engine::AnimatorController BuildController(const std::string& _buttonPath);

private:
    void SetIsShow(bool _isShow);

    Engine::SceneRef<Engine::Animator> btnAnimator{*this, "its button animator"};
    Groundwork::SimpleEvent nextEvent;
    bool isShow = false;
};

} // namespace Numora::UIElements::TaskPanel
