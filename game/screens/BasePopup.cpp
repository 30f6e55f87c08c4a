// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/BasePopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AccessibleView.h"
#include "game/screens/PopupHideEvRouter.h"

#include <stdexcept>

namespace Numora {

void BasePopup::Show()
{
    // Shown again before the hiding animation ended: play the opening anew, or the
    // hidden state would still switch the popup off behind the caller's back.
    const bool wasHiding = IsDeactivating() && Object().IsActiveInHierarchy();
    // A screen reader tells a popup from the screen under it, named by its first text.
    if (Object().GetComponent<Engine::AccessibleInfo>() == nullptr) {
        Object().AddComponent<Engine::AccessibleInfo>(Engine::AccessibleRole::Dialog);
    }
    SetActive(true);
    if (!popupAnimator.IsSet()) {
        auto* own = Object().GetComponent<Engine::Animator>();
        if (own == nullptr) {
            throw std::logic_error("Popup '" + Object().Path() +
                                   "' needs an animator, set in the scene or on its own object");
        }
        popupAnimator.Set(own);
    }
    auto* router = popupAnimator->GetBehaviour<PopupHideEvRouter>();
    if (router == nullptr) {
        throw std::logic_error("The animator of popup '" + Object().Path() +
                               "' needs a PopupHideEvRouter on its hidden state");
    }
    router->SetHideListener([this] { OnStateHide(); });
    if (wasHiding) {
        popupAnimator->Rebind();
    }
    SetTakesInput(true);
}

void BasePopup::Hide()
{
    if (!popupAnimator.IsSet()) {
        throw std::logic_error("Popup '" + Object().Path() + "' is hidden before it was ever shown");
    }
    SetDeactivating(true);
    // Closing: a second tap on the button that closed it, or on another one, must not act.
    SetTakesInput(false);
    popupAnimator->SetTrigger(TRIGGER_HIDE);
}

void BasePopup::OnStateHide() { SetActive(false); }

} // namespace Numora
