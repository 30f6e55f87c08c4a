// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/OffscreenRenderer.h"

#include "engine/platform/sdl/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

namespace Engine {

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
};

OffscreenRenderer::OffscreenRenderer(int _width, int _height, std::filesystem::path _assetsDir)
    : impl(std::make_unique<Impl>())
{
    if (_width <= 0 || _height <= 0) {
        throw std::invalid_argument("An offscreen renderer needs a positive size");
    }
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->surface == nullptr) {
        throw std::runtime_error(std::string("could not make an offscreen surface: ") + SDL_GetError());
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (impl->renderer == nullptr) {
        SDL_FreeSurface(impl->surface);
        throw std::runtime_error(std::string("could not make a software renderer: ") + SDL_GetError());
    }
    try {
        impl->painter = std::make_unique<SdlPainter>(impl->renderer, std::move(_assetsDir), impl->surface);
    } catch (...) {
        SDL_DestroyRenderer(impl->renderer);
        SDL_FreeSurface(impl->surface);
        throw;
    }
}

OffscreenRenderer::~OffscreenRenderer()
{
    impl->painter.reset();
    SDL_DestroyRenderer(impl->renderer);
    SDL_FreeSurface(impl->surface);
}

int OffscreenRenderer::Width() const { return impl->surface->w; }
int OffscreenRenderer::Height() const { return impl->surface->h; }

void OffscreenRenderer::Render(const DrawList& _list)
{
    impl->painter->Paint(_list, impl->surface->h);
    SDL_RenderPresent(impl->renderer);
}

void OffscreenRenderer::SavePng(const std::filesystem::path& _file) const
{
    if (IMG_SavePNG(impl->surface, _file.c_str()) != 0) {
        throw std::runtime_error("could not write the screenshot '" + _file.string() + "': " + IMG_GetError());
    }
}

std::uint32_t OffscreenRenderer::PixelAt(int _x, int _y) const
{
    if (_x < 0 || _y < 0 || _x >= impl->surface->w || _y >= impl->surface->h) {
        throw std::out_of_range("PixelAt outside the offscreen surface");
    }
    const auto* row = static_cast<const std::uint8_t*>(impl->surface->pixels) + _y * impl->surface->pitch;
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[_x];
    return (argb << 8) | (argb >> 24);
}

std::uint64_t OffscreenRenderer::TextRenders() const { return impl->painter->Texts().Renders(); }

std::uint32_t OffscreenRenderer::PngPixelAt(const std::filesystem::path& _file, int _x, int _y)
{
    SDL_Surface* loaded = IMG_Load(_file.c_str());
    if (loaded == nullptr) {
        throw std::runtime_error("could not read the picture '" + _file.string() + "': " + IMG_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        throw std::runtime_error("could not convert the picture '" + _file.string() + "': " + SDL_GetError());
    }
    if (_x < 0 || _y < 0 || _x >= rgba->w || _y >= rgba->h) {
        SDL_FreeSurface(rgba);
        throw std::out_of_range("PngPixelAt outside the picture '" + _file.string() + "'");
    }
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + _y * rgba->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[_x];
    SDL_FreeSurface(rgba);
    return pixel;
}

} // namespace Engine
