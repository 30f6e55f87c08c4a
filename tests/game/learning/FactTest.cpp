// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/Fact.h"
#include "game/learning/FactCredit.h"

#include <gtest/gtest.h>

namespace {

using Numora::Data::Operation;
using Numora::Learning::CreditFacts;
using Numora::Learning::Fact;
using Numora::Learning::FactsOfTask;
using Numora::Learning::ParseFact;
using Numora::Learning::TaskAnswer;

std::string Texts(const std::vector<Fact>& _facts)
{
    std::string text;
    for (const Fact& fact : _facts) {
        text += (text.empty() ? "" : " | ") + fact.Text();
    }
    return text;
}

TEST(FactTest, TaskTextsGiveTheirFactsWithNestedValuesAsOperands)
{
    struct Case {
        const char* task;
        const char* facts;
    };
    const Case cases[] = {
        {"7 × 8", "7 × 8"},
        {"56 ÷ 7", "56 ÷ 7"},
        {"38 + 47", "38 + 47"},
        {"13 - 6", "13 - 6"},
        {"(3 × 4) + 5", "3 × 4 | 12 + 5"},
        {"((8 ÷ 2) × 3) - 1", "8 ÷ 2 | 4 × 3 | 12 - 1"},
        {"(9 - 4) × (12 ÷ 3)", "9 - 4 | 12 ÷ 3 | 5 × 4"},
        {"2 + (30 - (4 × 5))", "4 × 5 | 30 - 20 | 2 + 10"},
        // Not a task of the game: no facts, no exception.
        {"", ""},
        {"7 ×", ""},
        {"(8 ÷ 2) × 3, 'quoted'", ""},
        {"(3 × 4 + 5", ""},
        {"3 × 4)", ""},
        {"-3 + 4", ""},
        {"99999999999 + 1", ""},
        {"3 * 4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        EXPECT_EQ(Texts(FactsOfTask(c.task)), c.facts);
    }
}

TEST(FactTest, AHostileNestingIsRefusedWithoutExhaustingTheStack)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "(";
    }
    EXPECT_TRUE(FactsOfTask(deep + "1 + 1").empty());
}

TEST(FactTest, TextAndParseRoundTripAndValuesFollowTheTasksArithmetic)
{
    for (const Fact& fact : {Fact{Operation::MULTIPLICATION, 7, 8}, Fact{Operation::DIVISION, 56, 7},
                             Fact{Operation::ADDITION, 38, 47}, Fact{Operation::SUBTRACTION, 13, 6}}) {
        EXPECT_EQ(ParseFact(fact.Text()), fact);
    }
    EXPECT_EQ((Fact{Operation::DIVISION, 56, 7}.Value()), 8);
    EXPECT_EQ((Fact{Operation::SUBTRACTION, 13, 6}.Value()), 7);
    EXPECT_EQ((Fact{Operation::DIVISION, 5, 0}.Value()), 0);
    EXPECT_FALSE(ParseFact("(3 × 4) + 5").has_value());
    EXPECT_NE((Fact{Operation::MULTIPLICATION, 7, 8}), (Fact{Operation::MULTIPLICATION, 8, 7}));
}

TEST(FactTest, AMultiOperationTaskSharesTimeAlwaysAndBlameOnlyWhenWrong)
{
    TaskAnswer task;
    task.facts = FactsOfTask("(3 × 4) + 5");
    task.seconds = 6.0;
    task.limitSeconds = 14.0;
    task.right = true;
    auto right = CreditFacts(task);
    ASSERT_EQ(right.size(), 2u);
    for (const auto& answer : right) {
        EXPECT_TRUE(answer.right);
        EXPECT_DOUBLE_EQ(answer.weight, 1.0);
        EXPECT_DOUBLE_EQ(answer.seconds, 3.0);
        EXPECT_DOUBLE_EQ(*answer.limitSeconds, 7.0);
    }
    task.right = false;
    for (const auto& answer : CreditFacts(task)) {
        EXPECT_FALSE(answer.right);
        EXPECT_DOUBLE_EQ(answer.weight, 0.5);
    }
    task.facts = FactsOfTask("7 × 8");
    const auto single = CreditFacts(task);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_DOUBLE_EQ(single[0].weight, 1.0);
    EXPECT_DOUBLE_EQ(single[0].seconds, 6.0);
}

} // namespace
