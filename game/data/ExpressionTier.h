// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Numora::Data {

// Difficulty of the operands a generator draws. The numbers are stored in the player
// record and enter the time limit and the scores, so they never change.
enum class ExpressionTier : std::int32_t {
    EASY = 0,
    MEDIUM = 1,
    HIGH = 2,
};

// The member's name as written in code ("EASY"), for command lines and JSON.
std::string_view TierName(ExpressionTier _tier);
// The member named _name (exact, upper case), or nothing.
std::optional<ExpressionTier> TierFromName(std::string_view _name);

} // namespace Numora::Data
