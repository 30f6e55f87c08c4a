// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Constants.h"

#include <cstdint>

namespace Numora::UIControllers::Marathon {

// The difficulty step of one operation in a marathon run, on a ladder of twelve steps:
// (EASY, 1) (EASY, 2) (EASY, 3) (EASY, 4) (MEDIUM, 1) ... (HIGH, 4), each pair being
// (tier, operations per task). A plain value: the marathon reads a copy and writes the
// whole entry back.
struct OperationData {
    static constexpr std::int32_t MAX_EXPRESSIONS_COUNT = 4;
    static constexpr std::int32_t LAST_TIER_ID = static_cast<std::int32_t>(Data::Constants::Tiers.size()) - 1;

    // Index into Constants::Tiers.
    std::int32_t tierId = 0;
    // Operations per task, 1 to 4.
    std::int32_t expressionsCount = 1;

    // One step up; the top step stays where it is.
    OperationData Raised() const
    {
        if (expressionsCount < MAX_EXPRESSIONS_COUNT) {
            return {tierId, expressionsCount + 1};
        }
        if (tierId < LAST_TIER_ID) {
            return {tierId + 1, 1};
        }
        return *this;
    }

    // One step down; the bottom step stays where it is.
    OperationData Lowered() const
    {
        if (expressionsCount >= 2) {
            return {tierId, expressionsCount - 1};
        }
        if (tierId > 0) {
            return {tierId - 1, MAX_EXPRESSIONS_COUNT};
        }
        return *this;
    }

    friend bool operator==(const OperationData&, const OperationData&) = default;
};

} // namespace Numora::UIControllers::Marathon
