// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sound/SoundCues.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/ui/marathon/MarathonUIC.h"

#include "game/access/Announcer.h"
#include "game/data/Constants.h"
#include "game/data/StatsData.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/ui/marathon/TasksInfoUIE.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

#include <algorithm>
#include <stdexcept>

namespace Numora::UIControllers::Marathon {

using Managers::AnalyticsManager;
using Managers::GameInfo;

int MarathonUIC::Scores() const { return maraphonData->Scores(); }

void MarathonUIC::SetScores(int _value) { maraphonData->SetScores(std::max(_value, 0)); }

void MarathonUIC::SetOperationId(int _value)
{
    operationId = _value < static_cast<int>(Data::Constants::Operations.size()) ? _value : 0;
}

bool MarathonUIC::IsShowPopup() const { return resultPopup->IsActive(); }

void MarathonUIC::PrepareGame()
{
    SetDefaults();
    GenerateTask(true);
    SetInitDataToView();
}

void MarathonUIC::StartGame()
{
    Deps().records.RegisterStartGame();
    taskPanel->StartTask();
}

void MarathonUIC::BackGame(bool _isSystem)
{
    if (IsShowPopup()) {
        resultPopup->OnBackPressed();
        return;
    }
    SendBack(_isSystem);
    // The score stays in the record, and the next start's check of every best would raise
    // the best from it; checked now, the menu shows at once what a restart would show.
    // Nothing goes to the leaderboard here: the score is kept pending as a result.
    // A run at another pace has no board to wait for.
    Deps().records.KeepBest(*maraphonData, pace == Data::Pace::NORMAL);
    EndGame();
}

void MarathonUIC::OnTaskResultEvent(bool _result, float _remainingTime)
{
    NoteMove();
    if (_result) {
        OnAnswerCorrect(_remainingTime);
    } else {
        OnAnswerFailed();
    }
}

void MarathonUIC::OnTaskNextEvent()
{
    SendNext();
    DownLevel();
    GenerateTask(false);
    taskPanel->StartTask();
}

void MarathonUIC::OnResultPopupEvent(ResultPopup::Result _result)
{
    switch (_result) {
    case ResultPopup::Result::END:
        EndGame();
        break;
    case ResultPopup::Result::RESTART:
        PrepareGame();
        StartGame();
        break;
    }
}

void MarathonUIC::OnBackPressed() { backEvent.Invoke(); }

void MarathonUIC::SetDefaults()
{
    ResetMoves();
    operationsDataDict.clear();
    for (Data::Operation operation : Data::Constants::Operations) {
        operationsDataDict[operation] = OperationData{0, 1};
    }
    addedScores = {};
    addedScores.reserve(TASKS_COUNT);
    levelConfig = std::make_unique<Data::LevelConfig>();
    levelConfig->SetExpressionsCount(1);
    config.emplace(*levelConfig, false);
    operationId = 0;
    pace = Data::ClockedPace(Data::PaceSetting::Load());
    maraphonData = &Deps().records.Stats(Data::StatsType::MARATHON, pace);
    maraphonData->SetScores(0);
    taskCounter = 1;
    taskPanel->SetDefaults();
    taskPanel->SetPace(pace);
}

void MarathonUIC::GenerateTask(bool _isFirst)
{
    const Data::Operation operation = Data::Constants::Operations[static_cast<std::size_t>(operationId)];
    levelConfig->SetOperation(operation);
    const OperationData step = operationsDataDict.at(operation);
    levelConfig->SetTier(Data::Constants::Tiers.at(static_cast<std::size_t>(step.tierId)));
    levelConfig->SetExpressionsCount(step.expressionsCount);
    // Only the very first task of a run waits for the player before its clock runs.
    using Clock = UIElements::TaskPanel::TaskPanelUIE::Clock;
    taskPanel->GenerateTask(*config, _isFirst ? Clock::TIMED_ASLEEP : Clock::TIMED);
}

void MarathonUIC::SetInitDataToView()
{
    scoresUIE->SetStatsData(*maraphonData);
    tasksInfoUIE->SetValue(taskCounter, TASKS_COUNT);
}

void MarathonUIC::RefreshStatsInfo()
{
    scoresUIE->TriggerChanges();
    tasksInfoUIE->SetValue(taskCounter, TASKS_COUNT);
}

int MarathonUIC::CalculateScoresForTask(float _remainingTime) const
{
    const OperationData step = operationsDataDict.at(levelConfig->Operation());
    return Deps().scorer.ScoresByTime(step.expressionsCount, step.tierId, taskPanel->Task().Time(), _remainingTime);
}

void MarathonUIC::OnAnswerCorrect(float _remainingTime)
{
    const int points = CalculateScoresForTask(_remainingTime);
    SetScores(Scores() + points);
    addedScores.push_back(points);
    taskPanel->ShowAddedScores(points);
    if (taskCounter >= TASKS_COUNT) {
        taskPanel->StopTask();
        RefreshStatsInfo();
        resultPopup->SetTasksDone(taskCounter);
        resultPopup->SetPace(pace);
        resultPopup->Show(*maraphonData);
        Access::Announcer::Result(Scores());
        return;
    }
    UpLevel();
    SetOperationId(operationId + 1);
    taskCounter += 1;
    GenerateTask(false);
    RefreshStatsInfo();
    taskPanel->StartTask();
}

void MarathonUIC::OnAnswerFailed()
{
    int takenBack = 0;
    if (!addedScores.empty()) {
        takenBack = addedScores.back();
        addedScores.pop_back();
    }
    // The flash shows what really left the score, which never goes below 0.
    const int shownChange = takenBack > Scores() ? -Scores() : -takenBack;
    SetScores(Scores() - takenBack);
    taskPanel->ShowAddedScores(shownChange);
    RefreshStatsInfo();
}

void MarathonUIC::UpLevel()
{
    OperationData& entry = operationsDataDict.at(levelConfig->Operation());
    const OperationData before = entry;
    entry = entry.Raised();
    if (!(entry == before)) {
        Sound::SoundCues::Play(Sound::SoundCues::LEVEL_UP);
        Access::Announcer::LevelUp();
    }
}

void MarathonUIC::DownLevel()
{
    OperationData& entry = operationsDataDict.at(levelConfig->Operation());
    entry = entry.Lowered();
}

void MarathonUIC::EndGame()
{
    // The run is over: the task on screen takes no more answers and its clock stops.
    taskPanel->StopTask();
    SendSilentBackIfNoMove();
    Managers::AnalyticsParams params;
    params.Set("Level", taskCounter);
    params.Set("Result", maraphonData->Scores());
    Deps().analytics.Send(AnalyticsEvents::MRTHN_EV_RESULT, params);
    backEvent.Invoke();
}

} // namespace Numora::UIControllers::Marathon
