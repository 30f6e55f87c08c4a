// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Event.h"
#include "game/data/GameMode.h"
#include "game/data/LevelConfig.h"
#include "game/data/Task.h"
#include "game/history/HistoryRecorder.h"
#include "game/screens/UIElement.h"

#include <optional>

namespace Numora::History {

// Sits on a mode's task panel and tells the history recorder what the panel sees: a game
// begins with its first resolved task, every answer or time-out is one row, and the game
// ends when the panel starts over (a restart), leaves the screen (back to the menu) or
// the application quits. The game's score is read after the mode has scored each answer,
// when the panel is next told to show or stop a task. Does nothing without a recorder.
class TaskHistory final : public UIElement {
public:
    // Told of each resolved task (its outcome and the response time in ms), and of a game
    // that starts over; also without a recorder (the wide window's answer strip listens).
    class AnswerEvent : public Engine::Event<Outcome, std::int64_t> {};
    class ResetEvent : public Engine::Event<> {};

    void SetMode(Data::GameMode _mode) { mode = _mode; }
    Data::GameMode Mode() const { return mode; }
    AnswerEvent& GetAnswerEvent() { return answerEvent; }
    ResetEvent& GetResetEvent() { return resetEvent; }
    // How the player answers the tasks from now on.
    void SetInput(Data::AnswerInput _input) { input = _input; }

    // Called by the panel.
    void OnGameReset();
    // _withTimer: the task runs against its clock (Practice shows none).
    void OnTaskShown(const Data::Task& _task, const Data::LevelConfig& _config, bool _withTimer, bool _isTimerSleep);
    void OnTaskStarted();
    void OnTaskResolved(Outcome _outcome);
    void OnTaskStopped();

    // The operations of an expression in reading order, e.g. "MULTIPLICATION,ADDITION".
    static std::string OperationsOf(const Data::Expression& _expression);

protected:
    void OnDisable() override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    void CaptureScore();
    void EndSession(const char* _reason, bool _readScore);
    std::int32_t CurrentScore() const;

    Data::GameMode mode = Data::GameMode::QUIZ;
    AnswerEvent answerEvent;
    ResetEvent resetEvent;
    std::optional<HistoryRecorder::SessionToken> session;
    std::int32_t lastScore = 0;
    std::optional<Data::Task> task;
    Data::LevelConfig config;
    bool timerSleep = false;
    Data::AnswerInput input = Data::AnswerInput::CHOOSING;
    bool timed = false;
    double startedAt = 0.0;
};

} // namespace Numora::History
