// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/TaskPanelUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/access/Announcer.h"
#include "game/sound/SoundCues.h"
#include "engine/ui/Text.h"
#include "game/history/TaskHistory.h"
#include "game/ui/taskpanel/AddScoresUIE.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "game/ui/taskpanel/NextUIE.h"
#include "game/ui/taskpanel/TaskTimerUIE.h"
#include "game/ui/taskpanel/TypedAnswerUIE.h"

#include <algorithm>

#include <stdexcept>

namespace Numora::UIElements::TaskPanel {

void TaskPanelUIE::SetDefaults()
{
    RequireButtons();
    task.reset();
    taskGenerator = std::make_unique<Generators::TaskGenerator>();
    isTimerSleep = false;
    pace = Data::Pace::NORMAL;
    SetInput(typedAnswer.IsSet() ? Data::AnswerInputSetting::Load() : Data::AnswerInput::CHOOSING);
    nextUIE->ResetState();
    ResetAnswers();
    if (history.IsSet()) {
        history->OnGameReset();
    }
}

void TaskPanelUIE::GenerateTask(const Generators::ExpressionCombinator::Config& _config, Clock _clock)
{
    RequireButtons();
    ShowTask(taskGenerator->Generate(_config), _config.LevelConfig(), _clock);
}

void TaskPanelUIE::ShowTask(const Data::Task& _task, const Data::LevelConfig& _levelConfig, Clock _clock)
{
    // With no clock the task is shown as an untimed one: no countdown, no time-out.
    const bool withTimer = _clock != Clock::UNTIMED && Data::HasClock(pace);
    RequireButtons();
    nextUIE->Hide();
    Stop();
    ResetAnswers();
    task = withTimer && pace != Data::Pace::NORMAL ? _task.WithTime(_task.Time() * Data::TimeFactor(pace)) : _task;
    answeredAfter.reset();
    isTimerSleep = withTimer && _clock == Clock::TIMED_ASLEEP;
    taskTimer->Object().SetActive(withTimer);
    if (withTimer) {
        taskTimer->SetTime(task->Time(), RED_TIME, isTimerSleep);
    }
    const bool isLong = _levelConfig.ExpressionsCount() >= LONG_EXPRESSIONS_COUNT;
    const float fontSize = isLong ? FONT_SIZE_LONG : FONT_SIZE;
    taskText->SetFontSize(fontSize);
    taskText->SetMinFontSize(fontSize * MIN_FONT_SHARE);
    taskText->SetContent(task->Expression().ToString());
    for (int i = 0; i < BUTTONS_COUNT; ++i) {
        buttons[static_cast<std::size_t>(i)]->SetAnswer(task->Answers()[static_cast<std::size_t>(i)]);
    }
    if (input == Data::AnswerInput::TYPING) {
        int digits = 1;
        for (const Data::Answer& answer : task->Answers()) {
            digits = std::max(digits, TypedAnswerUIE::DigitsOf(answer.Value()));
        }
        typedAnswer->Clear(digits);
    }
    if (history.IsSet()) {
        history->OnTaskShown(*task, _levelConfig, withTimer, isTimerSleep);
    }
    isTimeLeftSaid = false;
    Access::Announcer::Task(task->Expression().ToString());
}

void TaskPanelUIE::OnFrame()
{
    if (!isTimeLeftSaid && taskTimer.IsSet() && taskTimer->IsCounting() &&
        taskTimer->RemainingTime() <= static_cast<float>(SAY_SECONDS_LEFT) && taskTimer->RemainingTime() > 0.0f) {
        isTimeLeftSaid = true;
        Access::Announcer::SecondsLeft(SAY_SECONDS_LEFT);
    }
}

void TaskPanelUIE::StartTask()
{
    RequireButtons();
    if (taskTimer->Object().IsActiveSelf() && !isTimerSleep) {
        taskTimer->StartTimer();
    }
    blockerObj->SetActive(false);
    startedAt = Engine::Time::Unscaled();
    answeredAfter.reset();
    if (history.IsSet()) {
        history->OnTaskStarted();
    }
}

void TaskPanelUIE::StopTask()
{
    Stop();
    if (history.IsSet()) {
        history->OnTaskStopped();
    }
}

void TaskPanelUIE::ShowAddedScores(int _scores)
{
    RequireButtons();
    addScoresUIE->ShowScores(_scores);
}

Data::Task TaskPanelUIE::Task() const
{
    if (!task) {
        throw std::logic_error("The task panel has no task: GenerateTask comes first");
    }
    return *task;
}

double TaskPanelUIE::SecondsOnTask() const
{
    return answeredAfter.value_or(std::max(0.0, Engine::Time::Unscaled() - startedAt));
}

void TaskPanelUIE::OnAnswerBtnSelect(AnswerBtn& _answerBtn)
{
    if (!task) {
        throw std::logic_error("An answer was picked while the task panel has no task");
    }
    if (task->IsAnswerCorrect(_answerBtn.Answer())) {
        SuccessResult();
        // After the result: the mode may already have put the next task on the buttons.
        _answerBtn.ShowRightPick();
        return;
    }
    _answerBtn.SetState(AnswerBtnState::RED);
    FailResult(true);
}

void TaskPanelUIE::SetInput(Data::AnswerInput _input)
{
    if (_input == Data::AnswerInput::TYPING && !typedAnswer.IsSet()) {
        throw std::logic_error("TaskPanelUIE on '" + Object().Path() + "' has no typed-answer field for typing");
    }
    input = _input;
    const bool typing = input == Data::AnswerInput::TYPING;
    if (buttonsObj.IsSet()) {
        buttonsObj->SetActive(!typing);
    }
    if (typedAnswer.IsSet()) {
        typedAnswer->Object().SetActive(typing);
    }
    if (history.IsSet()) {
        history->SetInput(input);
    }
}

void TaskPanelUIE::OnTypedAnswer(std::int32_t _value)
{
    if (!task) {
        throw std::logic_error("An answer was typed while the task panel has no task");
    }
    if (task->IsAnswerCorrect(Data::Answer(_value))) {
        SuccessResult();
        return;
    }
    typedAnswer->ShowMiss(RightAnswer());
    FailResult(true);
}

std::int32_t TaskPanelUIE::RightAnswer() const
{
    for (const Data::Answer& answer : task->Answers()) {
        if (task->IsAnswerCorrect(answer)) {
            return answer.Value();
        }
    }
    throw std::logic_error("A task without its right answer among the offered ones");
}

void TaskPanelUIE::OnTimerEvent() { FailResult(false); }

void TaskPanelUIE::OnNextEvent() { nextEvent.Invoke(); }

void TaskPanelUIE::Stop()
{
    RequireButtons();
    taskTimer->StopTimer();
    blockerObj->SetActive(true);
}

void TaskPanelUIE::ResetAnswers()
{
    for (AnswerBtn* button : buttons) {
        button->SetState(AnswerBtnState::NORMAL);
    }
}

void TaskPanelUIE::SuccessResult()
{
    Stop();
    if (history.IsSet()) {
        history->OnTaskResolved(History::Outcome::CORRECT);
    }
    Sound::SoundCues::Play(Sound::SoundCues::RIGHT);
    Access::Announcer::Right();
    SendResult(true);
}

void TaskPanelUIE::FailResult(bool _isUserInput)
{
    Stop();
    Sound::SoundCues::Play(_isUserInput ? Sound::SoundCues::WRONG : Sound::SoundCues::TIME_OUT);
    if (!_isUserInput) {
        taskTimer->ShowTimeUp();
        if (task && input == Data::AnswerInput::TYPING) {
            typedAnswer->ShowTimeOut(RightAnswer());
        }
    }
    if (task) {
        for (AnswerBtn* button : buttons) {
            if (task->IsAnswerCorrect(button->Answer())) {
                button->SetState(_isUserInput ? AnswerBtnState::GREEN : AnswerBtnState::BLUE);
                break;
            }
        }
    }
    if (history.IsSet()) {
        history->OnTaskResolved(_isUserInput ? History::Outcome::WRONG : History::Outcome::TIMEOUT);
    }
    if (task && _isUserInput) {
        Access::Announcer::Wrong(RightAnswer());
    } else if (task) {
        Access::Announcer::TimeOut(RightAnswer());
    }
    SendResult(false);
    nextUIE->Show();
}

void TaskPanelUIE::SendResult(bool _result)
{
    answeredAfter = std::max(0.0, Engine::Time::Unscaled() - startedAt);
    resultEvent.Invoke(_result, taskTimer->RemainingTime());
}

void TaskPanelUIE::RequireButtons() const
{
    for (const AnswerBtn* button : buttons) {
        if (button == nullptr) {
            throw std::logic_error("TaskPanelUIE on '" + Object().Path() + "' needs its four answer buttons set in the scene");
        }
    }
}

} // namespace Numora::UIElements::TaskPanel
