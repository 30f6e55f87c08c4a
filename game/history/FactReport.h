// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/HistoryRecords.h"
#include "game/learning/LearnerModel.h"

#include <optional>
#include <vector>

namespace Numora::History {

class HistoryStore;

// Per fact, what the player has done with it and what the learner model expects of it now:
// the one source of `numora stats --facts` and of the fact map, so they always agree. The
// model reads every answer of every mode in time order, each task credited to its facts as
// Learning::CreditFacts says; each answer counts as chosen out of four or typed, as the
// history kept it.
struct FactRow {
    Learning::Fact fact;
    std::int64_t answers = 0; // tasks that held the fact
    std::int64_t right = 0;
    std::optional<double> medianMs; // of the time credited to the fact
    double predictedRecall = 0.0;   // right within 3 s, typed, at the report's time
    bool due = false;               // predicted recall below 0.9
};

struct FactReport {
    std::vector<FactRow> rows; // by fact: operation, then operands
    Learning::LearnerModel model;
};

FactReport BuildFactReport(const HistoryStore& _store, UtcMillis _now);

} // namespace Numora::History
