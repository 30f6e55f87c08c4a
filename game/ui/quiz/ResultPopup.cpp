// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/quiz/ResultPopup.h"

#include "engine/core/SceneObject.h"
#include "game/ResLocaleKeys.h"
#include "game/data/StatsData.h"
#include "game/data/UserSocialAnswer.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/screens/ModeDependencies.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/ui/scores/ResultFactsUIE.h"

#include <stdexcept>
#include <string>

namespace Numora::UIControllers::Quiz {

using Managers::GameInfo;
using Managers::PlayGamesManager;

namespace {

PlayGamesManager& PlayGames()
{
    return PlayGamesManager::Instance();
}

} // namespace

ResultPopup::ResultPopup()
    : ModeResultPopup({AnalyticsEvents::QZ_RS_B_RESTART, AnalyticsEvents::QZ_RS_B_END, AnalyticsEvents::QZ_RS_B_SYS_BACK})
{
}

void ResultPopup::Show(int _segmentId, Data::StatsData& _statsData)
{
    const int scores = _statsData.Scores();
    Open(_statsData);
    bool hasRevive = false;
    if (scores > 0) {
        // A run at another pace goes to no board: nothing to sign in for.
        if (Pace() == Data::Pace::NORMAL && !PlayGames().IsAuthenticated() &&
            GameInfo::SocialAnswer() != Data::UserSocialAnswer::NO) {
            PlayGames().LogIn();
        }
        hasRevive = GameInfo::IsReviveAvailable();
    }
    Managers::AnalyticsParams params;
    params.Set("HasRevive", hasRevive ? "True" : "False");
    params.Set("Level", static_cast<std::int32_t>(_segmentId + 1));
    params.Set("Result", static_cast<std::int32_t>(_statsData.BestScores()));
    Deps().analytics.Send(AnalyticsEvents::QZ_RS_SHOW, params);
    reviveBtnObj->SetActive(hasRevive);
    if (UIElements::Scores::ResultFactsUIE* facts = Facts()) {
        facts->ShowFacts(ResLocaleKeys::Result_Level, _segmentId + 1, _statsData.BestScores());
        facts->CloseUp(hasRevive ? 0.0f : REVIVE_ROW);
    }
}

void ResultPopup::OnRevivePressed()
{
    Report(AnalyticsEvents::QZ_RS_B_REVIVE);
    GameInfo::RegisterRevive();
    Close(Result::REVIVE);
}

} // namespace Numora::UIControllers::Quiz
