// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/ExpressionTier.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Numora::Data {

namespace {
constexpr std::array<std::string_view, 3> NAMES{"EASY", "MEDIUM", "HIGH"};
}

std::string_view TierName(ExpressionTier _tier)
{
    const auto index = static_cast<std::size_t>(_tier);
    if (index >= NAMES.size()) {
        throw std::invalid_argument("TierName needs one of the three tiers, got " +
                                    std::to_string(static_cast<std::int32_t>(_tier)));
    }
    return NAMES[index];
}

std::optional<ExpressionTier> TierFromName(std::string_view _name)
{
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == _name) {
            return static_cast<ExpressionTier>(i);
        }
    }
    return std::nullopt;
}

} // namespace Numora::Data
