// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/AnimatorEventRouter.h"

#include <functional>

namespace Numora {

// Sits on a popup animator's hidden state and tells the popup that its hiding animation
// has played. The popup sets the listener each time it is shown.
class PopupHideEvRouter : public Groundwork::AnimatorEventRouter {
public:
    using HideListener = std::function<void()>;

    // Replaces the listener; an empty one silences the router.
    void SetHideListener(HideListener _hideAction) { hideAction = std::move(_hideAction); }

    void OnStateEnter(Engine::Animator& _animator, const Engine::AnimatorStateInfo& _stateInfo,
                      int _layerIndex) override;

private:
    HideListener hideAction;
};

} // namespace Numora
