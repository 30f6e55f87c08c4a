// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/PopupHideEvRouter.h"

namespace Numora {

void PopupHideEvRouter::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int)
{
    if (hideAction) {
        // A copy: the popup may set a new listener while it handles this one.
        HideListener action = hideAction;
        action();
    }
}

} // namespace Numora
