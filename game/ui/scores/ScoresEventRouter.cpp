// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/scores/ScoresEventRouter.h"

namespace Numora::UIElements::Scores {

void ScoresEventRouter::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int)
{
    if (upStateAction) {
        upStateAction();
    }
}

} // namespace Numora::UIElements::Scores
