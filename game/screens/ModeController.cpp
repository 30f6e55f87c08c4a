// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/ModeController.h"

namespace Numora {

void ModeController::NoteMove()
{
    if (!isFirstTaskDone) {
        isFirstTaskDone = true;
        Send("_EV_FirstMove");
    }
}

void ModeController::SendSilentBackIfNoMove() const
{
    if (!isFirstTaskDone) {
        Send("_EV_SilentBack");
    }
}

} // namespace Numora
