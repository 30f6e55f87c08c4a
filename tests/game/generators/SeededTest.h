// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/data/Expression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Numora::Generators::Testing {

// A running engine whose random source the tests reseed, so each case is reproducible and
// an independent Engine::Random of the same seed can replay the expected draws.
class SeededTest : public ::testing::Test {
protected:
    void Reseed(std::uint64_t _seed) { runtime.GetRandom().Reseed(_seed); }
    // The next draw of the engine, to compare with an oracle that should be at the same point.
    int NextEngineDraw() { return runtime.GetRandom().Range(0, 1 << 30); }

    Engine::Runtime runtime{Engine::Runtime::Options{.seed = 42}};
};

// Both operands of a generated expression are leaves; their values.
inline std::pair<std::int32_t, std::int32_t> Operands(const Data::Expression& _expression)
{
    EXPECT_EQ(dynamic_cast<const Data::Expression*>(&_expression.LeftElement()), nullptr);
    EXPECT_EQ(dynamic_cast<const Data::Expression*>(&_expression.RightElement()), nullptr);
    return {_expression.LeftElement().Value(), _expression.RightElement().Value()};
}

} // namespace Numora::Generators::Testing
