// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// Draws draw lists with one SDL renderer, for the window and the offscreen renderer
// alike. Everything expensive is made once and reused: a line of text per (text, size,
// weight, colour), an anti-aliased disc per (radius, colour) whose quarters make the
// corners of rounded rectangles, a texture per picture. Shapes come pre-coloured because
// the software renderer blends a plain texture several times faster than a tinted one;
// entries unused for a few seconds of drawn frames are dropped.
class SdlPainter {
public:
    // With a _directTarget (the surface the software renderer draws on), fills, shapes and
    // text are blended straight into its memory: the software renderer spends most of its
    // time per call rather than per pixel, and a phone-sized frame has hundreds of calls.
    SdlPainter(SDL_Renderer* _renderer, std::filesystem::path _assetsDir, SDL_Surface* _directTarget = nullptr,
               const FontFiles& _fonts = {});
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Draws into the renderer's current viewport, _targetHeight pixels high (the list's
    // lower-left origin is flipped to SDL's upper-left here). Clears with the clear colour.
    void Paint(const DrawList& _list, int _targetHeight);
    // Repaints only _areas (pixels from the top left of the target): each area is cleared
    // to what covers it and gets, clipped to it, every item whose bounds (one per item,
    // from Bounds) meet it, in order. The areas must not overlap.
    void Paint(const DrawList& _list, int _targetHeight, const std::vector<PixelRect>& _areas,
               const std::vector<PixelRect>& _bounds);
    // The pixels an item touches: its snapped rectangle with a pixel for anti-aliased
    // edges, and for text every laid-out line (a line wider than its box overflows).
    PixelRect Bounds(const DrawItem& _item, int _targetHeight);
    // Draws from now on with another renderer and target (the window's surface is made
    // anew when it is resized). Textures of the old renderer are dropped; text kept as
    // plain surfaces stays. The new target must be direct exactly when the old one was.
    void Retarget(SDL_Renderer* _renderer, SDL_Surface* _directTarget);
    SdlFonts& Fonts() { return fonts; }
    TextCache& Texts() { return texts; }

private:
    SDL_Texture* Disc(int _radius, const Color& _color);
    SDL_Texture* Picture(const std::string& _asset);
    void FillRect(const SDL_Rect& _rect, const Color& _color);
    void RoundedRect(const SDL_Rect& _rect, int _radius, const Color& _color);
    void Circle(const SDL_Rect& _rect, const Color& _color);
    void DrawPicture(const DrawItem& _item, const SDL_Rect& _rect);
    void DrawText(const DrawItem& _item, int _targetHeight);
    // The item's lines, laid out once while the text, box and font stay the same: the
    // damage tracker asks every text's bounds every frame.
    const std::vector<TextLine>& Layout(const DrawItem& _item, int _pixelSize);
    void Polyline(const DrawItem& _item, int _targetHeight);
    // Direct drawing into the target surface.
    const std::vector<std::uint8_t>& DiscMask(int _diameter);
    void BlendMask(const std::uint8_t* _mask, int _maskPitch, const SDL_Rect& _source, int _x, int _y, const Color& _color);
    void BlendSurface(SDL_Surface* _source, int _x, int _y, float _alpha);
    void PaintItems(const DrawList& _list, int _targetHeight, const std::vector<PixelRect>* _bounds);
    void SetClip(const PixelRect* _area);
    void EndFrame();
    void DropTextures();

    SDL_Renderer* renderer;
    SDL_Surface* direct;
    // Where drawing may touch, in target pixels; direct drawing clips to it itself.
    SDL_Rect clip{0, 0, 0, 0};
    const PixelRect* area = nullptr;
    std::filesystem::path assetsDir;
    std::map<int, std::vector<std::uint8_t>> masks;
    SdlFonts fonts;
    TextCache texts;
    struct CachedDisc {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::pair<int, std::uint32_t>, CachedDisc> discs;
    std::uint64_t frame = 0;
    std::map<std::string, SDL_Texture*> pictures;
    struct LayoutKey {
        std::string text;
        float boxWidth = 0.0f;
        float boxHeight = 0.0f;
        int pixelSize = 0;
        bool bold = false;
        bool wrap = false;
        int alignment = 0;
        auto operator<=>(const LayoutKey&) const = default;
    };
    struct CachedLayout {
        std::vector<TextLine> lines;
        std::uint64_t lastUsed = 0;
    };
    std::map<LayoutKey, CachedLayout> layouts;
};

} // namespace Engine
