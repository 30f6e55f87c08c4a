// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Constants.h"
#include "game/generators/TaskGenerator.h"
#include "tests/game/generators/SeededTest.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Numora::Generators {
namespace {

using Data::Answer;
using Data::ExpressionTier;
using Data::LevelConfig;
using Data::Operation;

// Checks how a task gets its four answers, its time and its expression. Most cases call the
// generator directly, flatten the answers to plain numbers with this helper and compare them with
// the correction tables or with a second implementation of the rules. Reseeding the engine puts
// its random source at a known point, so that an oracle or a second run can repeat the same draws.
// The order of draws is therefore part of what is tested: an extra or swapped draw breaks the
// replay cases even when the answers still look plausible.
std::vector<std::int32_t> Values(const std::array<Answer, 4>& _answers)
{
    std::vector<std::int32_t> values;
    for (const auto& answer : _answers) {
        values.push_back(answer.Value());
    }
    return values;
}

// The answer rules replayed on a separate source: the right answer's position first, then
// per wrong answer random entries taken out of the table until one keeps it positive.
std::vector<std::int32_t> ReplayAnswers(Engine::Random& _random, std::int32_t _value)
{
    // The order of the entries matters as much as their values, because a drawn index picks by
    // position. Reordering a table changes the replayed answers.
    std::vector<std::int32_t> pool;
    if (_value <= 9) {
        pool = {1, 2, 3, 4, -1, -2, -3, -4};
    } else if (_value <= 99) {
        pool = {2, -2, 4, -4, 8, -8, 10, 20, 30, -10, -20, -30};
    } else {
        pool = {2, -2, 10, -10, 20, -20, 50, -50, 100, 200, -100, -200};
    }
    // All four slots start as the right value; the loop overwrites three and skips the one at the
    // drawn position.
    std::vector<std::int32_t> answers(4, _value);
    const int right = _random.Range(0, 4);
    for (int i = 0; i < 4; ++i) {
        if (i == right) {
            continue;
        }
        std::int32_t answer = 0;
        do {
            const int j = _random.Range(0, static_cast<int>(pool.size()));
            answer = _value + pool[static_cast<std::size_t>(j)];
            // The entry goes even when its answer is rejected, so it can't be drawn twice and the
            // wrong answers stay distinct. For 2, the entries -2, -3 and -4 give 0 or less, which
            // leaves five usable ones for three slots. Erasing keeps the remaining order, on which
            // later indexes depend.
            pool.erase(pool.begin() + j);
        } while (answer <= 0);
        answers[static_cast<std::size_t>(i)] = answer;
    }
    return answers;
}

class TaskGeneratorTest : public Testing::SeededTest {
protected:
    TaskGenerator generator;
};

// One generator for all values and seeds: nothing may carry over from one task to the next.
TEST_F(TaskGeneratorTest, AnswersFollowTheTablesDrawForDraw)
{
    for (std::int32_t value = 2; value <= 1100; ++value) {
        for (std::uint64_t seed = 0; seed < 8; ++seed) {
            Reseed(seed * 7919 + static_cast<std::uint64_t>(value));
            Engine::Random oracle(seed * 7919 + static_cast<std::uint64_t>(value));
            ASSERT_EQ(Values(generator.CreateAnswers(value)), ReplayAnswers(oracle, value)) << "value " << value;
            // Equal answers alone would not show an extra draw at the end. Comparing the next
            // number of both sources proves that they consumed the same amount.
            ASSERT_EQ(NextEngineDraw(), oracle.Range(0, 1 << 30)) << "value " << value;
        }
    }
}

TEST_F(TaskGeneratorTest, AnswersAreDistinctPositiveNearMisses)
{
    for (std::int32_t value = 2; value <= 1100; ++value) {
        // Each branch builds a temporary vector, giving the three tables one common type; binding
        // it to a const reference keeps it alive for the whole loop body.
        const auto& table = value <= 9    ? std::vector<std::int32_t>(TaskGenerator::Corrections1Digit.begin(),
                                                                      TaskGenerator::Corrections1Digit.end())
                            : value <= 99 ? std::vector<std::int32_t>(TaskGenerator::Corrections2Digits.begin(),
                                                                      TaskGenerator::Corrections2Digits.end())
                                          : std::vector<std::int32_t>(TaskGenerator::Corrections3Digits.begin(),
                                                                      TaskGenerator::Corrections3Digits.end());
        for (int draw = 0; draw < 10; ++draw) {
            const auto answers = Values(generator.CreateAnswers(value));
            ASSERT_EQ(std::count(answers.begin(), answers.end(), value), 1) << value;
            ASSERT_EQ(std::set<std::int32_t>(answers.begin(), answers.end()).size(), 4u) << value;
            for (const auto answer : answers) {
                ASSERT_GT(answer, 0) << value;
                if (answer != value) {
                    ASSERT_NE(std::find(table.begin(), table.end(), answer - value), table.end()) << value;
                    // One-digit corrections include odd steps such as 1 and -3, so parity is
                    // checked only from 10 on. There an odd value like 57 gets only odd wrong
                    // answers, and parity doesn't give the right one away.
                    if (value >= 10) {
                        ASSERT_EQ(answer % 2, value % 2) << "two- and three-digit corrections are even";
                    }
                }
            }
        }
    }
}

TEST_F(TaskGeneratorTest, CorrectionsThatWouldNotBePositiveAreRejected)
{
    // The values sit at the edges of the tables (9 and 10, 99 and 100) and where negative
    // corrections start to drop out. For 10 the entry -10 would give 0, so 0 is missing from its
    // set; for 31 even -30 leaves 1, so all twelve entries appear.
    struct Case {
        std::int32_t value;
        std::set<std::int32_t> wrongAnswers;
    };
    const Case cases[] = {
        {2, {1, 3, 4, 5, 6}},
        {3, {1, 2, 4, 5, 6, 7}},
        {9, {5, 6, 7, 8, 10, 11, 12, 13}},
        {10, {2, 6, 8, 12, 14, 18, 20, 30, 40}},
        {31, {1, 11, 21, 23, 27, 29, 33, 35, 39, 41, 51, 61}},
        {99, {69, 79, 89, 91, 95, 97, 101, 103, 107, 109, 119, 129}},
        {100, {50, 80, 90, 98, 102, 110, 120, 150, 200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::set<std::int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            for (const auto answer : Values(generator.CreateAnswers(c.value))) {
                if (answer != c.value) {
                    seen.insert(answer);
                }
            }
        }
        // Set equality works both ways: a forbidden answer fails, and so does a permitted one that
        // never turned up in 2000 tasks.
        EXPECT_EQ(seen, c.wrongAnswers);
    }
}

TEST_F(TaskGeneratorTest, TheRightAnswerIsAnywhere)
{
    std::array<int, 4> positions{};
    for (int i = 0; i < 8000; ++i) {
        const auto answers = Values(generator.CreateAnswers(57));
        positions[static_cast<std::size_t>(std::find(answers.begin(), answers.end(), 57) - answers.begin())]++;
    }
    // An even spread puts the right answer about 2000 times in each slot. The standard deviation
    // is near 39, so the margin of 200 is about five of them.
    for (const int count : positions) {
        EXPECT_GT(count, 1800);
        EXPECT_LT(count, 2200);
    }
}

TEST_F(TaskGeneratorTest, ValuesBelowTwoAreRefused)
{
    EXPECT_THROW(generator.CreateAnswers(1), std::invalid_argument);
    EXPECT_THROW(generator.CreateAnswers(-20), std::invalid_argument);
}

TEST_F(TaskGeneratorTest, TimeTable)
{
    // Rows are tiers and columns are operation counts from 1 to 4. The numbers follow 2 + 3 × (row
    // + 1) × count, with rows from 0: the middle tier with three operations gives 2 + 3 × 2 × 3 =
    // 20.
    const float expected[3][4] = {{5, 8, 11, 14}, {8, 14, 20, 26}, {11, 20, 29, 38}};
    for (const auto tier : Data::Constants::Tiers) {
        for (int count = 1; count <= 4; ++count) {
            SCOPED_TRACE(std::string(Data::TierName(tier)) + " x" + std::to_string(count));
            const float time = expected[static_cast<int>(tier)][count - 1];
            const LevelConfig level(Operation::SUBTRACTION, tier, count);
            EXPECT_EQ(TaskGenerator::TimeFor(level), time);
            EXPECT_EQ(generator.Generate(ExpressionCombinator::Config(level)).Time(), time);
        }
    }
}

TEST_F(TaskGeneratorTest, TasksForEveryConfiguration)
{
    for (const auto operation : Data::Constants::Operations) {
        for (const auto tier : Data::Constants::Tiers) {
            for (int count = 1; count <= 4; ++count) {
                SCOPED_TRACE(std::string(Data::OperationName(operation)) + " " + std::string(Data::TierName(tier)) +
                             " x" + std::to_string(count));
                const LevelConfig level(operation, tier, count);
                for (int i = 0; i < 200; ++i) {
                    // The second argument alternates, so each configuration is tried 100 times
                    // with either setting.
                    const auto task = generator.Generate(ExpressionCombinator::Config(level, i % 2 == 0));
                    const std::int32_t value = task.Expression().Value();
                    // CreateAnswers throws below 2, so a tree with a smaller value could not
                    // become a task.
                    ASSERT_GE(value, 2);
                    ASSERT_EQ(task.Expression().Operation(), operation);
                    ASSERT_EQ(task.Expression().Tier(), tier);
                    int correct = 0;
                    for (const auto& answer : task.Answers()) {
                        correct += task.IsAnswerCorrect(answer) ? 1 : 0;
                        ASSERT_EQ(task.IsAnswerCorrect(answer), answer.Value() == value);
                    }
                    ASSERT_EQ(correct, 1);
                }
            }
        }
    }
}

// The answers are drawn right after the tree: replaying the answer step from the state the
// combinator leaves behind gives the task's answers.
TEST_F(TaskGeneratorTest, AnswersAreDrawnAfterTheTree)
{
    const LevelConfig level(Operation::ADDITION, ExpressionTier::MEDIUM, 3);
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        Reseed(seed);
        const auto tree = ExpressionCombinator::Generate(ExpressionCombinator::Config(level, true));
        const auto expected = Values(generator.CreateAnswers(tree->Value()));
        // Going back to the same seed makes Generate repeat the tree and answer draws that were
        // just made in two separate steps.
        Reseed(seed);
        const auto task = generator.Generate(ExpressionCombinator::Config(level, true));
        ASSERT_EQ(task.Expression().ToString(), tree->ToString());
        ASSERT_EQ(Values(task.Answers()), expected);
    }
}

} // namespace
} // namespace Numora::Generators
