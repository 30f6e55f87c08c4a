// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/learning/LearnerModel.h"

#include <vector>

namespace Numora::UIControllers::Training {

// What Training reads of the player's past, handed to it when its area is built (so a test
// trains on a history of its own): the learner model fed from every answer the history
// keeps, the time now and the days played in a row. Training writes nothing here: its
// answers reach the history through the task panel like every mode's.
class TrainingHistory {
public:
    virtual ~TrainingHistory() = default;
    // Milliseconds since the Unix epoch, UTC, on the history's clock.
    virtual Learning::Millis Now() = 0;
    // The model after every answer kept so far, in time order.
    virtual Learning::LearnerModel Model() = 0;
    // Days in a row, ending today, on which the player answered at least once (0: none
    // today).
    virtual int StreakDays() = 0;

    // The running game's history; with none (history off, a bare scene) an empty model on
    // the system clock.
    static TrainingHistory& OfGame();
};

// Days in a row ending with the last entry of _answersPerDay (oldest first, today last)
// that hold at least one answer.
int StreakOf(const std::vector<long long>& _answersPerDay);

} // namespace Numora::UIControllers::Training
