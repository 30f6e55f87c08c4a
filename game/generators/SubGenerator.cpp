// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/generators/SubGenerator.h"

#include "engine/core/Random.h"
#include "game/data/SubExpression.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Numora::Generators {

using Data::ExpressionTier;

// Builds subtractions in two ways: one overload draws single digits so that the tier decides
// whether a borrow occurs, the other starts from a wanted result and looks for a fitting minuend.
// Both wrap the pair in a SubExpression. RangeOf leaves out its upper bound, so a range ending at
// 10 yields digits up to 9.
std::unique_ptr<Data::Expression> SubGenerator::Generate(ExpressionTier _tier) const
{
    int left = 0;
    int right = 0;
    switch (_tier) {
    case ExpressionTier::EASY: {
        const int c = Engine::Random::RangeOf(1, 10);
        const int u = Engine::Random::RangeOf(1, 9);
        // u stops at 8 so that a larger s exists: 4, 3 and 7 give 43 - 7 = 36, and the smallest
        // result is 11 - 9 = 2.
        const int s = Engine::Random::RangeOf(u + 1, 10);
        left = 10 * c + u;
        right = s;
        break;
    }
    case ExpressionTier::MEDIUM: {
        const int t = Engine::Random::RangeOf(2, 10);
        const int u = Engine::Random::RangeOf(1, 10);
        const int d = Engine::Random::RangeOf(1, t);
        // s is at most u, so the units never borrow: 56 - 24 = 32.
        const int s = Engine::Random::RangeOf(1, u + 1);
        left = 10 * t + u;
        right = 10 * d + s;
        break;
    }
    case ExpressionTier::HIGH: {
        const int t = Engine::Random::RangeOf(2, 10);
        const int u = Engine::Random::RangeOf(1, 9);
        const int d = Engine::Random::RangeOf(1, t);
        // s above u forces the borrow, and d below t keeps the result at 2 or more: 53 - 28 = 25.
        const int s = Engine::Random::RangeOf(u + 1, 10);
        left = 10 * t + u;
        right = 10 * d + s;
        break;
    }
    default:
        ThrowUnknownTier(_tier);
    }
    return std::make_unique<Data::SubExpression>(_tier, left, right);
}

std::unique_ptr<Data::Expression> SubGenerator::Generate(ExpressionTier _tier, std::int32_t _result) const
{
    std::int64_t minuend = 0;
    if (_result >= 2) {
        // The minuend from r + 1 to 2r - 1 keeps both operands at least 1.
        if (_result > std::numeric_limits<std::int32_t>::max() / 2) {
            throw std::out_of_range("A subtraction towards " + std::to_string(_result) +
                                    " needs a minuend beyond 32 bits");
        }
        minuend = Engine::Random::RangeOf(_result + 1, 2 * _result);
    } else if (_result == 1) {
        minuend = 2;
    } else {
        // The range above is empty here; a minuend of 1 still gives the exact value and a
        // positive subtrahend.
        minuend = 1;
    }
    // The 64-bit minuend makes this difference 64-bit too, so a very negative result cannot
    // overflow it. A result of -4 gives 1 - 5.
    return std::make_unique<Data::SubExpression>(_tier, Operand(minuend), Operand(minuend - _result));
}

} // namespace Numora::Generators
