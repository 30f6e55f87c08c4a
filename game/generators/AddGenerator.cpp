// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/generators/AddGenerator.h"

#include "engine/core/Random.h"
#include "framework/HelperUtils.h"
#include "game/data/AddExpression.h"

namespace Numora::Generators {

using Data::ExpressionTier;

// Builds additions in two ways: from digits drawn for a tier, or by splitting a given result into
// two addends. The tier form draws tens and units separately, so that the range of the second unit
// can depend on the first and decide the carry. RangeOf leaves out its upper bound.
std::unique_ptr<Data::Expression> AddGenerator::Generate(ExpressionTier _tier) const
{
    int n1 = 0;
    int n2 = 0;
    switch (_tier) {
    case ExpressionTier::EASY: {
        const int c = Engine::Random::RangeOf(1, 10);
        const int u = Engine::Random::RangeOf(2, 10);
        // With u = 2 only 9 is possible, with u = 9 anything from 2 to 9. Starting u at 2 keeps
        // this range from being empty.
        const int a = Engine::Random::RangeOf(11 - u, 10);
        n1 = 10 * c + u;
        n2 = a;
        break;
    }
    case ExpressionTier::MEDIUM: {
        const int c = Engine::Random::RangeOf(1, 10);
        const int u = Engine::Random::RangeOf(1, 9);
        const int d = Engine::Random::RangeOf(1, 10);
        // With u = 8 this gives 1 or 2, so the units reach 10 at most.
        const int a = Engine::Random::RangeOf(1, 11 - u);
        n1 = 10 * c + u;
        n2 = 10 * d + a;
        break;
    }
    case ExpressionTier::HIGH: {
        const int c = Engine::Random::RangeOf(1, 10);
        const int u = Engine::Random::RangeOf(2, 10);
        const int d = Engine::Random::RangeOf(1, 10);
        const int a = Engine::Random::RangeOf(11 - u, 10);
        n1 = 10 * c + u;
        n2 = 10 * d + a;
        break;
    }
    default:
        ThrowUnknownTier(_tier);
    }
    if (Groundwork::HelperUtils::RandBool()) {
        return std::make_unique<Data::AddExpression>(_tier, n2, n1);
    }
    return std::make_unique<Data::AddExpression>(_tier, n1, n2);
}

std::unique_ptr<Data::Expression> AddGenerator::Generate(ExpressionTier _tier, std::int32_t _result) const
{
    // From 2 on both addends are at least 1; below, one of them is 0.
    const int a = _result >= 2 ? Engine::Random::RangeOf(1, _result) : Engine::Random::RangeOf(0, 2);
    // Subtracted in 64 bits, so that a difference below the 32-bit range reaches Operand and
    // throws there instead of overflowing.
    return std::make_unique<Data::AddExpression>(_tier, Operand(a), Operand(std::int64_t{_result} - a));
}

} // namespace Numora::Generators
