// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ResLocaleKeys.h"
#include "game/ui/scores/ResultFactsUIE.h"
#include "game/ui/quiz/ResultPopup.h"

#include "engine/core/SceneObject.h"
#include "game/data/StatsData.h"
#include "game/data/UserSocialAnswer.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/ui/scores/ResultCommit.h"
#include "game/ui/scores/ScoresUIE.h"

#include <stdexcept>
#include <string>

namespace Numora::UIControllers::Quiz {

using Managers::AnalyticsManager;
using Managers::GameInfo;
using Managers::PlayGamesManager;

namespace {

PlayGamesManager& PlayGames()
{
    PlayGamesManager* manager = PlayGamesManager::Instance();
    if (manager == nullptr) {
        throw std::logic_error("The quiz result popup needs the PlayGamesManager registered");
    }
    return *manager;
}

} // namespace

void ResultPopup::OnRaycastBlockPressed()
{
    // Only the buttons and the back key leave this popup.
}

void ResultPopup::Show() { BasePopup::Show(); }

void ResultPopup::Hide() { BasePopup::Hide(); }

void ResultPopup::Show(int _segmentId, Data::StatsData& _statsData)
{
    Show();
    const int scores = _statsData.Scores();
    UIElements::Scores::CommitResult(*scoresUIE, _statsData);
    bool hasRevive = false;
    if (scores > 0) {
        if (!PlayGames().IsAuthenticated() && GameInfo::SocialAnswer() != Data::UserSocialAnswer::NO) {
            PlayGames().LogIn();
        }
        hasRevive = GameInfo::IsReviveAvailable();
    }
    auto& params = AnalyticsManager::EmptyDictionary();
    params.Set("HasRevive", hasRevive ? "True" : "False");
    params.Set("Level", static_cast<std::int32_t>(_segmentId + 1));
    params.Set("Result", static_cast<std::int32_t>(_statsData.BestScores()));
    AnalyticsManager::SendEvent("QZ_RS_Show", params);
    reviveBtnObj->SetActive(hasRevive);
    if (factsUIE.IsSet()) {
        factsUIE->ShowFacts(ResLocaleKeys::Result_Level, _segmentId + 1, _statsData.BestScores());
        factsUIE->CloseUp(hasRevive ? 0.0f : REVIVE_ROW);
    }
}

void ResultPopup::OnRevivePressed()
{
    AnalyticsManager::SendEvent("QZ_RS_B_Revive");
    Hide(Result::REVIVE);
}

void ResultPopup::OnRestartPressed()
{
    AnalyticsManager::SendEvent("QZ_RS_B_Restart");
    Hide(Result::RESTART);
}

void ResultPopup::OnEndPressed()
{
    AnalyticsManager::SendEvent("QZ_RS_B_End");
    Hide(Result::END);
}

void ResultPopup::OnBackPressed()
{
    // Already closing with a choice: the back press is spent on the popup, it chooses nothing.
    if (!TakesInput()) {
        return;
    }
    AnalyticsManager::SendEvent("QZ_RS_B_SysBack");
    Hide(Result::END);
}

void ResultPopup::Hide(Result _result)
{
    if (_result == Result::REVIVE) {
        GameInfo::RegisterRevive();
    }
    Hide();
    resultEvent.Invoke(_result);
}

} // namespace Numora::UIControllers::Quiz
