// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Constants.h"
#include "game/generators/AddGenerator.h"
#include "game/generators/DivGenerator.h"
#include "game/generators/MultGenerator.h"
#include "game/generators/SubGenerator.h"
#include "tests/game/generators/SeededTest.h"

#include <functional>
#include <set>
#include <utility>

namespace Numora::Generators {
namespace {

using Data::ExpressionTier;
using Data::Operation;
using Pair = std::pair<int, int>;

std::unique_ptr<ExpressionGenerator> MakeGenerator(Operation _operation)
{
    switch (_operation) {
    case Operation::ADDITION:
        return std::make_unique<AddGenerator>();
    case Operation::SUBTRACTION:
        return std::make_unique<SubGenerator>();
    case Operation::MULTIPLICATION:
        return std::make_unique<MultGenerator>();
    case Operation::DIVISION:
        return std::make_unique<DivGenerator>();
    }
    throw std::logic_error("no such operation");
}

// The table of draws, replayed on a separate source: a..b inclusive, a coin is [0, 2) == 0.
int Draw(Engine::Random& _random, int _min, int _max) { return _random.Range(_min, _max + 1); }
bool Coin(Engine::Random& _random) { return _random.Range(0, 2) == 0; }
Pair Swapped(Engine::Random& _random, int _n1, int _n2) { return Coin(_random) ? Pair{_n2, _n1} : Pair{_n1, _n2}; }

bool InRange(int _value, int _min, int _max) { return _value >= _min && _value <= _max; }
bool TwoDigits(int _value) { return InRange(_value, 10, 99); }
int Units(int _value) { return _value % 10; }
int Tens(int _value) { return _value / 10; }
bool EitherOrder(int _left, int _right, const std::function<bool(int, int)>& _rule)
{
    return _rule(_left, _right) || _rule(_right, _left);
}
// Division by one factor of a product whose factors are _pMin.._pMax and _qMin.._qMax.
bool Quotient(int _left, int _right, int _pMin, int _pMax, int _qMin, int _qMax)
{
    if (_right == 0 || _left % _right != 0) {
        return false;
    }
    const int other = _left / _right;
    return (InRange(_right, _pMin, _pMax) && InRange(other, _qMin, _qMax)) ||
           (InRange(_right, _qMin, _qMax) && InRange(other, _pMin, _pMax));
}

struct FreshCase {
    const char* name;
    Operation operation;
    ExpressionTier tier;
    // Replays the draws in their order and gives (left, right).
    std::function<Pair(Engine::Random&)> replay;
    // What the tier promises the player, stated on the shown operands.
    std::function<bool(int, int)> allowed;
};

const std::vector<FreshCase>& FreshCases()
{
    static const std::vector<FreshCase> cases = {
        {"easy addition: carry, units never sum to 10", Operation::ADDITION, ExpressionTier::EASY,
         [](Engine::Random& r) {
             const int c = Draw(r, 1, 9), u = Draw(r, 2, 9), a = Draw(r, 11 - u, 9);
             return Swapped(r, 10 * c + u, a);
         },
         [](int l, int r) {
             return EitherOrder(l, r, [](int n1, int n2) {
                 return TwoDigits(n1) && InRange(n2, 2, 9) && Units(n1) + n2 >= 11;
             });
         }},
        {"medium addition: units sum 2 to 10", Operation::ADDITION, ExpressionTier::MEDIUM,
         [](Engine::Random& r) {
             const int c = Draw(r, 1, 9), u = Draw(r, 1, 8), d = Draw(r, 1, 9), a = Draw(r, 1, 10 - u);
             return Swapped(r, 10 * c + u, 10 * d + a);
         },
         [](int l, int r) {
             return TwoDigits(l) && TwoDigits(r) && Units(l) >= 1 && Units(r) >= 1 && Units(l) + Units(r) <= 10;
         }},
        {"high addition: always a carry", Operation::ADDITION, ExpressionTier::HIGH,
         [](Engine::Random& r) {
             const int c = Draw(r, 1, 9), u = Draw(r, 2, 9), d = Draw(r, 1, 9), a = Draw(r, 11 - u, 9);
             return Swapped(r, 10 * c + u, 10 * d + a);
         },
         [](int l, int r) { return TwoDigits(l) && TwoDigits(r) && Units(l) + Units(r) >= 11; }},
        {"easy subtraction: always a borrow", Operation::SUBTRACTION, ExpressionTier::EASY,
         [](Engine::Random& r) {
             const int c = Draw(r, 1, 9), u = Draw(r, 1, 8), s = Draw(r, u + 1, 9);
             return Pair{10 * c + u, s};
         },
         [](int l, int r) { return TwoDigits(l) && Units(l) >= 1 && InRange(r, 2, 9) && r > Units(l); }},
        {"medium subtraction: never a borrow", Operation::SUBTRACTION, ExpressionTier::MEDIUM,
         [](Engine::Random& r) {
             const int t = Draw(r, 2, 9), u = Draw(r, 1, 9), d = Draw(r, 1, t - 1), s = Draw(r, 1, u);
             return Pair{10 * t + u, 10 * d + s};
         },
         [](int l, int r) {
             return TwoDigits(l) && TwoDigits(r) && Tens(r) < Tens(l) && Units(r) >= 1 && Units(r) <= Units(l);
         }},
        {"high subtraction: always a borrow", Operation::SUBTRACTION, ExpressionTier::HIGH,
         [](Engine::Random& r) {
             const int t = Draw(r, 2, 9), u = Draw(r, 1, 8), d = Draw(r, 1, t - 1), s = Draw(r, u + 1, 9);
             return Pair{10 * t + u, 10 * d + s};
         },
         [](int l, int r) {
             return TwoDigits(l) && TwoDigits(r) && Tens(r) < Tens(l) && Units(l) >= 1 && Units(r) > Units(l);
         }},
        {"easy multiplication: times table 4 to 9", Operation::MULTIPLICATION, ExpressionTier::EASY,
         [](Engine::Random& r) {
             const int x = Draw(r, 4, 9), y = Draw(r, 4, 9);
             return Swapped(r, x, y);
         },
         [](int l, int r) { return InRange(l, 4, 9) && InRange(r, 4, 9); }},
        {"medium multiplication: 12..19 by 2..9", Operation::MULTIPLICATION, ExpressionTier::MEDIUM,
         [](Engine::Random& r) {
             const int x = 10 + Draw(r, 2, 9), y = Draw(r, 2, 9);
             return Swapped(r, x, y);
         },
         [](int l, int r) {
             return EitherOrder(l, r, [](int x, int y) { return InRange(x, 12, 19) && InRange(y, 2, 9); });
         }},
        {"high multiplication: 21..29 by 2..9", Operation::MULTIPLICATION, ExpressionTier::HIGH,
         [](Engine::Random& r) {
             const int x = 20 + Draw(r, 1, 9), y = Draw(r, 2, 9);
             return Swapped(r, x, y);
         },
         [](int l, int r) {
             return EitherOrder(l, r, [](int x, int y) { return InRange(x, 21, 29) && InRange(y, 2, 9); });
         }},
        {"easy division: inverse times table", Operation::DIVISION, ExpressionTier::EASY,
         [](Engine::Random& r) {
             const int p = Draw(r, 4, 9), q = Draw(r, 4, 9);
             return Pair{p * q, Coin(r) ? p : q};
         },
         [](int l, int r) { return Quotient(l, r, 4, 9, 4, 9); }},
        {"medium division", Operation::DIVISION, ExpressionTier::MEDIUM,
         [](Engine::Random& r) {
             const int p = 10 + Draw(r, 2, 9), q = Draw(r, 2, 9);
             return Pair{p * q, Coin(r) ? p : q};
         },
         [](int l, int r) { return Quotient(l, r, 12, 19, 2, 9); }},
        {"high division", Operation::DIVISION, ExpressionTier::HIGH,
         [](Engine::Random& r) {
             const int p = 20 + Draw(r, 1, 9), q = Draw(r, 2, 9);
             return Pair{p * q, Coin(r) ? p : q};
         },
         [](int l, int r) { return Quotient(l, r, 21, 29, 2, 9); }},
    };
    return cases;
}

class FreshOperandsTest : public Testing::SeededTest {};

// Same seed, same draws in the same order: the operands are exactly the replayed ones and
// the generator has made no draw beyond them.
TEST_F(FreshOperandsTest, DrawsInTheTableOrder)
{
    for (const auto& c : FreshCases()) {
        SCOPED_TRACE(c.name);
        const auto generator = MakeGenerator(c.operation);
        for (std::uint64_t seed = 0; seed < 500; ++seed) {
            Reseed(seed);
            Engine::Random oracle(seed);
            const auto expression = generator->Generate(c.tier);
            const Pair expected = c.replay(oracle);
            ASSERT_EQ(Testing::Operands(*expression), expected) << "seed " << seed;
            ASSERT_EQ(NextEngineDraw(), oracle.Range(0, 1 << 30)) << "seed " << seed << ": a draw too many or few";
            ASSERT_EQ(expression->Operation(), c.operation);
            ASSERT_EQ(expression->Tier(), c.tier);
        }
    }
}

// Every pair the tier allows shows up, and nothing else does: this catches a bound that is
// one off at either end as well as a broken carry or borrow rule.
TEST_F(FreshOperandsTest, ShowsExactlyThePairsTheTierAllows)
{
    for (const auto& c : FreshCases()) {
        SCOPED_TRACE(c.name);
        std::set<Pair> allowed;
        for (int l = 0; l <= 300; ++l) {
            for (int r = 0; r <= 300; ++r) {
                if (c.allowed(l, r)) {
                    allowed.insert({l, r});
                }
            }
        }
        ASSERT_FALSE(allowed.empty());
        const auto generator = MakeGenerator(c.operation);
        Reseed(7);
        std::set<Pair> seen;
        for (int i = 0; i < 400000 && seen.size() < allowed.size(); ++i) {
            const auto expression = generator->Generate(c.tier);
            const Pair operands = Testing::Operands(*expression);
            ASSERT_TRUE(allowed.count(operands)) << operands.first << expression->OperationSign() << operands.second;
            seen.insert(operands);
        }
        EXPECT_EQ(seen.size(), allowed.size());
    }
}

TEST_F(FreshOperandsTest, ValueFollowsTheOperation)
{
    for (const auto& c : FreshCases()) {
        SCOPED_TRACE(c.name);
        const auto generator = MakeGenerator(c.operation);
        for (int i = 0; i < 2000; ++i) {
            const auto expression = generator->Generate(c.tier);
            const auto [l, r] = Testing::Operands(*expression);
            const int expected = c.operation == Operation::ADDITION         ? l + r
                                 : c.operation == Operation::SUBTRACTION    ? l - r
                                 : c.operation == Operation::MULTIPLICATION ? l * r
                                                                            : l / r;
            ASSERT_EQ(expression->Value(), expected);
            ASSERT_GE(expression->Value(), 2) << "every fresh operation is worth 2 or more";
        }
    }
}

TEST_F(FreshOperandsTest, RefusesAnUnknownTier)
{
    for (const auto operation : Data::Constants::Operations) {
        EXPECT_THROW(MakeGenerator(operation)->Generate(static_cast<ExpressionTier>(3)), std::invalid_argument);
    }
}

} // namespace
} // namespace Numora::Generators
