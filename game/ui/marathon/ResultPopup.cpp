#include "game/ResLocaleKeys.h"
#include "game/sound/SoundCues.h"
#include "game/ui/scores/ResultFactsUIE.h"
#include "game/ui/marathon/ResultPopup.h"

#include "game/data/StatsData.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/ui/scores/ScoresUIE.h"

#include <stdexcept>

namespace Numora::UIControllers::Marathon {

using Managers::AnalyticsManager;
using Managers::GameInfo;
using Managers::PlayGamesManager;

void ResultPopup::OnRaycastBlockPressed()
{
    // Only the buttons and the back key leave this popup.
}

void ResultPopup::Show() { BasePopup::Show(); }

void ResultPopup::Hide() { BasePopup::Hide(); }

void ResultPopup::Show(Data::StatsData& _statsData)
{
    Show();
    Sound::SoundCues::Play(Sound::SoundCues::RESULT);
    // Before the best-score check, so that the tip marks a run that beat the old best.
    scoresUIE->SetStatsData(_statsData);
    GameInfo::CheckBestScores(_statsData);
    if (factsUIE.IsSet()) {
        factsUIE->ShowFacts(ResLocaleKeys::Result_Tasks, tasksDone, _statsData.BestScores());
    }
    PlayGamesManager::Instance()->RegisterStatsIfAuth(_statsData);
    // The best shown now must outlive a crash before the next pause.
    GameInfo::Save();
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
