// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/LevelConfig.h"
#include "game/data/Task.h"
#include "game/generators/TaskGenerator.h"
#include "game/learning/Fact.h"

#include <vector>

namespace Numora::UIControllers::Training {

// A Training task: one fact as a task of one operation, with four answers made as the
// generators make them and the countdown the session plan gives the fact.
struct FactTask {
    Data::Task task;
    // Describes the task to the history: the fact's operation, one operation, the easy tier.
    Data::LevelConfig levelConfig;

    // A value below 2 (13 - 13, 7 ÷ 7 in a custom set) gets the nearest four values from 0
    // up, since the near misses of the generators keep to values above 0.
    static FactTask Of(const Learning::Fact& _fact, float _seconds, Generators::TaskGenerator& _generator);
    // A task of the path's last stage: two operations, as the generators make them, of the
    // tier _index picks in turn (easy, medium, hard), a random top operation and random inner
    // ones, on the generators' own countdown.
    static FactTask TwoOperations(int _index, Generators::TaskGenerator& _generator);
    // The facts of the task, as the history reads them from its text.
    std::vector<Learning::Fact> Facts() const;
};

} // namespace Numora::UIControllers::Training
