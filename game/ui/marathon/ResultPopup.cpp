// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/marathon/ResultPopup.h"

#include "game/ResLocaleKeys.h"
#include "game/data/StatsData.h"
#include "game/managers/AnalyticsManager.h"
#include "game/ui/scores/ResultFactsUIE.h"

namespace Numora::UIControllers::Marathon {

using Managers::AnalyticsManager;

ResultPopup::ResultPopup() : ModeResultPopup({"MRTHN_RS_B_Restart", "MRTHN_RS_B_End", "MRTHN_RS_B_SysBack"}) {}

void ResultPopup::Show(Data::StatsData& _statsData)
{
    Open(_statsData);
    if (UIElements::Scores::ResultFactsUIE* facts = Facts()) {
        facts->ShowFacts(ResLocaleKeys::Result_Tasks, tasksDone, _statsData.BestScores());
    }
    auto& params = AnalyticsManager::EmptyDictionary();
    params.Set("Result", _statsData.BestScores());
    AnalyticsManager::SendEvent("MRTHN_RS_Show", params);
}

} // namespace Numora::UIControllers::Marathon
