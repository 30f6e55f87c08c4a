// SPDX-License-Identifier: GPL-3.0-or-later
// What one frame of the idle menu costs the window: the record carousel fading its two
// lines on a card with a shadow, repainted through the damage tracker into a window-sized
// surface, as the software renderer does about 11 times a second while nothing else moves.
#include "app/AssetsLocator.h"
#include "engine/platform/sdl/SdlPainter.h"
#include "engine/render/DamageTracker.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Engine::Color;
using Engine::DrawItem;
using Engine::DrawList;
using Engine::DrawShape;

// Replays a fading two-line label on an otherwise still menu and times the repaint of what
// changed. Each step builds a complete draw list, the damage tracker compares it with the previous
// one and returns areas, and the painter redraws those areas into a software surface. The tracker
// carries state from step to step, so every list must pass through it in order.
constexpr int W = 518;
constexpr int H = 921;

DrawItem Shape(DrawShape _shape, Engine::Rect _rect, const char* _hex, float _radius = 0)
{
    DrawItem item;
    item.shape = _shape;
    item.rect = _rect;
    item.color = Color::FromHex(_hex);
    item.cornerRadius = _radius;
    return item;
}

// The alpha set here replaces the one that came with the colour, which is how the fade reaches the
// text.
DrawItem Label(const char* _text, Engine::Rect _rect, float _size, float _alpha)
{
    DrawItem item = Shape(DrawShape::Text, _rect, "#F2F4F8");
    item.color.a = _alpha;
    item.text = _text;
    item.fontSize = _size;
    item.bold = true;
    return item;
}

// Only the two labels depend on _fade; the other items are equal in every list. The order is back
// to front: the shadow must come before the card it surrounds, and the card before its text.
DrawList Menu(float _fade)
{
    DrawList list;
    list.screenSize = {W, H};
    list.items = {
        Shape(DrawShape::Rectangle, {0, 0, W, H}, "#15171D"),
        Shape(DrawShape::RoundedRectangle, {84, 540, 350, 130}, "#00000036", 24),
        Shape(DrawShape::RoundedRectangle, {90, 544, 338, 117}, "#262A35", 20),
        Label("Marathon 84", {91, 590, 336, 60}, 34, _fade),
        Label("best score", {91, 555, 336, 30}, 18, 0.7f * _fade),
        Shape(DrawShape::RoundedRectangle, {75, 420, 368, 76}, "#F5B73E", 38),
    };
    return list;
}

void BM_WindowRepaintCarouselFade(benchmark::State& _state)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner scope destroys the painter before the renderer and surface it was given are
        // released below.
        Engine::SdlPainter painter(renderer, Numora::App::RequireAssets(), surface);
        Engine::DamageTracker damage;
        const Engine::PixelRect screen{0, 0, W, H};
        auto bounds = [&painter](const DrawItem& _item) { return painter.Bounds(_item, H); };
        // The first full picture is painted outside the timed loop. Update has to run before
        // LastBounds is read for the same list.
        const auto first = damage.Update(Menu(1.0f), bounds, screen);
        painter.Paint(Menu(1.0f), H, first, damage.LastBounds());
        int step = 0;
        for (auto _ : _state) {
            // The fade climbs from 0 to 0.975 in 40 steps and then drops back to 0; step 50 gives
            // 0.25.
            const DrawList list = Menu(static_cast<float>(step++ % 40) / 40.0f);
            const auto areas = damage.Update(list, bounds, screen);
            painter.Paint(list, H, areas, damage.LastBounds());
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_WindowRepaintCarouselFade)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
