// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/AddExpression.h"
#include "game/data/DivExpression.h"
#include "game/data/ExpressionElement.h"
#include "game/data/LevelConfig.h"
#include "game/data/MultExpression.h"
#include "game/data/SubExpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Numora::Data {
namespace {

std::unique_ptr<IExpressionElement> N(std::int32_t _value) { return std::make_unique<ExpressionElement>(_value); }

template <class E>
std::unique_ptr<Expression> Make(std::unique_ptr<IExpressionElement> _left, std::unique_ptr<IExpressionElement> _right,
                                 ExpressionTier _tier = ExpressionTier::EASY)
{
    return std::make_unique<E>(_tier, std::move(_left), std::move(_right));
}

TEST(ExpressionElementTest, PrintsNegativeLeavesInParentheses)
{
    struct Case {
        std::int32_t value;
        std::string text;
    };
    const Case cases[] = {{7, "7"}, {0, "0"}, {125, "125"}, {-5, "(-5)"}, {-12, "(-12)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpressionElement leaf(c.value);
        EXPECT_EQ(leaf.ToString(), c.text);
        EXPECT_EQ(leaf.Value(), c.value);
    }
}

TEST(ExpressionTest, PrintsAndEvaluatesTheExamples)
{
    struct Case {
        std::string name;
        std::unique_ptr<Expression> expression;
        std::string text;
        std::int32_t value;
    };
    std::vector<Case> cases;
    cases.push_back({"addition", Make<AddExpression>(N(12), N(7)), "12 + 7", 19});
    cases.push_back({"nested left", Make<AddExpression>(Make<MultExpression>(N(3), N(4)), N(5)), "(3 × 4) + 5", 17});
    cases.push_back({"two levels",
                     Make<SubExpression>(Make<MultExpression>(Make<DivExpression>(N(8), N(2)), N(3)), N(1)),
                     "((8 ÷ 2) × 3) - 1", 11});
    cases.push_back({"nested right", Make<SubExpression>(N(20), Make<AddExpression>(N(3), N(4))), "20 - (3 + 4)", 13});
    cases.push_back({"negative leaf", Make<AddExpression>(N(-5), N(8)), "(-5) + 8", 3});
    cases.push_back({"division rounds down", Make<DivExpression>(N(7), N(2)), "7 ÷ 2", 3});
    cases.push_back({"division truncates toward zero", Make<DivExpression>(N(-7), N(2)), "(-7) ÷ 2", -3});
    cases.push_back({"subtraction below zero", Make<SubExpression>(N(3), N(10)), "3 - 10", -7});
    cases.push_back({"multiplication", Make<MultExpression>(N(-6), N(7)), "(-6) × 7", -42});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expression->ToString(), c.text);
        EXPECT_EQ(c.expression->Value(), c.value);
    }
}

TEST(ExpressionTest, SignsAndOperationsPerClass)
{
    struct Case {
        std::unique_ptr<Expression> expression;
        Operation operation;
        std::string sign;
    };
    std::vector<Case> cases;
    cases.push_back({Make<AddExpression>(N(1), N(1)), Operation::ADDITION, " + "});
    cases.push_back({Make<SubExpression>(N(1), N(1)), Operation::SUBTRACTION, " - "});
    cases.push_back({Make<MultExpression>(N(1), N(1)), Operation::MULTIPLICATION, " \xC3\x97 "});
    cases.push_back({Make<DivExpression>(N(1), N(1)), Operation::DIVISION, " \xC3\xB7 "});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sign);
        EXPECT_EQ(c.expression->Operation(), c.operation);
        EXPECT_EQ(std::string(c.expression->OperationSign()), c.sign);
    }
}

TEST(ExpressionTest, KeepsTierAndElements)
{
    auto expression = Make<SubExpression>(N(9), N(4), ExpressionTier::HIGH);
    EXPECT_EQ(expression->Tier(), ExpressionTier::HIGH);
    EXPECT_EQ(expression->LeftElement().Value(), 9);
    EXPECT_EQ(expression->RightElement().Value(), 4);
    EXPECT_EQ(&expression->GetElement(Expression::LEFT_INDEX), &expression->LeftElement());
    EXPECT_EQ(&expression->GetElement(Expression::RIGHT_INDEX), &expression->RightElement());
    EXPECT_THROW(expression->GetElement(2), std::out_of_range);
    EXPECT_THROW(expression->SetElement(N(1), -1), std::out_of_range);
    EXPECT_THROW(expression->SetElement(nullptr, 0), std::invalid_argument);
    EXPECT_THROW(Make<AddExpression>(nullptr, N(1)), std::invalid_argument);
}

TEST(ExpressionTest, SetElementRecalculatesOnlyItsOwnNode)
{
    auto inner = Make<MultExpression>(N(3), N(4));
    Expression& innerRef = *inner;
    auto outer = Make<AddExpression>(std::move(inner), N(5));
    ASSERT_EQ(outer->Value(), 17);

    innerRef.SetElement(N(10), Expression::RIGHT_INDEX);
    EXPECT_EQ(innerRef.Value(), 30);
    EXPECT_EQ(outer->Value(), 17) << "a parent keeps its cached value";
    EXPECT_EQ(outer->ToString(), "(3 × 10) + 5");

    outer->SetElement(N(1), Expression::RIGHT_INDEX);
    EXPECT_EQ(outer->Value(), 31);
}

// Records its own destruction, to see who releases what.
class TracedElement final : public IExpressionElement {
public:
    TracedElement(std::int32_t _value, std::vector<std::int32_t>& _destroyed) : value(_value), destroyed(&_destroyed) {}
    ~TracedElement() override { destroyed->push_back(value); }
    std::int32_t Value() const override { return value; }
    std::string ToString() const override { return std::to_string(value); }

private:
    std::int32_t value;
    std::vector<std::int32_t>* destroyed;
};

TEST(ExpressionTest, OwnsItsElementsAndReleasesTheReplacedOne)
{
    std::vector<std::int32_t> destroyed;
    {
        AddExpression expression(ExpressionTier::EASY, std::make_unique<TracedElement>(1, destroyed),
                                 std::make_unique<TracedElement>(2, destroyed));
        expression.SetElement(std::make_unique<TracedElement>(3, destroyed), Expression::LEFT_INDEX);
        EXPECT_EQ(destroyed, (std::vector<std::int32_t>{1}));
        EXPECT_EQ(expression.Value(), 5);
    }
    EXPECT_EQ(destroyed, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(ExpressionTest, DivisionByZeroIsRefused)
{
    EXPECT_THROW(Make<DivExpression>(N(4), N(0)), std::domain_error);
}

TEST(LevelConfigTest, DefaultsAndSetters)
{
    LevelConfig config;
    EXPECT_EQ(config.Operation(), Operation::ADDITION);
    EXPECT_EQ(config.Tier(), ExpressionTier::EASY);
    EXPECT_EQ(config.ExpressionsCount(), 1);

    config.SetOperation(Operation::DIVISION);
    config.SetTier(ExpressionTier::HIGH);
    config.SetExpressionsCount(4);
    EXPECT_EQ(config, LevelConfig(Operation::DIVISION, ExpressionTier::HIGH, 4));
}

} // namespace
} // namespace Numora::Data
