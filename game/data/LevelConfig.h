// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/ExpressionTier.h"
#include "game/data/Operation.h"

#include <cstdint>

namespace Numora::Data {

// What a task is generated from: operation, tier and number of operations. Also the
// Practice settings kept in the player record. The setters check nothing; the modes keep
// ExpressionsCount between 1 and 4.
class LevelConfig {
public:
    LevelConfig() = default;
    LevelConfig(Data::Operation _operation, ExpressionTier _tier, std::int32_t _expressionsCount)
        : operation(_operation), tier(_tier), expressionsCount(_expressionsCount)
    {
    }

    Data::Operation Operation() const { return operation; }
    void SetOperation(Data::Operation _operation) { operation = _operation; }
    ExpressionTier Tier() const { return tier; }
    void SetTier(ExpressionTier _tier) { tier = _tier; }
    std::int32_t ExpressionsCount() const { return expressionsCount; }
    void SetExpressionsCount(std::int32_t _expressionsCount) { expressionsCount = _expressionsCount; }

    friend bool operator==(const LevelConfig&, const LevelConfig&) = default;

private:
    Data::Operation operation = Data::Operation::ADDITION;
    ExpressionTier tier = ExpressionTier::EASY;
    std::int32_t expressionsCount = 1;
};

} // namespace Numora::Data
