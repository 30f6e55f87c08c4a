// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/history/TaskHistory.h"

#include "engine/core/Time.h"
#include "game/data/Expression.h"
#include "game/data/StatsData.h"
#include "game/managers/GameInfo.h"

#include <cmath>

namespace Numora::History {

namespace {

const char* ModeName(Data::GameMode _mode)
{
    switch (_mode) {
    case Data::GameMode::QUIZ: return "QUIZ";
    case Data::GameMode::PRACTICE: return "PRACTICE";
    case Data::GameMode::MARATHON: return "MARATHON";
    case Data::GameMode::TRAINING: return "TRAINING";
    }
    return "QUIZ";
}

void AppendOperations(const Data::IExpressionElement& _element, std::string& _out)
{
    const auto* expression = dynamic_cast<const Data::Expression*>(&_element);
    if (expression == nullptr) {
        return;
    }
    AppendOperations(expression->LeftElement(), _out);
    _out += (_out.empty() ? "" : ",") + std::string(Data::OperationName(expression->Operation()));
    AppendOperations(expression->RightElement(), _out);
}

} // namespace

std::string TaskHistory::OperationsOf(const Data::Expression& _expression)
{
    std::string operations;
    AppendOperations(_expression, operations);
    return operations;
}

void TaskHistory::OnGameReset()
{
    // The mode may have reset its score already: the last one read stands.
    EndSession("restart", false);
    task.reset();
    resetEvent.Invoke();
}

void TaskHistory::OnTaskShown(const Data::Task& _task, const Data::LevelConfig& _config, bool _withTimer,
                              bool _isTimerSleep)
{
    timed = _withTimer;
    CaptureScore();
    task = _task;
    config = _config;
    timerSleep = _isTimerSleep;
    startedAt = Engine::Time::Unscaled();
}

void TaskHistory::OnTaskStarted()
{
    startedAt = Engine::Time::Unscaled();
    HistoryRecorder* recorder = HistoryRecorder::Current();
    if (recorder != nullptr && !session) {
        session = recorder->BeginSession(ModeName(mode));
    }
}

void TaskHistory::OnTaskResolved(Outcome _outcome)
{
    HistoryRecorder* recorder = HistoryRecorder::Current();
    if (!task) {
        return;
    }
    const std::int64_t responseMs = std::llround(std::max(0.0, Engine::Time::Unscaled() - startedAt) * 1000.0);
    answerEvent.Invoke(_outcome, responseMs);
    if (recorder == nullptr) {
        return;
    }
    if (!session) {
        session = recorder->BeginSession(ModeName(mode));
    }
    AnswerRecord answer;
    answer.answeredAt = recorder->Now();
    answer.task = task->Expression().ToString();
    answer.operation = Data::OperationName(config.Operation());
    answer.operations = OperationsOf(task->Expression());
    answer.tier = Data::TierName(config.Tier());
    answer.operationCount = config.ExpressionsCount();
    answer.outcome = _outcome;
    answer.responseMs = responseMs;
    if (timed && std::isfinite(task->Time())) {
        answer.timeLimitMs = std::llround(static_cast<double>(task->Time()) * 1000.0);
    }
    answer.timerSlept = timerSleep;
    answer.input = input;
    recorder->RecordAnswer(*session, std::move(answer));
    // One row per task, whatever else reaches the panel for it.
    task.reset();
}

void TaskHistory::OnTaskStopped() { CaptureScore(); }

void TaskHistory::OnDisable() { EndSession("menu", true); }

void TaskHistory::OnQuit() { EndSession("quit", true); }

// The managers may be gone by now, so the last score read stands.
void TaskHistory::OnDestroy() { EndSession("quit", false); }

void TaskHistory::CaptureScore()
{
    if (session) {
        lastScore = CurrentScore();
    }
}

void TaskHistory::EndSession(const char* _reason, bool _readScore)
{
    HistoryRecorder* recorder = HistoryRecorder::Current();
    if (!session || recorder == nullptr) {
        session.reset();
        return;
    }
    if (_readScore) {
        CaptureScore();
    }
    recorder->EndSession(*session, lastScore, _reason);
    session.reset();
}

std::int32_t TaskHistory::CurrentScore() const
{
    auto scoreOf = [](Data::StatsType _type) {
        const Data::StatsData* stats = Managers::GameInfo::GetStatsData(_type);
        return stats != nullptr ? stats->Scores() : 0;
    };
    switch (mode) {
    case Data::GameMode::QUIZ: return scoreOf(Data::StatsType::QUIZ);
    case Data::GameMode::MARATHON: return scoreOf(Data::StatsType::MARATHON);
    // Training counts right answers on a counter of its own, outside the player record.
    case Data::GameMode::TRAINING: return 0;
    case Data::GameMode::PRACTICE: {
        // Practice keeps a negative run in its own record.
        const std::int32_t positive = scoreOf(Data::StatsType::PRACTICE);
        return positive != 0 ? positive : scoreOf(Data::StatsType::PRACTICE_ANTIRECORD);
    }
    }
    return 0;
}

} // namespace Numora::History
