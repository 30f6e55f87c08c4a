// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/data/LevelConfig.h"
#include "game/data/Pace.h"
#include "game/data/Operation.h"
#include "game/generators/ExpressionCombinator.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/screens/ModeController.h"
#include "game/ui/marathon/OperationData.h"
#include "game/ui/marathon/ResultPopup.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Numora::Data {
class StatsData;
}

namespace Numora::UIControllers::Marathon {

class TasksInfoUIE;

// Runs the Marathon: TASKS_COUNT correctly answered, timed tasks. The four operations
// take turns (+, -, ×, ÷, + ...) and each climbs its own ladder of difficulty: one step
// up after a right answer on it, one step down when a failure on it is confirmed with
// Next. A failure (wrong answer or time-out) takes back the most recent points not yet
// taken back and asks the same operation again; it never ends the run and does not
// count. The 48th right answer opens the result popup; back leaves at once, without it.
// The score never goes below 0.
class MarathonUIC : public ModeController {
public:
    MarathonUIC() : ModeController(AnalyticsEvents::MARATHON_PREFIX) {}

    static constexpr int TASKS_COUNT = 48;
    using OperationData = Marathon::OperationData;

    // Scene configuration.
    void SetResultPopup(ResultPopup* _resultPopup) { resultPopup.Set(_resultPopup); }
    void SetTasksInfoUIE(TasksInfoUIE* _tasksInfoUIE) { tasksInfoUIE.Set(_tasksInfoUIE); }
    // Raised when the marathon ends; the game screen returns to the menu.
    Groundwork::SimpleEvent& GetBackEvent() { return backEvent; }

    // Called by the game screen when Marathon is chosen, before the screen transition:
    // a new run from the lowest steps, its first task shown with a sleeping timer.
    void PrepareGame();
    // Called when the game screen has entered its game state.
    void StartGame();
    // The system back key (true) or the on-screen back button (false). Without the popup
    // it leaves the run, its best score checked and the record saved, but not reported.
    void BackGame(bool _isSystem);

    // Bound in the scene.
    void OnTaskResultEvent(bool _result, float _remainingTime);
    void OnTaskNextEvent();
    void OnResultPopupEvent(ResultPopup::Result _result);
    // A back control of the marathon area: ends at once, without analytics or popup.
    void OnBackPressed();

    // Whether the result popup is shown (also while it plays its hide animation).
    bool IsShowPopup() const;

    // For inspection: the step of an operation in this run, and the points that a
    // failure would take back, the next one last.
    OperationData StepOf(Data::Operation _operation) const { return operationsDataDict.at(_operation); }
    const std::vector<int>& PendingTakeBacks() const { return addedScores; }
    int TaskCounter() const { return taskCounter; }

private:
    int Scores() const;
    void SetScores(int _value);
    int OperationId() const { return operationId; }
    void SetOperationId(int _value);

    void SetDefaults();
    void GenerateTask(bool _isFirst);
    void SetInitDataToView();
    void RefreshStatsInfo();
    int CalculateScoresForTask(float _remainingTime) const;
    void OnAnswerCorrect(float _remainingTime);
    void OnAnswerFailed();
    void UpLevel();
    void DownLevel();
    void EndGame();

    Engine::SceneRef<ResultPopup> resultPopup{*this, "its result popup"};
    Engine::SceneRef<TasksInfoUIE> tasksInfoUIE{*this, "its task counter"};
    Groundwork::SimpleEvent backEvent;
    std::map<Data::Operation, OperationData> operationsDataDict;
    // Used as a stack: the most recent points on top (at the back).
    std::vector<int> addedScores;
    // The run's own configuration; config refers to it.
    std::unique_ptr<Data::LevelConfig> levelConfig;
    std::optional<Generators::ExpressionCombinator::Config> config;
    int operationId = 0;
    Data::StatsData* maraphonData = nullptr;
    // The pace of this run, fixed at its start: the marathon needs a clock, so "no clock"
    // plays as calm. Any other than normal plays on that pace's own record.
    Data::Pace pace = Data::Pace::NORMAL;
    int taskCounter = 1;
};

} // namespace Numora::UIControllers::Marathon
