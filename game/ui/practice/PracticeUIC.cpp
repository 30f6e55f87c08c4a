// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/practice/PracticeUIC.h"

#include "game/ResLocaleKeys.h"
#include "game/data/StatsData.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/ui/practice/SettingsUIE.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

namespace Numora::UIControllers::Practice {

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
    Deps().records.RegisterStartGame();
    taskPanel->StartTask();
}

void PracticeUIC::BackEvent(bool _isSystem)
{
    SendBack(_isSystem);
    EndGame();
}

void PracticeUIC::OnTaskResultEvent(bool _result, float /*_remainingTime*/)
{
    NoteMove();
    // Practice has no clock: the points depend on the settings alone.
    const int points = Deps().scorer.Scores(config->LevelConfig().ExpressionsCount(), settingsUIE->TierId());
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
    SendNext();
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
    ResetMoves();
    taskPanel->SetDefaults();
    Data::LevelConfig& practiceConfig = Deps().records.PracticeConfig();
    config.emplace(practiceConfig, false);
    settingsUIE->Setup(practiceConfig, Deps().text(ResLocaleKeys::Practice_LevelInfo), Deps().text);
    practiceData = &Deps().records.Stats(Data::StatsType::PRACTICE);
    practiceAntiData = &Deps().records.Stats(Data::StatsType::PRACTICE_ANTIRECORD);
    practiceData->SetScores(0);
    practiceAntiData->SetScores(0);
    scoresUIE->SetStatsData(*practiceData);
}

void PracticeUIC::PrepareNextTask() { taskPanel->GenerateTask(*config, UIElements::TaskPanel::TaskPanelUIE::Clock::UNTIMED); }

void PracticeUIC::EndGame()
{
    // The game is over: the task on screen takes no more answers.
    taskPanel->StopTask();
    Deps().records.CommitBest({practiceData, practiceAntiData});
    SendSilentBackIfNoMove();
    Managers::AnalyticsParams params;
    params.Set("Result", practiceData->Scores() > 0 ? practiceData->Scores() : practiceAntiData->Scores());
    Deps().analytics.Send(AnalyticsEvents::PRCTC_EV_BACK_RESULT, params);
    backEvent.Invoke();
}

} // namespace Numora::UIControllers::Practice
