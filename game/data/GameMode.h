// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace Numora::Data {

// The mode chosen in the main menu.
enum class GameMode : std::int32_t {
    QUIZ = 0,
    PRACTICE = 1,
    MARATHON = 2,
    // Not kept in the player record: Training keeps what it learns in the history.
    TRAINING = 3,
};

} // namespace Numora::Data
