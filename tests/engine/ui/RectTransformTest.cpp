// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::RectFrame;
using Engine::RectPlacement;
using Engine::RectTransform;

::testing::AssertionResult RectNear(const Rect& _actual, const Rect& _expected)
{
    // Scaling and anchoring are float arithmetic, so rectangles are compared to within a
    // thousandth of a unit per component instead of exactly.
    constexpr float EPS = 1e-3f;
    if (std::abs(_actual.x - _expected.x) < EPS && std::abs(_actual.y - _expected.y) < EPS &&
        std::abs(_actual.width - _expected.width) < EPS && std::abs(_actual.height - _expected.height) < EPS) {
        return ::testing::AssertionSuccess();
    }
    // EXPECT_TRUE on a bare bool would say only "false". Streaming both rectangles into the result
    // makes a failed row show how far off it is.
    return ::testing::AssertionFailure() << "got {" << _actual.x << ", " << _actual.y << ", " << _actual.width << ", "
                                         << _actual.height << "}, expected {" << _expected.x << ", " << _expected.y
                                         << ", " << _expected.width << ", " << _expected.height << "}";
}

// One row of the table: a placement is resolved against the parent frame and compared with the
// expected rectangle in world units. The name goes into the failure trace.
struct LayoutCase {
    const char* name;
    RectFrame parent;
    RectPlacement placement;
    Rect expected;
};

TEST(RectTransformTest, WorldRectIsAFunctionOfTheParentFrame)
{
    const RectFrame canvas{{0, 0}, {1080, 1920}, {1, 1}};
    const RectFrame moved{{100, 200}, {400, 300}, {1, 1}};
    // The size of a frame is in its own units, before its scale. This one is 400 by 300 units but
    // covers 200 by 150 in the world. An inset of 20 therefore moves the edge by 10, and the width
    // becomes (400 - 40) * 0.5 = 180.
    const RectFrame halved{{100, 200}, {400, 300}, {0.5f, 0.5f}};
    // A placement lists the lower and upper anchors, the offsets from them, the pivot and the
    // scale. With insets, the width is 1080 - 20 - 40 = 1020. In the moved parent the anchor is at
    // x = 100 + 0.5 * 400 = 300, so an offset of -50 starts the box at 250. Scale works about the
    // pivot: the 200 by 100 box at 440, 910 shrinks to 490, 935 around its centre, while a
    // lower-left pivot leaves the corner at 10, 10.
    const LayoutCase cases[] = {
        {"stretched over the parent", canvas, {}, {0, 0, 1080, 1920}},
        {"stretched with insets", canvas, {{0, 0}, {1, 1}, {20, 30}, {-40, -50}, {0.5f, 0.5f}, {1, 1}}, {20, 30, 1020, 1840}},
        {"fixed box at the centre", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -50}, {100, 50}, {0.5f, 0.5f}, {1, 1}},
         {440, 910, 200, 100}},
        {"top band of the parent", canvas, {{0, 1}, {1, 1}, {0, -200}, {0, 0}, {0.5f, 1}, {1, 1}}, {0, 1720, 1080, 200}},
        {"anchored in a moved parent", moved, {{0.5f, 0}, {0.5f, 0}, {-50, 10}, {50, 60}, {0.5f, 0.5f}, {1, 1}},
         {250, 210, 100, 50}},
        {"scaled about a centre pivot", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -50}, {100, 50}, {0.5f, 0.5f}, {0.5f, 0.5f}},
         {490, 935, 100, 50}},
        {"scaled about a lower-left pivot", canvas, {{0, 0}, {0, 0}, {10, 10}, {110, 60}, {0, 0}, {2, 2}}, {10, 10, 200, 100}},
        {"inside a half-scaled parent", halved, {{0, 0}, {1, 1}, {20, 20}, {-20, -20}, {0.5f, 0.5f}, {1, 1}},
         {110, 210, 180, 130}},
        {"zero-sized parent keeps offsets", RectFrame{}, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-5, -5}, {5, 5}, {0.5f, 0.5f}, {1, 1}},
         {-5, -5, 10, 10}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RectNear(RectTransform::ComputeFrame(c.parent, c.placement).WorldRect(), c.expected));
    }
}

// The fit factor is the smaller of the width and height ratios, capped at 1, and the result is
// centred in the parent.
TEST(RectTransformTest, AFittedLayoutScalesDownAsOnePieceAndCentres)
{
    struct FitCase {
        const char* name;
        RectFrame parent;
        Rect expected;
        float fit;
    };
    // In the first row the height decides: 1720 / 1920 = 0.8958, so the width is 967.5 and the
    // left margin (1080 - 967.5) / 2 = 56.25. In the last row the fit of 0.5 meets the parent's
    // scale of 0.5, so 1080 units cover 270, yet the reported fit stays 0.5.
    const FitCase cases[] = {
        {"a safe area 150 from the top and 50 from the bottom", {{0, 50}, {1080, 1720}, {1, 1}},
         {56.25f, 50, 967.5f, 1720}, 1720.0f / 1920.0f},
        {"never larger than its layout", {{0, 0}, {2160, 3840}, {1, 1}}, {540, 960, 1080, 1920}, 1.0f},
        {"a narrow safe area limits by its width", {{0, 0}, {540, 1920}, {1, 1}}, {0, 480, 540, 960}, 0.5f},
        {"inside a scaled parent the factors multiply", {{0, 0}, {1080, 960}, {0.5f, 0.5f}}, {135, 0, 270, 480}, 0.5f},
    };
    // The default placement stretches over the parent, so only the fit size is set here.
    RectPlacement placement;
    placement.fitSize = {1080, 1920};
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RectFrame frame = RectTransform::ComputeFrame(c.parent, placement);
        EXPECT_TRUE(RectNear(frame.WorldRect(), c.expected));
        EXPECT_NEAR(frame.fit, c.fit, 1e-5f);
        // A child placed in the layout's own units lands inside the fitted rectangle.
        RectTransform child;
        // Anchored and pivoted at the top left, 48 units in and 56 down. In the first row that
        // puts its left edge at 56.25 + 48 * 0.8958, about 99.25, which shows that the child's
        // units shrink with the layout.
        child.Place({0, 1}, {48, -56}, {270, 104}, {0, 1});
        const Rect back = RectTransform::ComputeFrame(frame, child.Placement()).WorldRect();
        EXPECT_GE(back.x, c.expected.x);
        EXPECT_LE(back.YMax(), c.expected.YMax() + 1e-3f);
    }
}

TEST(RectTransformTest, PlaceKeepsThePivotAtTheAnchoredPosition)
{
    RectTransform rect;
    // Anchor and pivot are both the upper right corner, so that corner lands at 1080 - 60 = 1020
    // and 1920 - 80 = 1840. The box extends left and down from there, starting at 820, 1740.
    rect.Place({1, 1}, {-60, -80}, {200, 100}, {1, 1});
    const RectFrame canvas{{0, 0}, {1080, 1920}, {1, 1}};
    EXPECT_TRUE(RectNear(RectTransform::ComputeFrame(canvas, rect.Placement()).WorldRect(), {820, 1740, 200, 100}));
}

TEST(RectTransformTest, ObjectsLayOutThroughTheirParentsUpToTheCanvas)
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    auto& root = runtime.Scenes().ActiveScene().CreateRoot("Canvas");
    root.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {5, 5}); // ignored: the canvas is its reference size
    root.AddComponent<Engine::Canvas>();
    auto& panel = root.CreateChild("Panel");
    // Insets every side by 40, leaving a panel 1000 by 1840 that starts at 40, 40.
    panel.AddComponent<RectTransform>().Stretch(40);
    auto& group = panel.CreateChild("NoRect"); // passes its parent's frame through
    auto& button = group.CreateChild("Button");
    auto& buttonRect = button.AddComponent<RectTransform>();
    // The pivot is the middle of the lower edge: x = 40 + 1000 / 2 = 540 and y = 40 + 100 = 140.
    // Half the width to the left gives 340.
    buttonRect.Place({0.5f, 0}, {0, 100}, {400, 200}, {0.5f, 0});

    EXPECT_TRUE(RectNear(buttonRect.WorldRect(), {340, 140, 400, 200}));
    EXPECT_EQ(buttonRect.WorldPivot(), (Engine::Vector2{540, 140}));
    // Local coordinates are measured from the pivot, not from the lower left corner: 640 - 540 and
    // 240 - 140.
    EXPECT_EQ(buttonRect.CanvasToLocal({640, 240}), (Engine::Vector2{100, 100}));

    // Without the inset the button drops by 40 but keeps its x, since the panel's middle is still
    // at 540. No frame runs in between, so a rectangle kept from the earlier call would fail here.
    panel.RequireComponent<RectTransform>().Stretch(0);
    EXPECT_TRUE(RectNear(buttonRect.WorldRect(), {340, 100, 400, 200})) << "a parent's change shows at once";

    auto& outside = runtime.Scenes().ActiveScene().CreateRoot("Loose");
    auto& looseRect = outside.AddComponent<RectTransform>();
    // A rectangle with no canvas above it has nothing to lay out against and comes out empty.
    EXPECT_TRUE(RectNear(looseRect.WorldRect(), {0, 0, 0, 0}));
}

struct MappingCase {
    const char* name;
    Engine::Vector2 screen;
    float scale;
    Engine::Vector2 offset;
};

// The scale is the smaller of the two ratios, and the space left over is split evenly. On 1920 by
// 1080 the scale is 0.5625, the canvas is 607.5 wide and each bar 656.25. On 1080 by 2340 each bar
// is (2340 - 1920) / 2 = 210.
TEST(CanvasTest, FitsTheReferenceSizeLetterboxed)
{
    const MappingCase cases[] = {
        {"same size", {1080, 1920}, 1.0f, {0, 0}},
        {"default window", {450, 800}, 450.0f / 1080.0f, {0, 0}},
        {"wide window: bars left and right", {1920, 1080}, 1080.0f / 1920.0f, {(1920 - 1080 * 1080.0f / 1920.0f) / 2, 0}},
        {"tall phone: bars top and bottom", {1080, 2340}, 1.0f, {0, 210}},
        {"HiDPI window", {900, 1600}, 900.0f / 1080.0f, {0, 0}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mapping = Engine::CanvasMapping::Fit({1080, 1920}, c.screen);
        EXPECT_NEAR(mapping.scale, c.scale, 1e-5f);
        EXPECT_NEAR(mapping.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(mapping.offset.y, c.offset.y, 1e-3f);
        // Going to the screen and back must return the same point. The tolerance is looser because
        // the value is scaled and unscaled in floats.
        const Engine::Vector2 back = mapping.ToCanvas(mapping.ToScreen(Engine::Vector2{123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-2f);
        EXPECT_NEAR(back.y, 456, 1e-2f);
    }
}

// Which screens are wide, where the column and its sides lie there, and how a side's
// canvas maps: at the column's scale, from the side's edge, as wide as the side.
TEST(CanvasTest, AWideScreenKeepsTheColumnInWholePixelsAndGivesTheSidesTheRest)
{
    struct Case {
        const char* name;
        Engine::Vector2 screen;
        bool wide;
        Engine::Rect column;
    };
    // At 800 by 800 a side is 175 pixels, or 420 canvas units, and the screen does not count as
    // wide; at 1280 by 1024 it is 352 pixels, or 660 units, and it does. A wide screen's column is
    // rounded to whole pixels, 607.5 to 608. On a width of 1921 the remaining 1313 split into 656
    // and 657.
    const Case cases[] = {
        {"the canvas's own size", {1080, 1920}, false, {0, 0, 1080, 1920}},
        {"a square window: 420 units a side", {800, 800}, false, {(800 - 450) / 2.0f, 0, 450, 800}},
        {"5:4 full screen: 660 units a side", {1280, 1024}, true, {352, 0, 576, 1024}},
        {"16:9 full screen", {1920, 1080}, true, {656, 0, 608, 1080}},
        {"an odd width: the half pixel goes right", {1921, 1080}, true, {656, 0, 608, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto columns = Engine::ScreenColumns::Of(Engine::Canvas::DEFAULT_REFERENCE_SIZE, c.screen);
        EXPECT_EQ(columns.wide, c.wide);
        EXPECT_TRUE(RectNear(columns.column, c.column));
        // Without sides the mapping has to equal the plain letterbox, and there are no side
        // rectangles to check further.
        if (!c.wide) {
            EXPECT_EQ(columns.mapping, Engine::CanvasMapping::Fit({1080, 1920}, c.screen));
            EXPECT_EQ(columns.left.width, 0.0f);
            continue;
        }
        // Left, column and right must cover the screen without a gap or an overlap: 656 + 608 +
        // 656 = 1920.
        EXPECT_TRUE(RectNear(columns.left, {0, 0, c.column.x, c.screen.y}));
        EXPECT_TRUE(RectNear(columns.right, {c.column.XMax(), 0, c.screen.x - c.column.XMax(), c.screen.y}));
        // The column maps as the portrait window of its size, moved to where it stands.
        Engine::CanvasMapping window = Engine::CanvasMapping::Fit({1080, 1920}, {c.column.width, c.column.height});
        // Only x moves, as the column spans the full height. At 1920 by 1080 the 607.5 wide canvas
        // sits 0.25 into its 608 pixel column, so the offset becomes 656.25.
        window.offset = {window.offset.x + c.column.x, window.offset.y};
        EXPECT_EQ(columns.mapping, window);
    }

    Engine::Runtime runtime{Engine::Runtime::Options{}};
    auto& root = runtime.Scenes().ActiveScene().CreateRoot("Side");
    root.AddComponent<RectTransform>();
    auto& side = root.AddComponent<Engine::Canvas>();
    side.SetArea(Engine::CanvasArea::RightOfColumn);
    const Engine::Vector2 wide{1920, 1080};
    const float scale = 1080.0f / 1920.0f;
    EXPECT_TRUE(side.IsShownOn(wide));
    // A side canvas keeps the height of 1920 units and takes its width from the pixels it gets:
    // 656 / 0.5625 is about 1166 units.
    EXPECT_NEAR(side.ReferenceSizeFor(wide).x, 656.0f / scale, 1e-2f);
    EXPECT_EQ(side.ReferenceSizeFor(wide).y, 1920.0f);
    EXPECT_NEAR(side.MappingFor(wide).scale, scale, 1e-6f);
    // The side starts where the column ends, 656 + 608, with no centring margin added.
    EXPECT_EQ(side.MappingFor(wide).offset.x, 1264.0f);
    EXPECT_FALSE(side.IsShownOn({1080, 1920}));
}

} // namespace
