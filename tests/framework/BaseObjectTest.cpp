// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "framework/BaseObject.h"
#include "framework/GroundworkExtensions.h"
#include "framework/HelperUtils.h"

#include <gtest/gtest.h>

#include <array>

using Engine::Runtime;

namespace {
// Adds nothing to BaseObject, so the tests below see the base behaviour alone.
class Area : public Groundwork::BaseObject {};
} // namespace

// Switching the parent off while the flag is set also switches off the popup's own active state.
// The parent's return then no longer brings it back, which would show a popup that was on its way
// out.
TEST(BaseObjectTest, AnObjectSwitchedOffWhileHidingStaysOffWhenItsParentReturns)
{
    Runtime runtime{Runtime::Options{}};
    auto& parent = runtime.Scenes().ActiveScene().CreateRoot("parent");
    auto& popup = parent.CreateChild("popup").AddComponent<Area>();
    popup.SetDeactivating(true);
    parent.SetActive(false);
    EXPECT_FALSE(popup.IsDeactivating());
    EXPECT_FALSE(popup.IsActive());
    parent.SetActive(true);
    EXPECT_FALSE(popup.Object().IsActiveInHierarchy());

    // Without the flag, the object keeps its own active state.
    popup.SetActive(true);
    // The same off and on as above, now without the flag: the popup's own state stays on, so it
    // returns with its parent.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_TRUE(popup.Object().IsActiveInHierarchy());
    EXPECT_EQ(popup.ObjectName(), "popup");
}

// The flag is cleared by an explicit SetActive(true), so an object shown again in the middle of
// hiding does not count as hiding any more.
TEST(BaseObjectTest, SetActiveClearsTheDeactivatingFlag)
{
    Runtime runtime{Runtime::Options{}};
    auto& area = runtime.Scenes().ActiveScene().CreateRoot("area").AddComponent<Area>();
    area.SetDeactivating(true);
    area.SetActive(true);
    EXPECT_FALSE(area.IsDeactivating());
    EXPECT_TRUE(area.IsActive());
}

TEST(RandomHelpersTest, RandBoolIsFairAndGetRandomStaysInTheList)
{
    Runtime runtime{Runtime::Options{.seed = 3}};
    int trues = 0;
    constexpr int DRAWS = 20000;
    for (int i = 0; i < DRAWS; ++i) {
        trues += Groundwork::HelperUtils::RandBool() ? 1 : 0;
    }
    // The tolerance is 20000 / 50 = 400, so 9600 to 10400 passes. A fair coin has a standard
    // deviation of about 71 here, which leaves more than five deviations of room.
    EXPECT_NEAR(trues, DRAWS / 2, DRAWS / 50);

    const std::array<int, 1> one{42};
    const std::vector<int> three{1, 2, 3};
    // Indexed by the drawn value itself, so slot 0 stands for a value that is not in the list and
    // has to stay empty.
    std::array<int, 4> seen{};
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Groundwork::GroundworkExtensions::GetRandom(one), 42);
        ++seen[static_cast<std::size_t>(Groundwork::GroundworkExtensions::GetRandom(three))];
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    // An empty list has no element to return, so the call throws.
    EXPECT_THROW(Groundwork::GroundworkExtensions::GetRandom(std::vector<int>{}), std::invalid_argument);
}
