// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/components/CanvasSafeZone.h"
#include "framework/components/RectSafeZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Engine::Rect;
using Engine::Runtime;
using Engine::Vector2;
using Groundwork::Components::CanvasSafeZone;
using Groundwork::Components::RectSafeZone;

namespace {

// Wide enough for expected values written with two decimals, such as 66.67 for 66.666...
constexpr float NEAR = 0.01f;

// The trace puts the given label on a failure of either coordinate, as one test compares many
// vectors.
void ExpectVector(Vector2 _actual, Vector2 _expected, const char* _what)
{
    SCOPED_TRACE(_what);
    EXPECT_NEAR(_actual.x, _expected.x, NEAR);
    EXPECT_NEAR(_actual.y, _expected.y, NEAR);
}

// A phone of 1080 x 2340 pixels that loses 90 pixels at the top, a canvas of 720 x 1560.
const Vector2 SCREEN{1080.0f, 2340.0f};
// Measured from the lower left, so a loss at the top shortens the height and leaves y at 0: 2340 -
// 2250 = 90.
const Rect NOTCHED{0.0f, 0.0f, 1080.0f, 2250.0f};

// On the 720 x 1560 canvas one unit is 1080 / 720 = 1.5 pixels. The 90 pixel notch becomes 60
// units, a 100 pixel banner 66.67, and both at the top 190 / 1.5 = 126.67. minPos is the inset
// from the lower left and is positive; maxPos is the inset from the upper right and is negative.
TEST(SafeZoneLimitsTest, TheWorkedExample)
{
    struct Case {
        std::string name;
        Vector2 canvas;
        Vector2 screen;
        Rect safeArea;
        std::optional<std::pair<int, bool>> banner; // offset, at top
        Vector2 minPos;
        Vector2 maxPos;
    };
    // The rows with a banner of 0 differ from those without one: they do go through BannerArea and
    // prove that it then leaves the area as it was. In the landscape row a unit is a pixel, so
    // 2340 - 2208 = 132 appears unchanged as the left inset.
    const Case cases[] = {
        {"safe area only", {720, 1560}, SCREEN, NOTCHED, std::nullopt, {0, 0}, {0, -60}},
        {"100 px banner at the bottom", {720, 1560}, SCREEN, NOTCHED, std::pair{100, false}, {0, 66.67f}, {0, -60}},
        {"100 px banner at the top", {720, 1560}, SCREEN, NOTCHED, std::pair{100, true}, {0, 0}, {0, -126.67f}},
        {"no banner, bottom", {720, 1560}, SCREEN, NOTCHED, std::pair{0, false}, {0, 0}, {0, -60}},
        {"no banner, top", {720, 1560}, SCREEN, NOTCHED, std::pair{0, true}, {0, 0}, {0, -60}},
        {"no cut-outs", {720, 1560}, SCREEN, {0, 0, 1080, 2340}, std::nullopt, {0, 0}, {0, 0}},
        {"side cut-out in landscape", {2340, 1080}, {2340, 1080}, {132, 0, 2208, 1080}, std::nullopt, {132, 0},
         {0, 0}},
        // A portrait canvas letterboxed into a taller screen sits 210 px above the bottom:
        // a 90 px notch is in the bar, a 340 px one reaches 130 units into the canvas.
        {"letterboxed, notch in the bar", {1080, 1920}, SCREEN, NOTCHED, std::nullopt, {0, 0}, {0, 0}},
        {"letterboxed, deep notch", {1080, 1920}, SCREEN, {0, 0, 1080, 2000}, std::nullopt, {0, 0}, {0, -130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The banner is taken off the safe area first, while everything is still in pixels; the
        // conversion to canvas units follows in CalculateLimits.
        const Rect area = c.banner ? CanvasSafeZone::BannerArea(c.safeArea, c.banner->first, c.banner->second)
                                   : c.safeArea;
        const auto limits = CanvasSafeZone::CalculateLimits(area, Engine::CanvasMapping::Fit(c.canvas, c.screen), c.canvas);
        ExpectVector(limits.minPos, c.minPos, "minPos");
        ExpectVector(limits.maxPos, c.maxPos, "maxPos");
    }
}

// Builds a canvas with five zones: Content with Inner inside it, Header with Hidden inside it, and
// Body under an inactive Popup. Content, Header and Body are outermost and get fitted; Inner and
// Hidden follow their parents. No frame is run here, so each test chooses when the first fit
// happens.
class SafeZoneTest : public ::testing::Test {
protected:
    SafeZoneTest()
    {
        runtime.GetApplication().SetSafeArea(NOTCHED);
        auto& canvasObject = runtime.Scenes().ActiveScene().CreateRoot("Canvas");
        canvasObject.AddComponent<Engine::Canvas>().SetReferenceSize({720, 1560});
        canvasObject.AddComponent<Engine::RectTransform>();
        canvasZone = &canvasObject.AddComponent<CanvasSafeZone>();

        full = &AddZone(canvasObject, "Content", false);
        inner = &AddZone(full->Object(), "Inner", false);
        // Offsets other than zero show whether a fit has wrongly written to this inner zone.
        inner->RectTr().SetOffsetMin({5, 5});
        inner->RectTr().SetOffsetMax({-5, -5});
        header = &AddZone(canvasObject, "Header", true);
        // A strip along the top edge with differing offsets, so a test can tell which of them the
        // fit replaced and which it kept.
        header->RectTr().SetAnchors({0, 1}, {1, 1}, {12, -200}, {-12, 0});
        hidden = &AddZone(*canvasObject.Find("Header"), "Hidden", false);
        // Body itself is active, but its parent is not, so it is inactive in the hierarchy.
        auto& popup = canvasObject.CreateChild("Popup", false);
        inactive = &AddZone(popup, "Body", false);
    }

    // The zone starts out stretched over its parent. The transform is added before the zone that
    // adjusts it.
    RectSafeZone& AddZone(Engine::SceneObject& _parent, const std::string& _name, bool _isOnlyTop)
    {
        auto& object = _parent.CreateChild(_name);
        object.AddComponent<Engine::RectTransform>().Stretch();
        return object.AddComponent<RectSafeZone>(_isOnlyTop);
    }

    // Static because it supplies the initial value of runtime, at a time when the members declared
    // after it do not exist yet.
    static Runtime::Options Phone()
    {
        Runtime::Options options;
        options.application.screenSize = SCREEN;
        return options;
    }

    Runtime runtime{Phone()};
    CanvasSafeZone* canvasZone = nullptr;
    RectSafeZone* full = nullptr;
    RectSafeZone* inner = nullptr;
    RectSafeZone* header = nullptr;
    RectSafeZone* hidden = nullptr;
    RectSafeZone* inactive = nullptr;
};

// A zone inside a fitted one must be left alone, or the 60 units would be taken off twice. Body is
// fitted while its popup is still closed, so it is already right when the popup opens.
TEST_F(SafeZoneTest, StartFitsTheOutermostZonesInactiveOnesIncluded)
{
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(canvasZone->SafeZones().size(), 5u);
    ExpectVector(full->RectTr().OffsetMin(), {0, 0}, "full min");
    ExpectVector(full->RectTr().OffsetMax(), {0, -60}, "full max");
    ExpectVector(inactive->RectTr().OffsetMax(), {0, -60}, "inactive max");
    // The zone inside another one keeps its own offsets and moves with its parent.
    ExpectVector(inner->RectTr().OffsetMin(), {5, 5}, "inner min");
    ExpectVector(inner->RectTr().OffsetMax(), {-5, -5}, "inner max");
    ExpectVector(hidden->RectTr().OffsetMax(), {0, 0}, "zone inside the header");
    // The top-only zone keeps its lower-left offset and its horizontal upper-right one.
    ExpectVector(header->RectTr().OffsetMin(), {12, -200}, "header min");
    ExpectVector(header->RectTr().OffsetMax(), {-12, -60}, "header max");
}

// Each call works out the offsets anew from the safe area and does not add to the last result.
// Asking for the top banner twice therefore leaves 126.67, and moving the banner to the top gives
// the room at the bottom back. An offset of 0 removes the banner's share and leaves the notch's
// 60.
TEST_F(SafeZoneTest, BannerRoomAndRefitsRepeatTheSameLayout)
{
    runtime.RunFrame(1.0 / 60.0);
    canvasZone->ApplyBannerOffset(100, false);
    ExpectVector(full->RectTr().OffsetMin(), {0, 66.67f}, "bottom banner min");
    ExpectVector(full->RectTr().OffsetMax(), {0, -60}, "bottom banner max");
    canvasZone->ApplyBannerOffset(100, true);
    canvasZone->ApplyBannerOffset(100, true);
    ExpectVector(full->RectTr().OffsetMin(), {0, 0}, "top banner min");
    ExpectVector(full->RectTr().OffsetMax(), {0, -126.67f}, "top banner max");
    ExpectVector(header->RectTr().OffsetMax(), {-12, -126.67f}, "header under the banner");
    canvasZone->ApplyBannerOffset(0, false);
    ExpectVector(full->RectTr().OffsetMax(), {0, -60}, "banner gone");
}

// Changing the application's values does not move a zone by itself; the following frame notices
// the change and fits again.
TEST_F(SafeZoneTest, AChangedSafeAreaOrScreenIsFittedAgainOnTheNextFrame)
{
    runtime.RunFrame(1.0 / 60.0);
    runtime.GetApplication().SetSafeArea({0, 0, 1080, 2340});
    runtime.RunFrame(1.0 / 60.0);
    ExpectVector(full->RectTr().OffsetMax(), {0, 0}, "no cut-out");
    // The area now starts 90 pixels up and reaches the top edge, so the inset moves to the bottom:
    // 90 / 1.5 = 60 units.
    runtime.GetApplication().SetSafeArea({0, 90, 1080, 2250});
    runtime.GetApplication().SetScreenSize({1080, 2340});
    runtime.RunFrame(1.0 / 60.0);
    ExpectVector(full->RectTr().OffsetMin(), {0, 60}, "cut-out at the bottom");
}

// An area given from the top is tied to the top edge of the screen, so its distance from the
// bottom has to be worked out again whenever the height changes.
TEST(ApplicationSafeAreaTest, ASafeAreaFromTheTopKeepsItsInsetsWhenTheScreenChanges)
{
    Engine::Application application(Engine::Application::Settings{});
    application.SetScreenSize({450.0f, 800.0f});
    application.SetSafeAreaFromTop({0.0f, 34.0f, 450.0f, 722.0f});
    // 34 pixels lost at the top, 44 at the bottom: from the lower left it starts at 44.
    EXPECT_EQ(application.SafeArea(), (Rect{0.0f, 44.0f, 450.0f, 722.0f}));
    // The 34 pixels at the top and the height of 722 stay, so the lower edge moves up: 900 - 34 -
    // 722 = 144.
    application.SetScreenSize({450.0f, 900.0f});
    EXPECT_EQ(application.SafeArea(), (Rect{0.0f, 144.0f, 450.0f, 722.0f}));
    // An area given from the lower left replaces the earlier one and is stored as it is, without
    // being turned over.
    application.SetSafeArea({0.0f, 10.0f, 450.0f, 700.0f});
    EXPECT_EQ(application.SafeArea(), (Rect{0.0f, 10.0f, 450.0f, 700.0f}));
}

} // namespace
