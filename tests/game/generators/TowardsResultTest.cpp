// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Constants.h"
#include "game/generators/AddGenerator.h"
#include "game/generators/DivGenerator.h"
#include "game/generators/MultGenerator.h"
#include "game/generators/NumoraUtils.h"
#include "game/generators/SubGenerator.h"
#include "tests/game/generators/SeededTest.h"

#include <algorithm>
#include <set>
#include <string>

namespace Numora::Generators {
namespace {

using Data::ExpressionTier;
using Data::Operation;

// Checks the four operation generators when they are asked for an expression with a given result.
// Small results are compared with the complete set of texts they may produce, while wide ranges of
// results are checked for an exact value and for operand limits. The generators are shared
// constants, reached either by name or through GeneratorFor, and the fixture supplies the engine
// whose random source they draw from. Since the sets are collected from random draws, the number
// of draws must be large enough for each permitted form to appear.
const AddGenerator ADD;
const SubGenerator SUB;
const MultGenerator MULT;
const DivGenerator DIV;

// Returns a reference to one of the constants above, so callers own nothing. The throw after the
// switch covers a value that matches none of the four cases.
const ExpressionGenerator& GeneratorFor(Operation _operation)
{
    switch (_operation) {
    case Operation::ADDITION:
        return ADD;
    case Operation::SUBTRACTION:
        return SUB;
    case Operation::MULTIPLICATION:
        return MULT;
    case Operation::DIVISION:
        return DIV;
    }
    throw std::logic_error("no such operation");
}

class TowardsResultTest : public Testing::SeededTest {
protected:
    // Repeated texts collapse in the set, so the return value is the collection of forms seen,
    // whatever their frequency. Comparing it for equality catches both unexpected forms and forms
    // that never came up.
    std::set<std::string> TextsTowards(Operation _operation, int _result, int _draws = 600)
    {
        std::set<std::string> texts;
        for (int i = 0; i < _draws; ++i) {
            texts.insert(GeneratorFor(_operation).Generate(ExpressionTier::EASY, _result)->ToString());
        }
        return texts;
    }
};

TEST_F(TowardsResultTest, SmallResultsGiveExactlyTheseForms)
{
    struct Case {
        Operation operation;
        int result;
        std::set<std::string> texts;
    };
    // The results lie around the points where the rules change. Division offers divisors up to 5
    // for 25, up to 3 for 26 and only 2 for 51. Multiplication uses the factor 1 for 13, which has
    // no other factors, but not for 12. Addition and subtraction avoid a zero operand from 2
    // upwards.
    const Case cases[] = {
        {Operation::MULTIPLICATION, 13, {"13 × 1", "1 × 13"}},
        {Operation::MULTIPLICATION, 1, {"1 × 1"}},
        {Operation::MULTIPLICATION, 12, {"6 × 2", "4 × 3", "3 × 4", "2 × 6"}},
        {Operation::MULTIPLICATION, 0, {"0 × 1"}},
        {Operation::DIVISION, 60, {"120 ÷ 2"}},
        {Operation::DIVISION, 30, {"60 ÷ 2", "90 ÷ 3"}},
        {Operation::DIVISION, 25, {"50 ÷ 2", "75 ÷ 3", "100 ÷ 4", "125 ÷ 5"}},
        {Operation::DIVISION, 26, {"52 ÷ 2", "78 ÷ 3"}},
        {Operation::DIVISION, 51, {"102 ÷ 2"}},
        {Operation::SUBTRACTION, 1, {"2 - 1"}},
        {Operation::SUBTRACTION, 2, {"3 - 1"}},
        {Operation::SUBTRACTION, 5, {"6 - 1", "7 - 2", "8 - 3", "9 - 4"}},
        {Operation::ADDITION, 1, {"0 + 1", "1 + 0"}},
        {Operation::ADDITION, 2, {"1 + 1"}},
        {Operation::ADDITION, 4, {"1 + 3", "2 + 2", "3 + 1"}},
        {Operation::ADDITION, 0, {"0 + 0", "1 + (-1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Data::OperationName(c.operation)) + " towards " + std::to_string(c.result));
        EXPECT_EQ(TextsTowards(c.operation, c.result), c.texts);
    }
}

TEST_F(TowardsResultTest, DivisionTowardsOneAndZero)
{
    std::set<std::string> one;
    for (int k = 20; k <= 90; ++k) {
        one.insert(std::to_string(k) + " ÷ " + std::to_string(k));
    }
    // There are 71 possible forms, from 20 to 90. With the default 600 draws, an even spread would
    // give each only about eight chances and one could easily be missed; 5000 draws give about 70.
    EXPECT_EQ(TextsTowards(Operation::DIVISION, 1, 5000), one);
    std::set<std::string> zero;
    for (int k = 2; k <= 9; ++k) {
        zero.insert("0 ÷ " + std::to_string(k));
    }
    EXPECT_EQ(TextsTowards(Operation::DIVISION, 0), zero);
}

TEST_F(TowardsResultTest, MultiplicationTowardsAPrimeIsEvenHanded)
{
    // Only 13 × 1 and 1 × 13 are possible, so an even choice puts the prime on the left about 2000
    // times in 4000. The margin of 200 is over six standard deviations.
    int primeOnLeft = 0;
    for (int i = 0; i < 4000; ++i) {
        primeOnLeft += MULT.Generate(ExpressionTier::EASY, 13)->LeftElement().Value() == 13 ? 1 : 0;
    }
    EXPECT_GT(primeOnLeft, 1800);
    EXPECT_LT(primeOnLeft, 2200);
}

// Every value the combinator can ask for (its deepest requests stay below 1100) comes out
// exact, in two leaves of at least 1 for 2 and more, with the requested tier and never a
// zero divisor; the operands follow each operation's rule.
TEST_F(TowardsResultTest, EveryAskedValueComesOutExact)
{
    for (const auto operation : Data::Constants::Operations) {
        SCOPED_TRACE(std::string(Data::OperationName(operation)));
        for (int result = 1; result <= 1100; ++result) {
            for (int draw = 0; draw < 6; ++draw) {
                // Six draws cycle through the three tiers twice for each result.
                const auto tier = Data::Constants::Tiers[static_cast<std::size_t>(draw % 3)];
                const auto expression = GeneratorFor(operation).Generate(tier, result);
                const auto [left, right] = Testing::Operands(*expression);
                ASSERT_EQ(expression->Value(), result);
                ASSERT_EQ(expression->Operation(), operation);
                ASSERT_EQ(expression->Tier(), tier);
                // A result of 1 is exempt because addition can reach it only with a zero, as in 0
                // + 1.
                if (result >= 2) {
                    ASSERT_GE(left, 1) << expression->ToString();
                    ASSERT_GE(right, 1) << expression->ToString();
                }
                switch (operation) {
                case Operation::ADDITION:
                    ASSERT_TRUE(result == 1 || (left >= 1 && left <= result - 1)) << expression->ToString();
                    break;
                case Operation::SUBTRACTION:
                    // Towards 5 the left operand runs from 6 to 9, so the right one runs from 1 to
                    // 4: at least 1 and below the result. For 1 that range would be empty (2 to
                    // 1), hence the separate form 2 - 1.
                    ASSERT_TRUE(result == 1 ? left == 2 : left >= result + 1 && left <= 2 * result - 1)
                        << expression->ToString();
                    break;
                case Operation::MULTIPLICATION: {
                    const auto dividers = NumoraUtils::FindDividers(result, false);
                    const bool proper = std::find(dividers.begin(), dividers.end(), right) != dividers.end();
                    // When there are proper dividers, the right operand must be one of them, such
                    // as 2, 3, 4 or 6 for 12. An empty list means a prime or 1, where only 1 and
                    // the number itself remain.
                    ASSERT_TRUE(dividers.empty() ? right == 1 || right == result : proper) << expression->ToString();
                    break;
                }
                case Operation::DIVISION: {
                    ASSERT_NE(right, 0);
                    // The divisor limit shrinks as the result grows, which keeps dividends small:
                    // 25 × 5 = 125, 50 × 3 = 150. A result of 1 has its own range, 20 to 90.
                    const int maxDivisor = result == 1 ? 90 : result <= 25 ? 5 : result <= 50 ? 3 : 2;
                    const int minDivisor = result == 1 ? 20 : 2;
                    ASSERT_TRUE(right >= minDivisor && right <= maxDivisor) << expression->ToString();
                    break;
                }
                }
            }
        }
    }
}

// Never asked for by the combinator, but still exact and never an empty draw range.
TEST_F(TowardsResultTest, ZeroAndNegativeResultsStayExact)
{
    for (const auto operation : Data::Constants::Operations) {
        SCOPED_TRACE(std::string(Data::OperationName(operation)));
        for (int result = -60; result <= 0; ++result) {
            for (int draw = 0; draw < 4; ++draw) {
                const auto expression = GeneratorFor(operation).Generate(ExpressionTier::MEDIUM, result);
                ASSERT_EQ(expression->Value(), result) << expression->ToString();
                if (operation == Operation::DIVISION) {
                    ASSERT_NE(expression->RightElement().Value(), 0);
                }
            }
        }
    }
}

TEST_F(TowardsResultTest, OperandsBeyond32BitsAreRefused)
{
    // The result itself fits in 32 bits, but the operands don't: the subtraction range reaches
    // 3,999,999,999 and a division by 2 needs 4,000,000,000, both above 2,147,483,647. An
    // exception is expected instead of a wrapped operand.
    EXPECT_THROW(SUB.Generate(ExpressionTier::EASY, 2'000'000'000), std::out_of_range);
    EXPECT_THROW(DIV.Generate(ExpressionTier::EASY, 2'000'000'000), std::out_of_range);
}

} // namespace
} // namespace Numora::Generators
