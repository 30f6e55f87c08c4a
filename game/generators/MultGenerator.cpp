// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/generators/MultGenerator.h"

#include "engine/core/Random.h"
#include "framework/GroundworkExtensions.h"
#include "framework/HelperUtils.h"
#include "game/data/MultExpression.h"
#include "game/generators/NumoraUtils.h"

#include <array>
#include <span>

namespace Numora::Generators {

using Data::ExpressionTier;

std::unique_ptr<Data::Expression> MultGenerator::Generate(ExpressionTier _tier) const
{
    int x = 0;
    int y = 0;
    switch (_tier) {
    case ExpressionTier::EASY:
        x = Engine::Random::RangeOf(4, 10);
        y = Engine::Random::RangeOf(4, 10);
        break;
    case ExpressionTier::MEDIUM:
        x = 10 + Engine::Random::RangeOf(2, 10);
        y = Engine::Random::RangeOf(2, 10);
        break;
    case ExpressionTier::HIGH:
        x = 20 + Engine::Random::RangeOf(1, 10);
        y = Engine::Random::RangeOf(2, 10);
        break;
    default:
        ThrowUnknownTier(_tier);
    }
    if (Groundwork::HelperUtils::RandBool()) {
        return std::make_unique<Data::MultExpression>(_tier, y, x);
    }
    return std::make_unique<Data::MultExpression>(_tier, x, y);
}

std::unique_ptr<Data::Expression> MultGenerator::Generate(ExpressionTier _tier, std::int32_t _result) const
{
    std::int32_t factor = 1;
    if (_result != 0) {
        // On the stack: a list on the heap would cost as much as the rest of the expression.
        std::array<std::int32_t, NumoraUtils::DIVIDERS_MAX> found;
        const std::span<const std::int32_t> dividers(found.data(), NumoraUtils::FindDividers(_result, false, found));
        if (!dividers.empty()) {
            factor = Groundwork::GroundworkExtensions::GetRandom(dividers);
        } else {
            // 1 or a prime (or their negatives): the only split is by itself or by 1.
            factor = Groundwork::HelperUtils::RandBool() ? _result : 1;
        }
    }
    return std::make_unique<Data::MultExpression>(_tier, _result / factor, factor);
}

} // namespace Numora::Generators
