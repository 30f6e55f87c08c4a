#pragma once
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

namespace Engine {

// Draws draw lists with one SDL renderer, for the window and the offscreen renderer
// alike. Everything expensive is made once and reused: a line of text per (text, size,
// weight), an anti-aliased disc per radius (rounded rectangles are nine slices of it),
// a texture per picture.
class SdlPainter {
public:
    SdlPainter(SDL_Renderer* _renderer, std::filesystem::path _assetsDir);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Draws into the renderer's current viewport, _targetHeight pixels high (the list's
    // lower-left origin is flipped to SDL's upper-left here). Clears with the clear colour.
    void Paint(const DrawList& _list, int _targetHeight);
    SdlFonts& Fonts() { return fonts; }
    TextCache& Texts() { return texts; }

private:
    SDL_Texture* Disc(int _radius);
    SDL_Texture* Picture(const std::string& _asset);
    void FillRect(const SDL_Rect& _rect, const Color& _color);
    void RoundedRect(const SDL_Rect& _rect, int _radius, const Color& _color);
    void Circle(const SDL_Rect& _rect, const Color& _color);
    void DrawPicture(const DrawItem& _item, const SDL_Rect& _rect);
    void DrawText(const DrawItem& _item, int _targetHeight);

    SDL_Renderer* renderer;
    std::filesystem::path assetsDir;
    SdlFonts fonts;
    TextCache texts;
    std::map<int, SDL_Texture*> discs;
    std::map<std::string, SDL_Texture*> pictures;
};

} // namespace Engine
