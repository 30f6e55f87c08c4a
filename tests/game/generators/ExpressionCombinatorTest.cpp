// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Constants.h"
#include "game/generators/ExpressionCombinator.h"
#include "tests/game/generators/SeededTest.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Numora::Generators {
namespace {

using Data::Expression;
using Data::ExpressionTier;
using Data::IExpressionElement;
using Data::LevelConfig;
using Data::Operation;

const Expression* AsExpression(const IExpressionElement& _element) { return dynamic_cast<const Expression*>(&_element); }

// "n" for a leaf, "n o n" for an operation; nested operations in parentheses.
std::string Shape(const IExpressionElement& _element, bool _nested = false)
{
    const Expression* expression = AsExpression(_element);
    if (expression == nullptr) {
        return "n";
    }
    const std::string inside = Shape(expression->LeftElement(), true) + " o " + Shape(expression->RightElement(), true);
    return _nested ? "(" + inside + ")" : inside;
}

void ForEachNode(const Expression& _expression, int _depth, const std::function<void(const Expression&, int)>& _visit)
{
    _visit(_expression, _depth);
    for (const IExpressionElement* element : {&_expression.LeftElement(), &_expression.RightElement()}) {
        if (const Expression* inner = AsExpression(*element)) {
            ForEachNode(*inner, _depth + 1, _visit);
        }
    }
}

// The value computed afresh from the leaves, ignoring every cached value.
std::int64_t Evaluate(const IExpressionElement& _element)
{
    const Expression* expression = AsExpression(_element);
    if (expression == nullptr) {
        return _element.Value();
    }
    const std::int64_t l = Evaluate(expression->LeftElement());
    const std::int64_t r = Evaluate(expression->RightElement());
    switch (expression->Operation()) {
    case Operation::ADDITION:
        return l + r;
    case Operation::SUBTRACTION:
        return l - r;
    case Operation::MULTIPLICATION:
        return l * r;
    case Operation::DIVISION:
        EXPECT_NE(r, 0);
        return r == 0 ? 0 : l / r;
    }
    return 0;
}

class ExpressionCombinatorTest : public Testing::SeededTest {
protected:
    // Every configuration the modes can ask for, and one count beyond.
    template <class Visit>
    void ForEachConfiguration(int _maxCount, Visit _visit)
    {
        for (const auto operation : Data::Constants::Operations) {
            for (const auto tier : Data::Constants::Tiers) {
                for (int count = 1; count <= _maxCount; ++count) {
                    for (const bool randomInner : {false, true}) {
                        SCOPED_TRACE(std::string(Data::OperationName(operation)) + " " +
                                     std::string(Data::TierName(tier)) + " x" + std::to_string(count) +
                                     (randomInner ? " random inner" : ""));
                        _visit(LevelConfig(operation, tier, count), randomInner);
                    }
                }
            }
        }
    }
};

TEST_F(ExpressionCombinatorTest, ShapesByNumberOfOperations)
{
    const std::vector<std::set<std::string>> shapes = {
        {"n o n"},
        {"(n o n) o n", "n o (n o n)"},
        {"((n o n) o n) o n", "(n o (n o n)) o n", "n o ((n o n) o n)", "n o (n o (n o n))"},
        {"((n o n) o n) o (n o n)", "(n o (n o n)) o (n o n)", "(n o n) o ((n o n) o n)", "(n o n) o (n o (n o n))"},
        {"((n o n) o n) o ((n o n) o n)", "((n o n) o n) o (n o (n o n))", "(n o (n o n)) o ((n o n) o n)",
         "(n o (n o n)) o (n o (n o n))"},
    };
    ForEachConfiguration(5, [&](const LevelConfig& _level, bool _randomInner) {
        std::set<std::string> seen;
        for (int i = 0; i < 300; ++i) {
            seen.insert(Shape(*ExpressionCombinator::Generate(ExpressionCombinator::Config(_level, _randomInner))));
        }
        EXPECT_EQ(seen, shapes[static_cast<std::size_t>(_level.ExpressionsCount() - 1)]);
    });
}

TEST_F(ExpressionCombinatorTest, ACountOfZeroOrLessIsOneOperation)
{
    for (const int count : {0, -3}) {
        const LevelConfig level(Operation::SUBTRACTION, ExpressionTier::MEDIUM, count);
        EXPECT_EQ(Shape(*ExpressionCombinator::Generate(ExpressionCombinator::Config(level))), "n o n");
    }
}

// Every replacement keeps the value: each node's cached value equals the value computed
// from its leaves, the tree is worth what its outermost operation was, every node carries
// the tier, and without random inner operations every node has the configured operation.
TEST_F(ExpressionCombinatorTest, NestingKeepsValueTierAndOperation)
{
    ForEachConfiguration(4, [&](const LevelConfig& _level, bool _randomInner) {
        std::set<Operation> innerOperations;
        for (int i = 0; i < 300; ++i) {
            const auto tree = ExpressionCombinator::Generate(ExpressionCombinator::Config(_level, _randomInner));
            ASSERT_EQ(tree->Operation(), _level.Operation());
            ForEachNode(*tree, 0, [&](const Expression& _node, int _depth) {
                ASSERT_EQ(_node.Value(), Evaluate(_node)) << tree->ToString();
                ASSERT_EQ(_node.Tier(), _level.Tier()) << tree->ToString();
                if (_depth > 0) {
                    innerOperations.insert(_node.Operation());
                    // What the combinator asked the generators for: the range they are tested on.
                    ASSERT_GE(_node.Value(), 1) << tree->ToString();
                    ASSERT_LE(_node.Value(), 1100) << tree->ToString();
                }
                ASSERT_LE(_depth, 2);
            });
        }
        if (_level.ExpressionsCount() == 1) {
            EXPECT_TRUE(innerOperations.empty());
        } else if (_randomInner) {
            EXPECT_EQ(innerOperations.size(), 4u) << "random inner operations draw from all four";
        } else {
            EXPECT_EQ(innerOperations, std::set<Operation>{_level.Operation()});
        }
    });
}

TEST_F(ExpressionCombinatorTest, TheValueIsThatOfTheFirstOperation)
{
    const LevelConfig level(Operation::DIVISION, ExpressionTier::HIGH, 4);
    std::set<std::int32_t> values;
    for (int i = 0; i < 3000; ++i) {
        values.insert(ExpressionCombinator::Generate(ExpressionCombinator::Config(level, true))->Value());
    }
    std::set<std::int32_t> expected{2, 3, 4, 5, 6, 7, 8, 9};
    for (int v = 21; v <= 29; ++v) {
        expected.insert(v);
    }
    EXPECT_EQ(values, expected);
}

TEST_F(ExpressionCombinatorTest, PrintsNestedMultiplications)
{
    const LevelConfig level(Operation::MULTIPLICATION, ExpressionTier::EASY, 3);
    std::set<std::string> texts;
    for (int i = 0; i < 5000; ++i) {
        texts.insert(ExpressionCombinator::Generate(ExpressionCombinator::Config(level))->ToString());
    }
    EXPECT_TRUE(texts.count("((2 × 2) × 2) × 7"));
    EXPECT_TRUE(texts.count("6 × (3 × (2 × 1))"));
}

TEST_F(ExpressionCombinatorTest, TheSameSeedGivesTheSameTree)
{
    const LevelConfig level(Operation::ADDITION, ExpressionTier::HIGH, 4);
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (auto* texts : {&first, &second}) {
        Reseed(99);
        for (int i = 0; i < 50; ++i) {
            texts->push_back(ExpressionCombinator::Generate(ExpressionCombinator::Config(level, true))->ToString());
        }
    }
    EXPECT_EQ(first, second);
}

// The combinator's own draws (first side, later sides, random operations) replayed step by
// step around the generators, from the same seed: the trees must come out the same.
TEST_F(ExpressionCombinatorTest, DrawsInItsOrder)
{
    const auto& generators = ExpressionCombinator::OperationGenerators();
    ForEachConfiguration(5, [&](const LevelConfig& _level, bool _randomInner) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            Reseed(seed);
            const auto tree = ExpressionCombinator::Generate(ExpressionCombinator::Config(_level, _randomInner));
            const int afterTree = NextEngineDraw();

            Reseed(seed);
            auto top = generators.at(_level.Operation())->Generate(_level.Tier());
            if (_level.ExpressionsCount() > 1) {
                const int firstSide = Engine::Random::RangeOf(0, 2);
                Expression* current = top.get();
                for (int i = 0; i <= _level.ExpressionsCount() - 2; ++i) {
                    Expression* parent = i == 2 ? top.get() : current;
                    const int side = i == 0 ? firstSide : i == 2 ? 1 - firstSide : Engine::Random::RangeOf(0, 2);
                    if (i == 0) {
                        parent = top.get();
                    }
                    Operation operation = parent->Operation();
                    if (_randomInner) {
                        operation = Data::Constants::Operations[static_cast<std::size_t>(Engine::Random::RangeOf(0, 4))];
                    }
                    auto inner = generators.at(operation)->Generate(parent->Tier(), parent->GetElement(side).Value());
                    current = inner.get();
                    parent->SetElement(std::move(inner), side);
                }
            }
            ASSERT_EQ(tree->ToString(), top->ToString()) << "seed " << seed;
            ASSERT_EQ(afterTree, NextEngineDraw()) << "seed " << seed;
        }
    });
}

TEST_F(ExpressionCombinatorTest, OneGeneratorPerOperation)
{
    const auto& generators = ExpressionCombinator::OperationGenerators();
    ASSERT_EQ(generators.size(), 4u);
    for (const auto operation : Data::Constants::Operations) {
        EXPECT_EQ(generators.at(operation)->Generate(ExpressionTier::EASY)->Operation(), operation);
    }
    const LevelConfig unknown(static_cast<Operation>(7), ExpressionTier::EASY, 1);
    EXPECT_THROW(ExpressionCombinator::Generate(ExpressionCombinator::Config(unknown)), std::invalid_argument);
}

} // namespace
} // namespace Numora::Generators
