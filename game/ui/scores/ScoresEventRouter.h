// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/AnimatorEventRouter.h"

#include <functional>

namespace Numora::UIElements::Scores {

// Sits on a state of the score counter's animator and tells the counter when that state
// is entered. Silent until a counter sets UpStateAction.
class ScoresEventRouter : public Groundwork::AnimatorEventRouter {
public:
    using Action = std::function<void()>;
    const Action& UpStateAction() const { return upStateAction; }
    void SetUpStateAction(Action _upStateAction) { upStateAction = std::move(_upStateAction); }

    void OnStateEnter(Engine::Animator& _animator, const Engine::AnimatorStateInfo& _stateInfo,
                      int _layerIndex) override;

private:
    Action upStateAction;
};

} // namespace Numora::UIElements::Scores
