// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Pace.h"
#include "game/data/StatsData.h"
#include "game/data/StatsType.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace Numora::Data {

// The score records of games played at a clocked pace other than normal (RELAXED, CALM),
// one per pace and mode. They live beside the player record, never in it: the record and
// its meaning stay as they are, so its bests, the menu's carousel and the leaderboards
// know only the normal pace. Each best is kept as its own entry of the digest-checked
// store, under KeyOf ("PACE_BEST_RELAXED_QUIZ"), which a build that knows no pace never
// reads. Nothing is ever pending for a leaderboard on these records.
class PacedRecords {
public:
    // The paces that have records of their own.
    static constexpr std::array<Pace, 2> PACES = {Pace::RELAXED, Pace::CALM};

    // The store entry of the best of _type at _pace; throws std::logic_error for a pace
    // without records of its own.
    static std::string KeyOf(Pace _pace, StatsType _type);

    // The live record of _type at _pace, made (all scores 0) on first use; it stays at its
    // address for the life of this object. Throws as KeyOf does.
    StatsData& Stats(Pace _pace, StatsType _type);
    // Every record made so far, with its pace, in a fixed order.
    void ForEach(const std::function<void(Pace _pace, const StatsData& _stats)>& _action) const;

private:
    std::map<std::pair<Pace, StatsType>, StatsData> records;
};

} // namespace Numora::Data
