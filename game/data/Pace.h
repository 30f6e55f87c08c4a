// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

namespace Numora::Data {

// How much time the player gives each task: the task's own limit (NORMAL), half as much
// again (RELAXED), twice as much (CALM), or no clock at all (NO_CLOCK). The points are
// worked out from the limit the task really ran against, so a slower pace does not take
// points away, but only NORMAL scores compete on the shared boards and the menu's bests.
enum class Pace { NORMAL, RELAXED, CALM, NO_CLOCK };

// "normal", "relaxed", "calm", "no_clock": the words sent with the analytics.
const char* PaceName(Pace _pace);
std::optional<Pace> PaceFromName(const std::string& _name);

// Whether tasks at _pace run against a clock.
bool HasClock(Pace _pace);
// What a task's time limit is multiplied by: 1, 1.5 or 2; NO_CLOCK has none and throws
// std::logic_error.
float TimeFactor(Pace _pace);
// The pace of a mode that needs a clock (Quiz, Marathon): NO_CLOCK plays as CALM, the
// most time a clocked pace gives; every other pace is itself.
Pace ClockedPace(Pace _pace);
// The next choice of the setting, in the order shown: NORMAL, RELAXED, CALM, NO_CLOCK, NORMAL.
Pace NextPace(Pace _pace);

// The player's choice, kept in the plain preference store beside the answer input: a
// taste, not a result, so it has no place in the digest-checked player record.
class PaceSetting {
public:
    static constexpr const char* PREFS_KEY = "pace";

    // NORMAL when nothing or something unknown is stored.
    static Pace Load();
    static void Save(Pace _pace);
};

} // namespace Numora::Data
