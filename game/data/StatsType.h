// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace Numora::Data {

// One score record and one leaderboard each. The numbers are stored in the player record.
enum class StatsType : std::int32_t {
    QUIZ = 0,
    PRACTICE = 1,
    PRACTICE_ANTIRECORD = 2,
    MARATHON = 3,
};

} // namespace Numora::Data
