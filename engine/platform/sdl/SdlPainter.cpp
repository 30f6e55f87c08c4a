#include "engine/platform/sdl/SdlPainter.h"

#include "engine/render/TextLayout.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

constexpr int MAX_DISC_RADIUS = 1024;

SDL_Rect ToSdl(const Rect& _rect, int _targetHeight)
{
    // Snap edges, not sizes, so neighbouring shapes meet without gaps.
    const int left = static_cast<int>(std::lround(_rect.x));
    const int right = static_cast<int>(std::lround(_rect.x + _rect.width));
    const int top = _targetHeight - static_cast<int>(std::lround(_rect.y + _rect.height));
    const int bottom = _targetHeight - static_cast<int>(std::lround(_rect.y));
    return {left, top, right - left, bottom - top};
}

void Tint(SDL_Texture* _texture, const Color& _color)
{
    SDL_SetTextureColorMod(_texture, Color::ToByte(_color.r), Color::ToByte(_color.g), Color::ToByte(_color.b));
    SDL_SetTextureAlphaMod(_texture, Color::ToByte(_color.a));
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* _renderer, std::filesystem::path _assetsDir)
    : renderer(_renderer), assetsDir(std::move(_assetsDir)), fonts(_renderer), texts(fonts)
{
}

SdlPainter::~SdlPainter()
{
    texts.Clear();
    for (auto& [radius, texture] : discs) {
        SDL_DestroyTexture(texture);
    }
    for (auto& [name, texture] : pictures) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

SDL_Texture* SdlPainter::Disc(int _radius)
{
    auto it = discs.find(_radius);
    if (it != discs.end()) {
        return it->second;
    }
    const int size = _radius * 2;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    // Coverage of each pixel by the disc, one pixel of feather, so edges are smooth.
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float centre = static_cast<float>(_radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float coverage = std::clamp(centre - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            const auto alpha = static_cast<Uint32>(coverage * 255.0f + 0.5f);
            pixels[y * (surface->pitch / 4) + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    discs.emplace(_radius, texture);
    return texture;
}

SDL_Texture* SdlPainter::Picture(const std::string& _asset)
{
    auto it = pictures.find(_asset);
    if (it != pictures.end()) {
        return it->second;
    }
    // A missing picture is remembered as missing, so it is not looked for every frame.
    SDL_Texture* texture = IMG_LoadTexture(renderer, (assetsDir / _asset).c_str());
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    pictures.emplace(_asset, texture);
    return texture;
}

void SdlPainter::FillRect(const SDL_Rect& _rect, const Color& _color)
{
    if (_rect.w <= 0 || _rect.h <= 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, _color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Color::ToByte(_color.r), Color::ToByte(_color.g), Color::ToByte(_color.b),
                           Color::ToByte(_color.a));
    SDL_RenderFillRect(renderer, &_rect);
}

void SdlPainter::RoundedRect(const SDL_Rect& _rect, int _radius, const Color& _color)
{
    const int radius = std::min({_radius, _rect.w / 2, _rect.h / 2, MAX_DISC_RADIUS});
    if (radius <= 0) {
        FillRect(_rect, _color);
        return;
    }
    SDL_Texture* disc = Disc(radius);
    if (disc == nullptr) {
        FillRect(_rect, _color);
        return;
    }
    Tint(disc, _color);
    const int r = radius;
    const int x0 = _rect.x;
    const int y0 = _rect.y;
    const int x1 = _rect.x + _rect.w;
    const int y1 = _rect.y + _rect.h;
    const SDL_Rect corners[4][2] = {
        {{0, 0, r, r}, {x0, y0, r, r}},
        {{r, 0, r, r}, {x1 - r, y0, r, r}},
        {{0, r, r, r}, {x0, y1 - r, r, r}},
        {{r, r, r, r}, {x1 - r, y1 - r, r, r}},
    };
    for (const auto& [source, target] : corners) {
        SDL_RenderCopy(renderer, disc, &source, &target);
    }
    // Three bands that do not overlap, so translucent shapes stay even.
    FillRect({x0, y0 + r, _rect.w, _rect.h - 2 * r}, _color);
    FillRect({x0 + r, y0, _rect.w - 2 * r, r}, _color);
    FillRect({x0 + r, y1 - r, _rect.w - 2 * r, r}, _color);
}

void SdlPainter::Circle(const SDL_Rect& _rect, const Color& _color)
{
    const int radius = std::clamp(std::max(_rect.w, _rect.h) / 2, 1, MAX_DISC_RADIUS);
    SDL_Texture* disc = Disc(radius);
    if (disc == nullptr) {
        return;
    }
    Tint(disc, _color);
    SDL_RenderCopy(renderer, disc, nullptr, &_rect);
}

void SdlPainter::DrawPicture(const DrawItem& _item, const SDL_Rect& _rect)
{
    SDL_Texture* texture = Picture(_item.picture);
    if (texture == nullptr) {
        return;
    }
    SDL_Rect target = _rect;
    if (_item.preserveAspect) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w > 0 && h > 0) {
            const float k = std::min(static_cast<float>(_rect.w) / static_cast<float>(w),
                                     static_cast<float>(_rect.h) / static_cast<float>(h));
            target.w = static_cast<int>(std::lround(static_cast<float>(w) * k));
            target.h = static_cast<int>(std::lround(static_cast<float>(h) * k));
            target.x = _rect.x + (_rect.w - target.w) / 2;
            target.y = _rect.y + (_rect.h - target.h) / 2;
        }
    }
    Tint(texture, _item.color);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

void SdlPainter::DrawText(const DrawItem& _item, int _targetHeight)
{
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_item.fontSize)));
    const float scale = _item.scale;
    // Laid out unscaled, then magnified, so glyphs keep their rendered size while a
    // popup's scale animates.
    const auto lines = LayoutText(_item.text, _item.rect.width / scale, _item.rect.height / scale,
                                  static_cast<float>(pixelSize), _item.bold, _item.wrap, _item.alignment, fonts);
    const float left = _item.rect.x;
    const float top = static_cast<float>(_targetHeight) - (_item.rect.y + _item.rect.height);
    for (const TextLine& line : lines) {
        const auto& image = static_cast<const SdlTextImage&>(texts.Get(line.text, pixelSize, _item.bold));
        if (image.Texture() == nullptr) {
            continue;
        }
        Tint(image.Texture(), _item.color);
        const SDL_FRect target{std::round(left + line.x * scale), std::round(top + line.y * scale),
                               image.Size().x * scale, image.Size().y * scale};
        SDL_RenderCopyF(renderer, image.Texture(), nullptr, &target);
    }
}

void SdlPainter::Paint(const DrawList& _list, int _targetHeight)
{
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Color::ToByte(_list.clearColor.r), Color::ToByte(_list.clearColor.g),
                           Color::ToByte(_list.clearColor.b), 255);
    SDL_RenderClear(renderer);
    for (const DrawItem& item : _list.items) {
        const SDL_Rect rect = ToSdl(item.rect, _targetHeight);
        switch (item.shape) {
        case DrawShape::Rectangle: FillRect(rect, item.color); break;
        case DrawShape::RoundedRectangle:
            RoundedRect(rect, static_cast<int>(std::lround(item.cornerRadius)), item.color);
            break;
        case DrawShape::Circle: Circle(rect, item.color); break;
        case DrawShape::Picture: DrawPicture(item, rect); break;
        case DrawShape::Text: DrawText(item, _targetHeight); break;
        }
    }
    texts.EndFrame();
}

} // namespace Engine
