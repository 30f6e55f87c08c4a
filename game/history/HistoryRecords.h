// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/AnswerInput.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Numora::History {

// Times are milliseconds since the Unix epoch, UTC.
using UtcMillis = std::int64_t;

constexpr UtcMillis MS_PER_DAY = 24LL * 60 * 60 * 1000;

// How a task ended for the player.
enum class Outcome { CORRECT, WRONG, TIMEOUT };

// "correct", "wrong", "timeout": the words kept in history.db.
const char* OutcomeName(Outcome _outcome);
std::optional<Outcome> OutcomeFromName(const std::string& _name);

// A game started in one of the modes.
struct SessionStart {
    std::string mode; // "QUIZ", "PRACTICE", "MARATHON" or "TRAINING"
    UtcMillis startedAt = 0;
};

// How a game ended: its last score and why it stopped ("menu", "restart", "quit").
struct SessionEnd {
    UtcMillis endedAt = 0;
    std::int32_t finalScore = 0;
    std::string reason;
};

// A game that ended with at least one answer, as the records screen lists it.
struct FinishedGame {
    std::string mode;
    UtcMillis endedAt = 0;
    std::int32_t finalScore = 0;
};

// One answered or timed-out task.
struct AnswerRecord {
    UtcMillis answeredAt = 0;
    std::string task;       // the text shown, e.g. "(3 × 4) + 5"
    std::string operation;  // the operation the task was made for: "ADDITION", ...
    std::string operations; // every operation in the task, in reading order, comma-separated
    std::string tier;       // "EASY", "MEDIUM", "HIGH"
    std::int32_t operationCount = 1;
    Outcome outcome = Outcome::CORRECT;
    std::int64_t responseMs = 0;
    std::optional<std::int64_t> timeLimitMs; // none: the task had no clock
    bool timerSlept = false;
    Data::AnswerInput input = Data::AnswerInput::CHOOSING; // picked from four, or typed
};

// An answer as read back, with the session it belongs to.
struct StoredAnswer {
    std::int64_t sessionId = 0;
    std::string mode;
    AnswerRecord answer;
};

} // namespace Numora::History
