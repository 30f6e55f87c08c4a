// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/generators/ExpressionGenerator.h"

#include "engine/core/Random.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Numora::Generators {

// Holds the helpers shared by the concrete generators: an inclusive random draw, a checked
// narrowing to 32 bits and the error for an unknown tier.
ExpressionGenerator::~ExpressionGenerator() = default;

int ExpressionGenerator::GetRandom(int _min, int _max)
{
    // Checked first, since _max + 1 below would overflow.
    if (_max == std::numeric_limits<int>::max()) {
        throw std::out_of_range("GetRandom cannot include the largest integer as its maximum");
    }
    return Engine::Random::RangeOf(_min, _max + 1);
}

std::int32_t ExpressionGenerator::Operand(std::int64_t _value)
{
    // Compared while still 64 bits wide; after the cast an overflow could no longer be seen.
    if (_value < std::numeric_limits<std::int32_t>::min() || _value > std::numeric_limits<std::int32_t>::max()) {
        throw std::out_of_range("An operand must fit 32 bits, got " + std::to_string(_value));
    }
    return static_cast<std::int32_t>(_value);
}

// Does not look at the tier itself: it throws on every call, so it belongs in the default branch
// of a switch.
void ExpressionGenerator::ThrowUnknownTier(Data::ExpressionTier _tier)
{
    throw std::invalid_argument("A generator needs the tier EASY, MEDIUM or HIGH, got " +
                                std::to_string(static_cast<std::int32_t>(_tier)));
}

} // namespace Numora::Generators
