// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using Engine::PixelRect;
using Engine::WindowPlace;

TEST(WindowPlacementTest, TheFirstWindowIsNinetyPercentOfTheUsableHeightInPortraitAndCentred)
{
    struct Case {
        const char* name;
        PixelRect usable;
        PixelRect expected;
    };
    const Case cases[] = {
        // 1024x600 with a 30 px panel on top: the title bar no longer lands off-screen.
        {"small laptop under a panel", {0, 30, 1024, 570}, {368, 58, 288, 513}},
        {"1366x768", {0, 0, 1366, 768}, {489, 38, 388, 691}},
        {"4K", {0, 0, 3840, 2160}, {1373, 108, 1093, 1944}},
        {"second display to the right", {1920, 0, 1280, 1024}, {2301, 51, 518, 921}},
        // Too narrow for 9:16 at that height: the width decides.
        {"a tall narrow strip", {0, 0, 300, 1000}, {0, 233, 300, 533}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRect rect = Engine::FirstWindowRect(c.usable);
        EXPECT_EQ(rect, c.expected);
        EXPECT_LE(rect.h, c.usable.h * 9 / 10 + 1);
        EXPECT_LE(rect.w, c.usable.w);
    }
}

TEST(WindowPlacementTest, ARememberedPlaceIsFittedToTheDisplaysPresent)
{
    const std::vector<PixelRect> two = {{0, 0, 1920, 1050}, {1920, 0, 1024, 570}};
    struct Case {
        const char* name;
        WindowPlace remembered;
        std::vector<PixelRect> displays;
        WindowPlace expected;
    };
    const std::vector<PixelRect> big = {{0, 0, 3840, 2160}};
    const Case cases[] = {
        {"kept as it was", {1, {2000, 10, 300, 540}, 570}, two, {1, {2000, 10, 300, 540}, 570}},
        {"off the right edge moves back", {0, {1800, 100, 450, 800}, 1050}, two, {0, {1470, 100, 450, 800}, 1050}},
        {"above the top moves down", {0, {100, -80, 450, 800}, 1050}, two, {0, {100, 0, 450, 800}, 1050}},
        {"taller than its display shrinks", {1, {1950, 0, 450, 800}, 570}, two, {1, {1950, 0, 450, 570}, 570}},
        {"a gone display gives way to the first", {3, {5000, 5000, 450, 945}, 1050}, two,
         {0, {1470, 105, 450, 945}, 1050}},
        {"too small grows to the minimum", {0, {10, 10, 100, 150}, 1050}, two, {0, {10, 10, 270, 480}, 1050}},
        // Sized on a 1024 x 600 display (540 of 600), opened on a 4K one: the same share.
        {"a small display's window on a big one keeps its share", {0, {360, 30, 303, 540}, 600}, big,
         {0, {1374, 108, 1091, 1944}, 2160}},
        {"a smaller share from another display opens as a first start would", {0, {0, 0, 270, 480}, 1050}, big,
         {0, {1373, 108, 1094, 1944}, 2160}},
        {"made smaller on this display, it stays so", {0, {100, 100, 450, 800}, 2160}, big,
         {0, {100, 100, 450, 800}, 2160}},
        {"a big display's window on a small one keeps its share", {0, {1374, 108, 1091, 1944}, 2160},
         {{0, 0, 1024, 570}}, {0, {368, 28, 288, 513}, 570}},
        {"an older save without its share never opens smaller than a first start", {0, {100, 30, 303, 540}, 0}, big,
         {0, {1374, 108, 1091, 1944}, 2160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fitted = Engine::FitPlace(c.remembered, c.displays);
        ASSERT_TRUE(fitted.has_value());
        EXPECT_EQ(*fitted, c.expected);
    }
    EXPECT_FALSE(Engine::FitPlace({0, {0, 0, 450, 800}}, {}).has_value());
}

TEST(WindowPlacementTest, PlacesRoundTripAsTextAndBadTextIsRefused)
{
    for (const WindowPlace& place : {WindowPlace{1, {-1920, 35, 450, 800}, 1050}, WindowPlace{1, {-1920, 35, 450, 800}}}) {
        EXPECT_EQ(Engine::ParsePlace(Engine::FormatPlace(place)), place);
    }
    EXPECT_EQ(Engine::ParsePlace("0,10,20,303,540"), (WindowPlace{0, {10, 20, 303, 540}, 0})) << "an older save";
    for (const char* bad : {"", "1,2,3,4", "1,2,3,4,5,0", "1,2,3,4,5,6,7", "a,b,c,d,e", "0,0,0,0,800", "0,0,0,450,-1", "-1,0,0,450,800",
                            "0,0,0,450,800x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Engine::ParsePlace(bad).has_value());
    }
}

} // namespace
