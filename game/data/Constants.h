// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/ExpressionTier.h"
#include "game/data/Operation.h"
#include "game/data/StatsType.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace Numora::Data {

// Game-wide constants. The modes step through Operations and Tiers by index, the
// combinator draws an index into Operations and the player record keeps one entry per
// StatsTypes element, so the order of these arrays is part of the game.
//
// The five texts are settings of the build (cmake/Settings.cmake); an empty one means the
// build has no such page or address, and the information popup shows no button for it.
class Constants {
public:
    static const std::string_view DEVELOPER_EMAIL;
    static const std::string_view LINK_PRIVACY;
    static const std::string_view LINK_TERMS;
    static const std::string_view APP_STORE_LINK;
    static const std::string_view APP_STORE_GAMES_LINK;

    static constexpr std::array<Operation, 4> Operations{Operation::ADDITION, Operation::SUBTRACTION,
                                                         Operation::MULTIPLICATION, Operation::DIVISION};
    static constexpr std::array<ExpressionTier, 3> Tiers{ExpressionTier::EASY, ExpressionTier::MEDIUM,
                                                         ExpressionTier::HIGH};
    static constexpr std::array<StatsType, 4> StatsTypes{StatsType::QUIZ, StatsType::PRACTICE,
                                                         StatsType::PRACTICE_ANTIRECORD, StatsType::MARATHON};
};

namespace ConstantsChecks {
// Each array holds every value once, at the position of its stored number.
template <class E, std::size_t N>
constexpr bool NumberedInOrder(const std::array<E, N>& _values)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(_values[i]) != i) {
            return false;
        }
    }
    return true;
}
} // namespace ConstantsChecks

// The numbers are what the player record stores, and the order is what the modes step
// through: both stay as they are.
static_assert(ConstantsChecks::NumberedInOrder(Constants::Operations));
static_assert(ConstantsChecks::NumberedInOrder(Constants::Tiers));
static_assert(ConstantsChecks::NumberedInOrder(Constants::StatsTypes));
static_assert(Constants::Operations[2] == Operation::MULTIPLICATION);
static_assert(Constants::Tiers[1] == ExpressionTier::MEDIUM);
static_assert(Constants::StatsTypes[2] == StatsType::PRACTICE_ANTIRECORD);

} // namespace Numora::Data
