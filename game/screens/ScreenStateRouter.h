// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/AnimatorEventRouter.h"
#include "game/screens/GameScreenState.h"

#include <functional>

namespace Numora::Screens {

// Sits on one state of the game screen's animator and reports its entry.
class ScreenStateRouter final : public Groundwork::AnimatorEventRouter {
public:
    // The value has to match the animator state the router sits on, since OnStateEnter reports it
    // without looking at the animator.
    explicit ScreenStateRouter(GameScreenState _screenState) : screenState(_screenState) {}

    // Replaces the earlier listener, so setting it again on every Show() still gives one call per
    // entry.
    void SetListener(std::function<void(GameScreenState)> _stateEnterAction)
    {
        stateEnterAction = std::move(_stateEnterAction);
    }
    GameScreenState ScreenState() const { return screenState; }

    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override
    {
        // Calling an empty std::function would throw, so an entry without a listener passes
        // silently.
        if (stateEnterAction) {
            stateEnterAction(screenState);
        }
    }

private:
    GameScreenState screenState;
    std::function<void(GameScreenState)> stateEnterAction;
};

} // namespace Numora::Screens
