// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/ModeController.h"

namespace Numora {

void ModeController::NoteMove()
{
    if (!isFirstTaskDone) {
        isFirstTaskDone = true;
        Send(AnalyticsEvents::FIRST_MOVE_SUFFIX);
    }
}

void ModeController::SendSilentBackIfNoMove() const
{
    if (!isFirstTaskDone) {
        Send(AnalyticsEvents::SILENT_BACK_SUFFIX);
    }
}

} // namespace Numora
