// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/HistoryRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Numora::History {

class HistoryStore;

// Answers of one operation and tier in a window of time.
struct KindStats {
    std::string operation; // "ADDITION", ...
    std::string tier;      // "EASY", ...
    std::int64_t answers = 0;
    std::int64_t correct = 0;
    std::int64_t timedOut = 0;
    // The median response time; none without answers.
    std::optional<double> medianMs;

    // Share of right answers, 0 to 1; 0 without answers.
    double Accuracy() const { return answers > 0 ? static_cast<double>(correct) / static_cast<double>(answers) : 0.0; }
};

// Answers of one UTC day.
struct DayStats {
    UtcMillis dayStart = 0;
    std::int64_t answers = 0;
    std::int64_t correct = 0;
};

// What to practise: the operation and tier with the lowest accuracy among those with at
// least MIN_ANSWERS_FOR_ADVICE answers (ties go to the slower median), and the operation
// count played most often there (ties to the smaller).
struct Advice {
    KindStats kind;
    std::int32_t operationCount = 1;
};

// Everything the progress screen and `numora stats` show, aggregated in SQL.
struct ProgressReport {
    static constexpr int WEEK_DAYS = 7;
    static constexpr int CHART_DAYS = 30;
    static constexpr std::int64_t MIN_ANSWERS_FOR_ADVICE = 20;

    // Every operation × tier, operations then tiers in the game's order (12 entries),
    // also those without answers.
    std::vector<KindStats> week;
    std::vector<KindStats> allTime;
    // CHART_DAYS days ending with today, oldest first, empty days included.
    std::vector<DayStats> days;
    std::optional<Advice> weakest;

    std::int64_t TotalAnswers() const;
    std::int64_t TotalCorrect() const;
    std::int64_t TotalTimedOut() const;
    bool IsEmpty() const { return TotalAnswers() == 0; }
};

// Aggregates the store's answers as of _now. "All time" starts at _since (0: the first
// answer); the week is the last WEEK_DAYS days, never before _since. A closed store gives
// an empty report.
ProgressReport BuildReport(const HistoryStore& _store, UtcMillis _now, UtcMillis _since = 0);

// The day start (UTC midnight) of a moment.
inline UtcMillis DayStart(UtcMillis _time) { return (_time >= 0 ? _time / MS_PER_DAY : (_time - MS_PER_DAY + 1) / MS_PER_DAY) * MS_PER_DAY; }

} // namespace Numora::History
