// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting only what the damage tracker marks must give exactly the picture a full
// repaint gives: the painter's bounds, clipping and the tracker's matching are checked
// together, pixel by pixel, on frames that differ in the ways the game's frames do.
#include "engine/platform/sdl/SdlPainter.h"
#include "engine/render/DamageTracker.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using Engine::Color;
using Engine::DrawItem;
using Engine::DrawList;
using Engine::DrawShape;
using Engine::PixelRect;

// Paints a sample menu twice through a damage tracker and a software renderer, then compares the
// outcome with a fresh target painted whole. For each frame the tracker's update comes first: it
// returns the areas to repaint and leaves the item bounds that the painter is then given along
// with them. The other tests check how small the marked area is for a small change, what forces a
// whole repaint, and the merging of rectangles by itself.
constexpr int W = 240;
constexpr int H = 320;

DrawItem Shape(DrawShape _shape, Engine::Rect _rect, const char* _hex, float _radius = 0)
{
    DrawItem item;
    item.shape = _shape;
    item.rect = _rect;
    item.color = Color::FromHex(_hex);
    item.cornerRadius = _radius;
    return item;
}

// Builds on the shape helper and makes the text bold, so the caption and buttons share one weight.
DrawItem Label(const std::string& _text, Engine::Rect _rect, float _size, const char* _hex = "#F2F4F8")
{
    DrawItem item = Shape(DrawShape::Text, _rect, _hex);
    item.text = _text;
    item.fontSize = _size;
    item.bold = true;
    return item;
}

// A small menu: page, a card with a score and caption, two buttons.
DrawList Menu()
{
    DrawList list;
    list.screenSize = {W, H};
    // The tests reach items by position: 2 is the score, 3 the caption, 4 the first button, 6 and
    // 7 the second button with its label. Inserting or reordering items here changes what those
    // cases modify.
    list.items = {
        Shape(DrawShape::Rectangle, {0, 0, W, H}, "#15171D"),
        Shape(DrawShape::RoundedRectangle, {20, 200, 200, 90}, "#262A35", 18),
        Label("12171", {20, 240, 200, 40}, 30),
        Label("Quiz", {20, 205, 200, 30}, 16, "#8A8F9C"),
        Shape(DrawShape::RoundedRectangle, {20, 120, 200, 50}, "#F5B73E", 25),
        Label("Quiz", {20, 120, 200, 50}, 22, "#1B1D22"),
        Shape(DrawShape::RoundedRectangle, {20, 50, 200, 50}, "#262A35", 25),
        Label("Practice", {20, 50, 200, 50}, 22),
    };
    return list;
}

// Owns a surface, a software renderer drawing into it, and a painter on top. Members are
// initialised in declaration order and each uses the ones before it, so their order matters.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Engine::SdlPainter> painter =
        std::make_unique<Engine::SdlPainter>(renderer, NUMORA_TEST_ASSETS_DIR, surface);
    ~Target()
    {
        // Teardown runs against the order of creation: the painter uses the renderer, and the
        // renderer draws into the surface. Left to the automatic member cleanup, the painter would
        // go after both.
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::uint32_t Pixel(int _x, int _y) const
    {
        // The pitch counts bytes, so the row offset is added to a byte pointer before indexing by
        // 32-bit pixels. Alpha is forced to 0xFF, which leaves just the colours to compare.
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                      _y * surface->pitch)[_x] | 0xFF000000u;
    }
};

TEST(PartialRepaintTest, RepaintingTheMarkedAreasGivesTheFullPicture)
{
    struct Case {
        const char* name;
        // Edits a copy of the first frame in place to give the second one.
        std::function<void(DrawList&)> change;
        bool expectNothing = false;
    };
    const Case cases[] = {
        {"nothing changed", [](DrawList&) {}, true},
        {"a score text changed", [](DrawList& _l) { _l.items[2].text = "12172"; }},
        {"a caption grew wider than its box", [](DrawList& _l) { _l.items[3].text = "Marathon Marathon Marathon"; }},
        {"a button darkened on hover", [](DrawList& _l) { _l.items[4].color = Color::FromHex("#E6AC3A"); }},
        {"the card faded", [](DrawList& _l) {
             for (int i : {1, 2, 3}) {
                 _l.items[static_cast<std::size_t>(i)].color.a = 0.4f;
             }
         }},
        {"a popup came in on top", [](DrawList& _l) {
             _l.items.push_back(Shape(DrawShape::Rectangle, {0, 0, W, H}, "#00000080"));
             _l.items.push_back(Shape(DrawShape::RoundedRectangle, {30, 100, 180, 120}, "#2C313D", 20));
             _l.items.push_back(Label("Time out", {30, 150, 180, 40}, 20));
         }},
        {"a button went away", [](DrawList& _l) { _l.items.erase(_l.items.begin() + 6, _l.items.begin() + 8); }},
        {"two overlapping shapes swapped order", [](DrawList& _l) {
             _l.items.push_back(Shape(DrawShape::Circle, {100, 130, 60, 60}, "#3D8BF2"));
             _l.items.push_back(Shape(DrawShape::Circle, {130, 130, 60, 60}, "#D9434F"));
         }},
        {"the scene moved by a pixel", [](DrawList& _l) {
             for (DrawItem& item : _l.items) {
                 // The page is as wide as the screen and stays put; the narrower items move up by
                 // one.
                 if (item.rect.width < W) {
                     item.rect.y += 1.0f;
                 }
             }
         }},
    };
    const PixelRect screen{0, 0, W, H};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList before = Menu();
        // The change can only append, so the first frame needs its own circles. It ends with the
        // #3D8BF2 one on top; the change adds both again in the opposite order, leaving #D9434F on
        // top where they overlap, between x 130 and 160.
        if (std::string(c.name) == "two overlapping shapes swapped order") {
            before.items.push_back(Shape(DrawShape::Circle, {130, 130, 60, 60}, "#D9434F"));
            before.items.push_back(Shape(DrawShape::Circle, {100, 130, 60, 60}, "#3D8BF2"));
        }
        DrawList after = before;
        c.change(after);

        Target partial;
        Engine::DamageTracker damage;
        // Bounds come from the same painter that draws, so measured and painted text agree. The
        // height is passed to turn lower-left coordinates into rows from the top.
        auto bounds = [&partial](const DrawItem& _item) { return partial.painter->Bounds(_item, H); };
        const auto first = damage.Update(before, bounds, screen);
        ASSERT_EQ(first, (std::vector<PixelRect>{screen})) << "the first frame is drawn whole";
        // Must come before the next update, which replaces the bounds of this frame.
        partial.painter->Paint(before, H, first, damage.LastBounds());
        const auto areas = damage.Update(after, bounds, screen);
        if (c.expectNothing) {
            EXPECT_TRUE(areas.empty());
        } else {
            ASSERT_FALSE(areas.empty());
        }
        long long painted = 0;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            painted += areas[i].Area();
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                // Checked for each pair: an area painted twice would blend half-transparent items
                // twice.
                EXPECT_FALSE(areas[i].Intersects(areas[j])) << "areas overlap";
            }
        }
        EXPECT_LE(painted, static_cast<long long>(W) * H);
        partial.painter->Paint(after, H, areas, damage.LastBounds());

        // A new target holds nothing of the first frame, so leftovers in the partial picture show
        // up as differences.
        Target full;
        full.painter->Paint(after, H);
        int wrong = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // The counter rises only for differing pixels, because the right side of the
                // condition is skipped otherwise. The first three are reported in detail and the
                // rest just counted.
                if (partial.Pixel(x, y) != full.Pixel(x, y) && wrong++ < 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " is " << partial.Pixel(x, y)
                                  << ", a full repaint gives " << full.Pixel(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PartialRepaintTest, ASmallChangeRepaintsASmallArea)
{
    Target target;
    Engine::DamageTracker damage;
    auto bounds = [&target](const DrawItem& _item) { return target.painter->Bounds(_item, H); };
    // Gives the tracker a first frame to compare with; its result, the whole screen, is not
    // needed.
    damage.Update(Menu(), bounds, {0, 0, W, H});
    DrawList next = Menu();
    next.items[2].text = "12172";
    const auto areas = damage.Update(next, bounds, {0, 0, W, H});
    ASSERT_EQ(areas.size(), 1u);
    // The score's box (200 x 40) and a little margin, not the screen.
    EXPECT_LE(areas[0].Area(), 210 * 50);
    // The score spans heights 240 to 280 from the bottom, so its top row is 320 - 280 = 40.
    EXPECT_TRUE(areas[0].Intersects({20, H - 280, 200, 40}));

    // A new screen size or an invalidated tracker repaints everything.
    damage.Invalidate();
    EXPECT_EQ(damage.Update(next, bounds, {0, 0, W, H}), (std::vector<PixelRect>{{0, 0, W, H}}));
    DrawList wider = next;
    // Only the list's own size changes, not the screen rectangle passed in, so the whole repaint
    // comes from comparing the list sizes.
    wider.screenSize = {W + 10, H};
    EXPECT_EQ(damage.Update(wider, bounds, {0, 0, W, H}), (std::vector<PixelRect>{{0, 0, W, H}}));
}

TEST(PartialRepaintTest, MergedRectanglesCoverEveryMarkWithoutOverlapAndStayFew)
{
    std::vector<PixelRect> marks;
    for (int i = 0; i < 30; ++i) {
        // Scatters marks the same way on every run: the first is 0,0 with size 10 x 12, the second
        // 37,53 with size 11 x 13.
        marks.push_back({(i * 37) % 200, (i * 53) % 280, 10 + i % 7, 12 + i % 5});
    }
    marks.push_back({5, 5, 20, 20});
    marks.push_back({15, 15, 20, 20}); // overlaps the one before
    const auto merged = Engine::MergeRects(marks, Engine::DamageTracker::MAX_RECTS);
    EXPECT_LE(merged.size(), Engine::DamageTracker::MAX_RECTS);
    for (const PixelRect& mark : marks) {
        bool covered = false;
        for (const PixelRect& rect : merged) {
            // If the union with a mark equals the rectangle, the mark lies fully inside it. Being
            // covered by two rectangles together would not count.
            covered = covered || rect.United(mark) == rect;
        }
        EXPECT_TRUE(covered) << mark.x << "," << mark.y;
    }
    for (std::size_t i = 0; i < merged.size(); ++i) {
        for (std::size_t j = i + 1; j < merged.size(); ++j) {
            EXPECT_FALSE(merged[i].Intersects(merged[j]));
        }
    }
}

} // namespace
