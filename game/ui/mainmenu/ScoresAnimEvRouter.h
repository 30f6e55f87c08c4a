// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/AnimatorEventRouter.h"

#include <functional>

namespace Numora::UIControllers::MainMenu {

// Sits on the carousel state in which the shown entry is hidden; tells the carousel to
// move on each time that state is entered.
class ScoresAnimEvRouter final : public Groundwork::AnimatorEventRouter {
public:
    std::function<void()> HideStateAction;

    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override
    {
        if (HideStateAction) {
            HideStateAction();
        }
    }
};

} // namespace Numora::UIControllers::MainMenu
