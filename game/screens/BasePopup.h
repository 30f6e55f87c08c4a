// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/anim/Animator.h"
#include "game/screens/UIController.h"

namespace Numora {

// A popup dialog: shown at once with its opening animation, hidden through the animator
// trigger "Hide", and switched off when the animator reaches the hidden state, whose
// PopupHideEvRouter reports it. While the hiding animation plays the popup is still
// active (callers that test whether a popup is shown rely on that) and IsDeactivating is
// set, so a popup switched off from outside meanwhile stays off. It takes no input then
// (UIController::TakesInput): its buttons, its blocker and the back key do nothing.
//
// The animator is the one set with SetPopupAnimator, else the one on the popup's own
// object, taken at the first Show(). PopupAnimator::Build makes a controller that fits.
class BasePopup : public UIController {
public:
    static constexpr int TRIGGER_HIDE = Engine::Animator::StringToHash("Hide");

    // Scene configuration: the animator that plays this popup's show and hide.
    void SetPopupAnimator(Engine::Animator* _popupAnimator) { popupAnimator.Set(_popupAnimator); }
    Engine::Animator* PopupAnimator() const { return popupAnimator.Find(); }

    // The full-screen blocker behind the dialog was tapped (a tap outside the dialog).
    virtual void OnRaycastBlockPressed() = 0;
    // Active at once and taking input, opening animation from the start. Throws when no
    // animator is found or its controller has no PopupHideEvRouter.
    virtual void Show();
    // Marks the popup deactivating, stops it taking input and starts the hiding animation;
    // it switches off when the animation has played. Throws when the popup has no animator
    // yet.
    virtual void Hide();

protected:
    BasePopup() = default;

private:
    void OnStateHide();

    Engine::SceneRef<Engine::Animator> popupAnimator{*this, "its animator"};
};

} // namespace Numora
