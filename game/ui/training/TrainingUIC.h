// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/data/StatsData.h"
#include "game/generators/TaskGenerator.h"
#include "game/learning/PathPlacement.h"
#include "game/learning/SessionPlan.h"
#include "game/learning/TrainingPath.h"
#include "game/screens/ModeController.h"
#include "game/ui/training/TrainingEndPopup.h"
#include "game/ui/training/TrainingFocus.h"
#include "game/ui/training/TrainingSummary.h"

#include <optional>

namespace Numora::UIControllers::Training {

class TrainingHistory;
class TrainingSetPicker;

// Runs Training: a session of single-operation tasks, one fact each, chosen by the session
// plan from the player's own history (the learner model fed from every answer kept), on the
// stage of the path the player has reached, with the facts of the passed stages as reviews,
// or on the set its focus holds (TrainingFocus.h), read anew for every session.
// The countdown of each task is the plan's for its fact; a missed fact comes back a few
// tasks later. On the path's last stage the tasks have two operations, made by the
// generators on their own countdown, and each answer credits the task's facts as the
// history does (FactCredit.h). The session ends after SESSION_TASKS tasks, after SESSION_SECONDS of play,
// or when the plan has nothing left worth asking today; the end card then shows what moved.
//
// Training keeps nothing in the player record: the counter shows the session's right
// answers on a record of its own, there is no best score and no leaderboard. Its answers
// reach the history through the task panel, so the next session's model has learnt them.
//
// The game's first session on the path, and the next one after the player asks in the set
// picker, starts with a placement (TrainingPlacement.h): its checks come first, then the
// plan of the stage they place the player on takes the rest of the twenty tasks.
//
// Flow: PrepareGame (first task shown, answers blocked) → StartGame → answers; a wrong one
// waits for the panel's Next; the end card's Again starts a new session, its Sets opens the
// set picker (a choice there starts a new session on it), End (or a back press at any
// time) raises GetBackEvent().
class TrainingUIC : public ModeController {
public:
    static constexpr int SESSION_TASKS = 20;
    static constexpr double SESSION_SECONDS = 300.0;
    // The countdown of a placement question: unhurried, though only an answer within 3 s
    // passes the check.
    static constexpr double PLACEMENT_SECONDS = 10.0;

    TrainingUIC() : ModeController(AnalyticsEvents::TRAINING_PREFIX) {}

    // Scene configuration.
    void SetHistory(TrainingHistory& _history) { history = &_history; }
    // The game's focus unless a test gives one of its own.
    void SetFocus(TrainingFocus& _focus) { focus = &_focus; }
    void SetEndPopup(TrainingEndPopup* _endPopup) { endPopup.Set(_endPopup); }
    void SetSetPicker(TrainingSetPicker* _picker) { picker.Set(_picker); }
    Groundwork::SimpleEvent& GetBackEvent() { return backEvent; }

    void PrepareGame();
    void StartGame();
    // The system back key (true) or the on-screen back button (false).
    void BackEvent(bool _isSystem);
    // While the end card is on screen (or hiding).
    bool IsClosing() const;

    // Bound to the task panel's result and next events and to the end card's choice.
    void OnTaskResultEvent(bool _result, float _remainingTime);
    void OnTaskNextEvent();
    void OnEndPopupEvent(TrainingEndPopup::Result _result);
    // The set picker closed: _chosen, a new session on what it chose.
    void OnSetPickerEvent(bool _chosen);

    // The fact of the task on screen (of a two-operation task, its first); nothing before the
    // first or after the end.
    std::optional<Learning::Fact> CurrentFact() const { return fact; }
    // The last finished session's.
    const TrainingSummary& Summary() const { return summary; }
    // The model the session learns into (the history's at its start, then its answers);
    // nothing before the first session.
    const std::optional<Learning::LearnerModel>& Model() const { return model; }

private:
    // The time of the session on the history's clock: its start plus the game time since.
    Learning::Millis Now() const;
    bool IsOver() const;
    // The stage's facts or the focus's set, and the reviews, for the plan.
    void ChooseTrained();
    void MakePlan(int _tasks, Learning::Millis _now);
    bool InPlacement() const;
    // Keeps where the checks placed the player, then (_thenTrain) plans the rest of the
    // session on that stage.
    void EndPlacement(bool _thenTrain);
    void ShowNextTask();
    void Finish();
    void EndGame();
    int MasteredCount(Learning::Millis _at) const;

    TrainingHistory* history = nullptr;
    TrainingFocus* focus = &TrainingFocus::OfGame();
    Engine::SceneRef<TrainingEndPopup> endPopup{*this, "its end card"};
    Engine::SceneRef<TrainingSetPicker> picker{*this, "its set picker"};
    Groundwork::SimpleEvent backEvent;

    // The plan refers to the model and the path's progress: both outlive it.
    std::optional<Learning::LearnerModel> model;
    std::optional<Learning::PathProgress> progress;
    std::optional<Learning::SessionPlan> plan;
    // This session's placement, when it starts with one.
    std::optional<Learning::PathPlacement> placement;
    int asked = 0;
    std::vector<Learning::Fact> reviewFacts;
    std::size_t stageIndex = 0;
    // The facts the session trains and whose share of mastered ones its end card shows: the
    // current stage, or the focus's set.
    Learning::TrainingPath::Stage trained;
    std::string trainedLabel; // empty on the path
    std::optional<Learning::Fact> fact;
    // The facts of the task on screen: the one fact, or those of a two-operation task.
    std::vector<Learning::Fact> taskFacts;
    // The path's last stage: tasks of two operations from the generators, no plan.
    bool twoOperations = false;
    double countdown = 0.0;
    Learning::Millis startedAt = 0;
    double startedClock = 0.0;
    int masteredAtStart = 0;
    TrainingSummary summary;
    Data::StatsData rightAnswers;
    Generators::TaskGenerator generator;
};

} // namespace Numora::UIControllers::Training
