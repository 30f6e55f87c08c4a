// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/marathon/ResultPopup.h"

#include "game/ResLocaleKeys.h"
#include "game/data/StatsData.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/screens/ModeDependencies.h"
#include "game/ui/scores/ResultFactsUIE.h"

namespace Numora::UIControllers::Marathon {


ResultPopup::ResultPopup()
    : ModeResultPopup(
          {AnalyticsEvents::MRTHN_RS_B_RESTART, AnalyticsEvents::MRTHN_RS_B_END, AnalyticsEvents::MRTHN_RS_B_SYS_BACK})
{
}

void ResultPopup::Show(Data::StatsData& _statsData)
{
    Open(_statsData);
    if (UIElements::Scores::ResultFactsUIE* facts = Facts()) {
        facts->ShowFacts(ResLocaleKeys::Result_Tasks, tasksDone, _statsData.BestScores());
    }
    Managers::AnalyticsParams params;
    params.Set("Result", _statsData.BestScores());
    Deps().analytics.Send(AnalyticsEvents::MRTHN_RS_SHOW, params);
}

} // namespace Numora::UIControllers::Marathon
