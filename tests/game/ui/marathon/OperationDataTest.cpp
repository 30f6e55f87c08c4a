// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/marathon/OperationData.h"

#include <gtest/gtest.h>

#include <vector>

namespace Numora::UIControllers::Marathon {
namespace {

// The whole ladder, lowest step first, as (tier index, operations per task).
std::vector<OperationData> Ladder()
{
    std::vector<OperationData> steps;
    for (int tier = 0; tier <= 2; ++tier) {
        for (int count = 1; count <= 4; ++count) {
            steps.push_back({tier, count});
        }
    }
    return steps;
}

TEST(OperationDataTest, RaisedAndLoweredAtTheBoundaries)
{
    struct Case {
        OperationData before;
        OperationData raised;
        OperationData lowered;
    };
    const Case cases[] = {
        {{0, 1}, {0, 2}, {0, 1}}, // the bottom stays after a failure
        {{0, 3}, {0, 4}, {0, 2}},
        {{0, 4}, {1, 1}, {0, 3}}, // (EASY, 4) climbs into MEDIUM
        {{1, 1}, {1, 2}, {0, 4}}, // (MEDIUM, 1) falls back to (EASY, 4)
        {{1, 4}, {2, 1}, {1, 3}},
        {{2, 1}, {2, 2}, {1, 4}},
        {{2, 4}, {2, 4}, {2, 3}}, // the top stays after a right answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.before.tierId << ", " << c.before.expressionsCount << ")");
        EXPECT_EQ(c.before.Raised(), c.raised);
        EXPECT_EQ(c.before.Lowered(), c.lowered);
    }
}

TEST(OperationDataTest, ElevenRaisesWalkTheWholeLadderAndElevenLowersWalkItBack)
{
    const std::vector<OperationData> ladder = Ladder();
    ASSERT_EQ(ladder.size(), 12u);

    std::vector<OperationData> up{ladder.front()};
    while (up.size() < ladder.size()) {
        up.push_back(up.back().Raised());
    }
    EXPECT_EQ(up, ladder);

    std::vector<OperationData> down{ladder.back()};
    while (down.size() < ladder.size()) {
        down.push_back(down.back().Lowered());
    }
    EXPECT_EQ(std::vector<OperationData>(down.rbegin(), down.rend()), ladder);
}

} // namespace
} // namespace Numora::UIControllers::Marathon
