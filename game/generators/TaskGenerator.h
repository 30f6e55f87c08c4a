// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Answer.h"
#include "game/data/LevelConfig.h"
#include "game/data/Task.h"
#include "game/generators/ExpressionCombinator.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Numora::Generators {

// Wraps a combined expression into a task: four distinct positive answers, one of them
// the value and three near misses from a table chosen by the size of the value, and a time
// limit that grows with the tier and the number of operations. One per task panel; it keeps
// nothing from one task to the next.
class TaskGenerator {
public:
    static constexpr std::array<std::int32_t, 8> Corrections1Digit{1, 2, 3, 4, -1, -2, -3, -4};
    static constexpr std::array<std::int32_t, 12> Corrections2Digits{2, -2, 4, -4, 8, -8, 10, 20, 30, -10, -20, -30};
    static constexpr std::array<std::int32_t, 12> Corrections3Digits{2,   -2,  10,  -10, 20,   -20,
                                                                     50,  -50, 100, 200, -100, -200};

    TaskGenerator();

    // A new task for _config (see ExpressionCombinator::Generate for the tree).
    Data::Task Generate(const ExpressionCombinator::Config& _config);

    // The answer step of Generate for a value of 2 or more (else std::invalid_argument): the
    // position of the right answer is drawn first, then each wrong answer takes a random
    // correction out of the table until one keeps the answer positive. Public so that the
    // answer rules can be checked for any value a task can have.
    std::array<Data::Answer, Data::Task::ANSWERS_COUNT> CreateAnswers(std::int32_t _value);

    // 2 + 3 · (tier + 1) · count seconds, in single precision.
    static float TimeFor(const Data::LevelConfig& _levelConfig);

private:
    std::vector<std::int32_t> corrections;
};

} // namespace Numora::Generators
