// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ResLocaleKeys.h"
#include "game/ui/scores/ResultFactsUIE.h"
#include "game/ui/marathon/ResultPopup.h"

#include "game/data/StatsData.h"
#include "game/managers/AnalyticsManager.h"
#include "game/ui/scores/ResultCommit.h"
#include "game/ui/scores/ScoresUIE.h"

#include <stdexcept>

namespace Numora::UIControllers::Marathon {

using Managers::AnalyticsManager;

void ResultPopup::OnRaycastBlockPressed()
{
    // Only the buttons and the back key leave this popup.
}

void ResultPopup::Show() { BasePopup::Show(); }

void ResultPopup::Hide() { BasePopup::Hide(); }

void ResultPopup::Show(Data::StatsData& _statsData)
{
    Show();
    UIElements::Scores::CommitResult(*scoresUIE, _statsData);
    if (factsUIE.IsSet()) {
        factsUIE->ShowFacts(ResLocaleKeys::Result_Tasks, tasksDone, _statsData.BestScores());
    }
    auto& params = AnalyticsManager::EmptyDictionary();
    params.Set("Result", _statsData.BestScores());
    AnalyticsManager::SendEvent("MRTHN_RS_Show", params);
}

void ResultPopup::OnRestartPressed()
{
    AnalyticsManager::SendEvent("MRTHN_RS_B_Restart");
    Hide(Result::RESTART);
}

void ResultPopup::OnEndPressed()
{
    AnalyticsManager::SendEvent("MRTHN_RS_B_End");
    Hide(Result::END);
}

void ResultPopup::OnBackPressed()
{
    // Already closing with a choice: the back press is spent on the popup, it chooses nothing.
    if (!TakesInput()) {
        return;
    }
    AnalyticsManager::SendEvent("MRTHN_RS_B_SysBack");
    Hide(Result::END);
}

void ResultPopup::Hide(Result _result)
{
    Hide();
    resultEvent.Invoke(_result);
}

} // namespace Numora::UIControllers::Marathon
