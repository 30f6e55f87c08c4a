// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/ModeResultPopup.h"

#include "game/managers/AnalyticsManager.h"
#include "game/ui/scores/ResultCommit.h"
#include "game/ui/scores/ResultFactsUIE.h"
#include "game/ui/scores/ScoresUIE.h"

namespace Numora::UIElements {

void ResultPopupBase::OnRaycastBlockPressed()
{
    // Only the buttons and the back key leave a result popup.
}

void ResultPopupBase::Open(Data::StatsData& _statsData)
{
    Show();
    Scores::CommitResult(*scoresUIE, _statsData, pace);
    if (Scores::ResultFactsUIE* facts = Facts()) {
        facts->ShowPaceNote(pace);
    }
}

void ResultPopupBase::Report(const char* _event) { Managers::AnalyticsManager::SendEvent(_event); }

} // namespace Numora::UIElements
