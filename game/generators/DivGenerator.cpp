// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/generators/DivGenerator.h"

#include "engine/core/Random.h"
#include "framework/HelperUtils.h"
#include "game/data/DivExpression.h"

#include <cstdlib>

namespace Numora::Generators {

using Data::ExpressionTier;

// Builds divisions without remainder by working backwards: the dividend is always a product that
// contains the divisor. The tier form draws two factors and divides their product by one of them;
// the other form multiplies the wanted result by a drawn divisor.
std::unique_ptr<Data::Expression> DivGenerator::Generate(ExpressionTier _tier) const
{
    int p = 0;
    int q = 0;
    switch (_tier) {
    case ExpressionTier::EASY:
        p = Engine::Random::RangeOf(4, 10);
        q = Engine::Random::RangeOf(4, 10);
        break;
    case ExpressionTier::MEDIUM:
        p = 10 + Engine::Random::RangeOf(2, 10);
        q = Engine::Random::RangeOf(2, 10);
        break;
    case ExpressionTier::HIGH:
        p = 20 + Engine::Random::RangeOf(1, 10);
        q = Engine::Random::RangeOf(2, 10);
        break;
    default:
        ThrowUnknownTier(_tier);
    }
    // The factor not chosen is the quotient: p = 14 and q = 6 give 84 ÷ 14 = 6 or 84 ÷ 6 = 14.
    const int divisor = Groundwork::HelperUtils::RandBool() ? p : q;
    return std::make_unique<Data::DivExpression>(_tier, p * q, divisor);
}

std::unique_ptr<Data::Expression> DivGenerator::Generate(ExpressionTier _tier, std::int32_t _result) const
{
    // Handled apart, with a number from 20 to 90 divided by itself; the general path below would
    // give only 2 ÷ 2 to 5 ÷ 5.
    if (_result == 1) {
        const int k = Engine::Random::RangeOf(20, 91);
        return std::make_unique<Data::DivExpression>(_tier, k, k);
    }
    if (_result == 0) {
        const int k = Engine::Random::RangeOf(2, 10);
        return std::make_unique<Data::DivExpression>(_tier, 0, k);
    }
    // Larger results get smaller divisors so that the dividend stays readable. A negative
    // result (never asked for) takes the divisor by its magnitude; r·k ÷ k is exact either way.
    const std::int64_t magnitude = std::llabs(std::int64_t{_result});
    // Above 50 the divisor stays 2. Up to 25 it is 2 to 5 (dividend at most 125), up to 50 it is 2
    // or 3 (at most 150).
    int k = 2;
    if (magnitude <= 25) {
        k = Engine::Random::RangeOf(2, 6);
    } else if (magnitude <= 50) {
        k = Engine::Random::RangeOf(2, 4);
    }
    return std::make_unique<Data::DivExpression>(_tier, Operand(std::int64_t{_result} * k), Operand(k));
}

} // namespace Numora::Generators
