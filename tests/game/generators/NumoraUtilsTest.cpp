// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/generators/NumoraUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace Numora {
namespace {

using List = std::vector<std::int32_t>;

TEST(NumoraUtilsTest, FindDividersCases)
{
    struct Case {
        std::int32_t number;
        bool includePrime;
        List expected;
    };
    const Case cases[] = {
        {12, true, {1, 2, 3, 4, 6, 12}},
        {12, false, {2, 3, 4, 6}},
        {-12, false, {2, 3, 4, 6}},
        {-12, true, {1, 2, 3, 4, 6, 12}},
        {13, false, {}},
        {13, true, {1, 13}},
        {1, false, {}},
        {1, true, {1}},
        {0, true, {}},
        {0, false, {}},
        {4, false, {2}},
        {2, false, {}},
        {36, false, {2, 3, 4, 6, 9, 12, 18}},
        {522, false, {2, 3, 6, 9, 18, 29, 58, 87, 174, 261}},
        {1024, false, {2, 4, 8, 16, 32, 64, 128, 256, 512}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + (c.includePrime ? " with 1 and itself" : ""));
        EXPECT_EQ(NumoraUtils::FindDividers(c.number, c.includePrime), c.expected);
    }
    EXPECT_EQ(NumoraUtils::FindDividers(12), (List{1, 2, 3, 4, 6, 12})) << "1 and the number are in by default";
}

// Against the plain definition: every i that divides the magnitude, tried one by one.
TEST(NumoraUtilsTest, FindDividersMatchesTrialDivision)
{
    for (std::int32_t number = -1100; number <= 1100; ++number) {
        const std::int32_t n = std::abs(number);
        for (const bool includePrime : {true, false}) {
            List expected;
            for (std::int32_t i = includePrime ? 1 : 2; i <= (includePrime ? n : n - 1); ++i) {
                if (number % i == 0) {
                    expected.push_back(i);
                }
            }
            ASSERT_EQ(NumoraUtils::FindDividers(number, includePrime), expected)
                << number << (includePrime ? " with" : " without") << " 1 and itself";
        }
    }
}

TEST(NumoraUtilsTest, FindDividersAtTheLimits)
{
    const auto max = std::numeric_limits<std::int32_t>::max(); // 2^31 - 1 is prime
    EXPECT_EQ(NumoraUtils::FindDividers(max, false), List{});
    EXPECT_EQ(NumoraUtils::FindDividers(max), (List{1, max}));
    const auto min = std::numeric_limits<std::int32_t>::min();
    const auto withoutEnds = NumoraUtils::FindDividers(min, false);
    ASSERT_EQ(withoutEnds.size(), 30u);
    EXPECT_EQ(withoutEnds.front(), 2);
    EXPECT_EQ(withoutEnds.back(), 1 << 30);
    EXPECT_THROW(NumoraUtils::FindDividers(min, true), std::out_of_range);
}

} // namespace
} // namespace Numora
