// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/ModeResultPopup.h"

#include "game/screens/ModeDependencies.h"
#include "game/ui/scores/ResultCommit.h"
#include "game/ui/scores/ResultFactsUIE.h"
#include "game/ui/scores/ScoresUIE.h"

#include <stdexcept>

namespace Numora::UIElements {

void ResultPopupBase::OnRaycastBlockPressed()
{
    // Only the buttons and the back key leave a result popup.
}

void ResultPopupBase::Open(Data::StatsData& _statsData)
{
    Show();
    Scores::CommitResult(*scoresUIE, _statsData, pace, Deps().records);
    if (Scores::ResultFactsUIE* facts = Facts()) {
        facts->ShowPaceNote(pace);
    }
}

void ResultPopupBase::Report(const char* _event) const { Deps().analytics.Send(_event); }

const ModeDependencies& ResultPopupBase::Deps() const
{
    if (dependencies == nullptr) {
        throw std::logic_error("A result popup was built without its mode's dependencies");
    }
    return *dependencies;
}

} // namespace Numora::UIElements
