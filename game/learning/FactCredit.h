// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/learning/LearnerModel.h"

#include <vector>

namespace Numora::Learning {

// How one answered task counts for each of its facts.
//
// A task of one operation is one full answer to its fact. A task of n operations says less
// about each step:
// - right: every step was right, so each fact gets a right answer of full weight, with
//   1/n of the task's time (the steps were done one after another);
// - wrong or timed out: one step or more failed, but the answer does not say which, so each
//   fact gets a wrong answer of weight 1/n: the blame is shared, and a fact that is in
//   fact known loses little from one bad task around it.
// A timed-out answer counts the task's limit as its time.
struct TaskAnswer {
    std::vector<Fact> facts;
    Millis at = 0;
    bool right = false;
    double seconds = 0.0;
    std::optional<double> limitSeconds;
    InputKind input = InputKind::CHOSEN;
};

std::vector<FactAnswer> CreditFacts(const TaskAnswer& _task);

} // namespace Numora::Learning
