// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/core/Event.h"
#include "framework/SimpleEvent.h"
#include "game/data/AnswerInput.h"
#include "game/data/Pace.h"
#include "game/data/Task.h"
#include "game/generators/ExpressionCombinator.h"
#include "game/generators/TaskGenerator.h"
#include "game/screens/UIElement.h"

#include <array>
#include <memory>
#include <optional>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::History {
class TaskHistory;
}

namespace Numora::UIElements::TaskPanel {

class AnswerBtn;
class AddScoresUIE;
class NextUIE;
class TaskTimerUIE;
class TypedAnswerUIE;

// The panel on which one task is played, shared by the three modes. It shows the task and
// its four answers, runs the countdown, blocks the answers while no task runs, colours the
// buttons to show the outcome and offers Next after a failure. It reports every outcome
// through GetResultEvent() (right or wrong, the time left) and never scores.
//
// A task goes Empty (SetDefaults) → Prepared (GenerateTask: shown, answers blocked) →
// Running (StartTask) → Solved (right answer: blocked, no colour changes) or Failed
// (wrong pick: pressed RED, right GREEN; time-out: right BLUE; Next shown). StopTask
// stops the countdown and blocks the answers from any state. The blocker also keeps a
// second answer out of the same task.
//
// A player who answers by typing sees an answer field and its keypad instead of the four
// buttons; a typed number counts as the pick of the answer it equals, at that moment,
// and any other number as a wrong pick.
class TaskPanelUIE : public UIElement {
public:
    static constexpr int BUTTONS_COUNT = Data::Task::ANSWERS_COUNT;
    static constexpr float RED_TIME = 2.0f;
    static constexpr float FONT_SIZE = 90.0f;
    static constexpr float FONT_SIZE_LONG = 70.0f;
    // A task stays on one line by shrinking down to this share of its size, which still
    // reads well in the smallest window; only longer ones break once.
    static constexpr float MIN_FONT_SHARE = 0.6f;
    // From this many operations on the task uses the smaller font.
    static constexpr int LONG_EXPRESSIONS_COUNT = 4;

    // Listeners receive (right answer, time left on the timer).
    class ResultEvent : public Engine::Event<bool, float> {};

    // Scene configuration.
    void SetTaskText(Engine::Text* _taskText) { taskText.Set(_taskText); }
    void SetButtons(const std::array<AnswerBtn*, BUTTONS_COUNT>& _buttons) { buttons = _buttons; }
    void SetTaskTimer(TaskTimerUIE* _taskTimer) { taskTimer.Set(_taskTimer); }
    void SetAddScoresUIE(AddScoresUIE* _addScoresUIE) { addScoresUIE.Set(_addScoresUIE); }
    void SetNextUIE(NextUIE* _nextUIE) { nextUIE.Set(_nextUIE); }
    void SetBlockerObj(Engine::SceneObject* _blockerObj) { blockerObj.Set(_blockerObj); }
    // The object holding the four buttons, and the field with its keypad that replaces it
    // when typing; both optional (choosing only without them).
    void SetButtonsObj(Engine::SceneObject* _buttonsObj) { buttonsObj.Set(_buttonsObj); }
    void SetTypedAnswer(TypedAnswerUIE* _typedAnswer) { typedAnswer.Set(_typedAnswer); }
    // Told of every task shown, started and resolved; optional.
    void SetHistory(History::TaskHistory* _history) { history.Set(_history); }
    ResultEvent& GetResultEvent() { return resultEvent; }
    Groundwork::SimpleEvent& GetNextEvent() { return nextEvent; }

    // No task, a new generator, Next hidden, every button NORMAL; the player's way of
    // answering read anew from the preferences.
    void SetDefaults();
    // Shows the buttons or the field and keypad; SetDefaults sets the saved choice.
    void SetInput(Data::AnswerInput _input);
    Data::AnswerInput Input() const { return input; }
    // A task's countdown: none shown, running from StartTask, or asleep until the first
    // move (the first task of a timed game).
    enum class Clock { UNTIMED, TIMED, TIMED_ASLEEP };
    // The pace of the timed tasks shown from now on: each runs against its own limit
    // times the pace's factor (Task().Time() is that limit), and at NO_CLOCK without a
    // timer, as UNTIMED. SetDefaults sets NORMAL; the mode sets its game's pace after it.
    void SetPace(Data::Pace _pace) { pace = _pace; }
    Data::Pace Pace() const { return pace; }
    // Prepares the next task from _config and shows it with the answers blocked; with a
    // timer set to the task's time (asleep for TIMED_ASLEEP), or with no timer shown.
    // _config's level configuration must outlive the task.
    void GenerateTask(const Generators::ExpressionCombinator::Config& _config, Clock _clock);
    // As GenerateTask, for a task made elsewhere (Training asks the facts its plan picks);
    // _levelConfig describes it to the history.
    void ShowTask(const Data::Task& _task, const Data::LevelConfig& _levelConfig, Clock _clock);
    // Opens the answers and starts the countdown unless the timer is hidden or asleep.
    void StartTask();
    void StopTask();
    void ShowAddedScores(int _scores);
    // The current task; throws after SetDefaults until the next GenerateTask.
    Data::Task Task() const;
    bool HasTask() const { return task.has_value(); }
    // Seconds from StartTask to the answer (or to now while the task runs), on the
    // unscaled clock: the time an answer took when no timer measured it.
    double SecondsOnTask() const;

    // Bound in the scene.
    void OnAnswerBtnSelect(AnswerBtn& _answerBtn);
    void OnTypedAnswer(std::int32_t _value);
    void OnTimerEvent();
    void OnNextEvent();

protected:
    // Says the last seconds of a running timer once a task.
    void OnFrame() override;

private:
    // When the time left is said aloud.
    static constexpr int SAY_SECONDS_LEFT = 3;

    void Stop();
    void ResetAnswers();
    void SuccessResult();
    void FailResult(bool _isUserInput);
    void SendResult(bool _result);
    void RequireButtons() const;
    std::int32_t RightAnswer() const;

    Engine::SceneRef<Engine::Text> taskText{*this, "its task text"};
    std::array<AnswerBtn*, BUTTONS_COUNT> buttons{};
    Engine::SceneRef<TaskTimerUIE> taskTimer{*this, "its task timer"};
    Engine::SceneRef<AddScoresUIE> addScoresUIE{*this, "its added-score view"};
    Engine::SceneRef<NextUIE> nextUIE{*this, "its next button"};
    Engine::SceneRef<Engine::SceneObject> blockerObj{*this, "its input blocker"};
    Engine::SceneRef<History::TaskHistory> history{*this, "its task history"};
    Engine::SceneRef<Engine::SceneObject> buttonsObj{*this, "its answer buttons"};
    Engine::SceneRef<TypedAnswerUIE> typedAnswer{*this, "its typed-answer field"};
    ResultEvent resultEvent;
    Groundwork::SimpleEvent nextEvent;

    std::optional<Data::Task> task;
    std::unique_ptr<Generators::TaskGenerator> taskGenerator = std::make_unique<Generators::TaskGenerator>();
    bool isTimerSleep = false;
    Data::Pace pace = Data::Pace::NORMAL;
    double startedAt = 0.0;
    std::optional<double> answeredAfter;
    bool isTimeLeftSaid = false;
    Data::AnswerInput input = Data::AnswerInput::CHOOSING;
};

} // namespace Numora::UIElements::TaskPanel
