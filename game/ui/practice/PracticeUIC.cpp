// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/practice/PracticeUIC.h"

#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/data/StatsData.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/ui/practice/SettingsUIE.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

#include <stdexcept>

namespace Numora::UIControllers::Practice {

using Managers::AnalyticsManager;
using Managers::GameInfo;
using Managers::PlayGamesManager;

int PracticeUIC::Scores() const
{
    return practiceData->Scores() != 0 ? practiceData->Scores() : practiceAntiData->Scores();
}

void PracticeUIC::SetScores(int _value)
{
    if (_value < 0) {
        practiceData->SetScores(0);
        practiceAntiData->SetScores(_value);
    } else {
        practiceData->SetScores(_value);
        practiceAntiData->SetScores(0);
    }
    scoresUIE->SetStatsData(_value < 0 ? *practiceAntiData : *practiceData);
}

void PracticeUIC::PrepareGame()
{
    SetDefaults();
    PrepareNextTask();
}

void PracticeUIC::StartGame()
{
    GameInfo::RegisterStartGame();
    taskPanel->StartTask();
}

void PracticeUIC::BackEvent(bool _isSystem)
{
    AnalyticsManager::SendEvent(_isSystem ? "PRCTC_B_SysBack" : "PRCTC_B_Back");
    EndGame();
}

void PracticeUIC::OnTaskResultEvent(bool _result, float /*_remainingTime*/)
{
    if (!isFirstTaskDone) {
        isFirstTaskDone = true;
        AnalyticsManager::SendEvent("PRCTC_EV_FirstMove");
    }
    // Practice has no clock: the points depend on the settings alone.
    const int points = GameInfo::CalculateScores(config->LevelConfig().ExpressionsCount(), settingsUIE->TierId());
    const int change = _result ? points : -points;
    SetScores(Scores() + change);
    taskPanel->ShowAddedScores(change);
    if (_result) {
        PrepareNextTask();
        taskPanel->StartTask();
    }
    // After a wrong answer the panel shows the right one and its Next button by itself.
}

void PracticeUIC::OnTaskNextEvent()
{
    AnalyticsManager::SendEvent("PRCTC_B_Ok");
    PrepareNextTask();
    taskPanel->StartTask();
}

void PracticeUIC::OnConfigChangedEvent()
{
    // Whatever is on screen, answered or not, gives way to a task of the new settings.
    PrepareNextTask();
    taskPanel->StartTask();
}

void PracticeUIC::SetDefaults()
{
    isFirstTaskDone = false;
    taskPanel->SetDefaults();
    Data::LevelConfig& practiceConfig = GameInfo::PracticeConfig();
    config.emplace(practiceConfig, false);
    settingsUIE->Setup(practiceConfig, Groundwork::Managers::Localization::String(ResLocaleKeys::Practice_LevelInfo));
    practiceData = GameInfo::GetStatsData(Data::StatsType::PRACTICE);
    practiceAntiData = GameInfo::GetStatsData(Data::StatsType::PRACTICE_ANTIRECORD);
    if (practiceData == nullptr || practiceAntiData == nullptr) {
        throw std::logic_error("Practice needs the PRACTICE and PRACTICE_ANTIRECORD records in the player record");
    }
    practiceData->SetScores(0);
    practiceAntiData->SetScores(0);
    scoresUIE->SetStatsData(*practiceData);
}

void PracticeUIC::PrepareNextTask() { taskPanel->GenerateTask(*config, false, false); }

void PracticeUIC::EndGame()
{
    // The game is over: the task on screen takes no more answers.
    taskPanel->StopTask();
    GameInfo::CheckBestScores(*practiceData);
    GameInfo::CheckBestScores(*practiceAntiData);
    PlayGamesManager::Instance()->RegisterResult(*practiceData);
    PlayGamesManager::Instance()->RegisterResult(*practiceAntiData);
    GameInfo::Save();
    if (!isFirstTaskDone) {
        AnalyticsManager::SendEvent("PRCTC_EV_SilentBack");
    }
    auto& params = AnalyticsManager::EmptyDictionary();
    params.Set("Result", practiceData->Scores() > 0 ? practiceData->Scores() : practiceAntiData->Scores());
    AnalyticsManager::SendEvent("PRCTC_EV_BackResult", params);
    backEvent.Invoke();
}

} // namespace Numora::UIControllers::Practice
