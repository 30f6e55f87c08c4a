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
#include "game/ui/quiz/ResultPopup.h"

#include <memory>
#include <optional>
#include <vector>

namespace Numora::Data {
class StatsData;
}

namespace Numora::UIControllers::Quiz {

class LevelInfoUIE;

// Runs the Quiz: an endless run of timed tasks that gets harder in fixed steps. A level is
// four tasks, one per operation in random order; three levels (EASY, MEDIUM, HIGH) make a
// segment, and each segment adds one operation per task, up to four. A right answer
// scores by difficulty and time left and goes straight on; the first wrong answer or
// time-out waits for Next and then opens the result popup, as a back press does. The
// first task of a game, and the task after a revive, have a sleeping timer.
//
// The game screen calls PrepareInitGame (first task shown, answers blocked), then
// StartInitGame once its transition has ended, and BackEvent for back presses; it
// listens to GetCloseEvent(), raised once when a game is over.
class QuizUIC : public ModeController {
public:
    QuizUIC() : ModeController(AnalyticsEvents::QUIZ_PREFIX) {}

    // Scene configuration.
    void SetResultPopup(ResultPopup* _resultPopup) { resultPopup.Set(_resultPopup); }
    void SetLevelInfoUIE(LevelInfoUIE* _levelInfoUIE) { levelInfoUIE.Set(_levelInfoUIE); }
    Groundwork::SimpleEvent& GetCloseEvent() { return onCloseEvent; }

    void PrepareInitGame();
    void StartInitGame();
    // The system back key (true) or the on-screen back button (false).
    void BackEvent(bool _isSystem);
    // Whether the result popup is shown (also while it plays its hide animation).
    bool IsShowPopup() const;

    // Bound in the scene.
    void OnTaskResultEvent(bool _result, float _remainingTime);
    void OnTaskNextEvent();
    void OnResultPopupEvent(ResultPopup::Result _result);

    // For inspection.
    int SegmentId() const { return segmentId; }
    int TierId() const { return tierId; }
    int TaskCounter() const { return taskCounter; }
    const std::vector<Data::Operation>& LevelOperations() const { return levelOperations; }
    const Data::LevelConfig& CurrentLevelConfig() const;

private:
    void InitGame();
    void SetDefaults();
    void RefillOperations();
    void PrepareNextTask(bool _isFirst);
    void SetInitDataToView();
    void SetChangedDataToView();
    void StartGame();
    void GoToNewTask();
    void IncrementLevel();
    void ShowResult();
    void Revive();
    void EndGame();
    void SendLevelEvent(const char* _eventName);

    Engine::SceneRef<ResultPopup> resultPopup{*this, "its result popup"};
    Engine::SceneRef<LevelInfoUIE> levelInfoUIE{*this, "its level info"};
    Groundwork::SimpleEvent onCloseEvent;
    int segmentId = 0;
    int taskCounter = 0;
    int tierId = 0;
    std::vector<Data::Operation> levelOperations;
    // Made anew for each game; config refers to it, and the panel reads it at every task.
    std::unique_ptr<Data::LevelConfig> levelConfig;
    std::optional<Generators::ExpressionCombinator::Config> config;
    Data::StatsData* quizData = nullptr;
    // The pace of this game, fixed at its start: the quiz needs a clock, so "no clock"
    // plays as calm. Any other than normal plays on that pace's own record.
    Data::Pace pace = Data::Pace::NORMAL;
};

} // namespace Numora::UIControllers::Quiz
