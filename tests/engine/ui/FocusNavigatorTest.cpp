// SPDX-License-Identifier: GPL-3.0-or-later
// Reading order and arrow moves of the keyboard focus, on plain rectangles.
#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Candidate = FocusNavigator::Candidate;

// Screen pixels, lower-left origin: a 2 × 2 grid of answers under a wide title button,
// given in a scrambled order; the object pointers only tell them apart.
std::vector<Candidate> Grid(std::vector<SceneObject*> _ids)
{
    return {
        {_ids[0], {100, 100, 200, 100}, false}, // bottom left
        {_ids[1], {100, 500, 500, 80}, false},  // title across the top
        {_ids[2], {400, 100, 200, 100}, false}, // bottom right
        {_ids[3], {400, 240, 200, 100}, false}, // top right
        {_ids[4], {100, 250, 200, 80}, false},  // top left, a little lower than its neighbour
    };
}

TEST(FocusNavigatorTest, ReadingOrderIsRowsFromTheTopThenLeftToRight)
{
    SceneObject* ids[5];
    for (int i = 0; i < 5; ++i) {
        ids[i] = reinterpret_cast<SceneObject*>(static_cast<std::uintptr_t>(0x100 * (i + 1)));
    }
    auto candidates = Grid({ids[0], ids[1], ids[2], ids[3], ids[4]});
    FocusNavigator::SortReadingOrder(candidates);
    std::vector<SceneObject*> order;
    for (const Candidate& candidate : candidates) {
        order.push_back(candidate.object);
    }
    EXPECT_EQ(order, (std::vector<SceneObject*>{ids[1], ids[4], ids[3], ids[0], ids[2]}));
}

TEST(FocusNavigatorTest, ArrowsGoToTheNearestButtonThatWayAndStopAtTheEdge)
{
    std::vector<Candidate> grid = Grid({nullptr, nullptr, nullptr, nullptr, nullptr});
    struct Case {
        std::size_t from;
        Key arrow;
        std::optional<std::size_t> to;
    };
    const Case cases[] = {
        {0, Key::Right, 2}, {0, Key::Up, 4},         {4, Key::Up, 1},     {2, Key::Up, 3},
        {3, Key::Left, 4},  {1, Key::Down, 4},       {0, Key::Down, std::nullopt}, {2, Key::Right, std::nullopt},
        {0, Key::Tab, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " arrow " + std::to_string(static_cast<int>(c.arrow)));
        EXPECT_EQ(FocusNavigator::Nearest(grid, grid[c.from].screenRect, c.arrow), c.to);
    }
}

} // namespace
} // namespace Engine
