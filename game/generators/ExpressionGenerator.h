// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Expression.h"
#include "game/data/ExpressionTier.h"

#include <cstdint>
#include <memory>

namespace Numora::Generators {

// Builds single-operation expressions of one operation, in two ways: with fresh operands
// for a tier (the outermost operation of a task), or with operands whose result is a
// given number (to nest an expression in place of an operand without changing the value).
// Stateless; every draw goes through the engine's random source, so a seeded run repeats.
class ExpressionGenerator {
public:
    virtual ~ExpressionGenerator();

    // Two leaves drawn for _tier (one of the three tiers, else std::invalid_argument).
    virtual std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier) const = 0;
    // Two leaves whose result is exactly _result; the tier is only carried. The combinator
    // asks for 1 or more; other values still give the exact result, and a result whose
    // operands would not fit 32 bits throws std::out_of_range.
    virtual std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier, std::int32_t _result) const = 0;

protected:
    ExpressionGenerator() = default;

    // A uniformly random integer from _min to _max, both included.
    static int GetRandom(int _min, int _max);

    // _value as a 32-bit operand; std::out_of_range when it does not fit.
    static std::int32_t Operand(std::int64_t _value);
    // Throws std::invalid_argument unless _tier is EASY, MEDIUM or HIGH.
    [[noreturn]] static void ThrowUnknownTier(Data::ExpressionTier _tier);
};

} // namespace Numora::Generators
