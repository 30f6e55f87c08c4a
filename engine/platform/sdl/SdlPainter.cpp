// SPDX-License-Identifier: GPL-3.0-or-later
// The painter. Sections:
//   [construction]    direct targets, retargeting, dropping textures
//   [direct drawing]  blending masks, surfaces and fills straight into memory
//   [shapes]          discs, pictures, rectangles, rounded rectangles, circles, text
//   [frames]          clipping, painting all or some areas, item bounds, end of frame
#include "engine/platform/sdl/SdlPainter.h"

#include "engine/render/PixelRows.h"
#include "engine/render/TextLayout.h"

#include <SDL_image.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

constexpr int MAX_DISC_RADIUS = 1024;
constexpr std::uint64_t KEEP_FRAMES = 120;

std::uint32_t Rgb(const Color& _color)
{
    return (static_cast<std::uint32_t>(Color::ToByte(_color.r)) << 16) |
           (static_cast<std::uint32_t>(Color::ToByte(_color.g)) << 8) | Color::ToByte(_color.b);
}

// For pre-coloured textures only the alpha is left to apply.
void Fade(SDL_Texture* _texture, const Color& _color) { SDL_SetTextureAlphaMod(_texture, Color::ToByte(_color.a)); }

SDL_Rect ToSdl(const Rect& _rect, int _targetHeight)
{
    // Snap edges, not sizes, so neighbouring shapes meet without gaps.
    const int left = static_cast<int>(std::lround(_rect.x));
    const int right = static_cast<int>(std::lround(_rect.x + _rect.width));
    const int top = _targetHeight - static_cast<int>(std::lround(_rect.y + _rect.height));
    const int bottom = _targetHeight - static_cast<int>(std::lround(_rect.y));
    return {left, top, right - left, bottom - top};
}

bool Contains(const SDL_Rect& _outer, const SDL_Rect& _inner)
{
    return _inner.x >= _outer.x && _inner.y >= _outer.y && _inner.x + _inner.w <= _outer.x + _outer.w &&
           _inner.y + _inner.h <= _outer.y + _outer.h;
}

int CoverRadius(const DrawItem& _item, const SDL_Rect& _rect)
{
    if (_item.shape != DrawShape::RoundedRectangle) {
        return 0;
    }
    return std::max(0, std::min({static_cast<int>(std::lround(_item.cornerRadius)), _rect.w / 2, _rect.h / 2,
                                 MAX_DISC_RADIUS}));
}

// Cuts _area so that one part lies wholly inside the corner-free band of an opaque shape
// that covers a good share of it: that part then skips everything beneath the shape (a
// card over the page and its shadow), and the thin strips around it draw it all. The
// parts do not overlap, so painting them one by one gives the same pixels as painting
// the area.
std::vector<PixelRect> SplitAtCover(const DrawList& _list, int _targetHeight, const PixelRect& _area)
{
    const long long whole = _area.Area();
    for (std::size_t i = _list.items.size(); i-- > 0;) {
        const DrawItem& item = _list.items[i];
        if ((item.shape != DrawShape::Rectangle && item.shape != DrawShape::RoundedRectangle) ||
            Color::ToByte(item.color.a) != 255) {
            continue;
        }
        const SDL_Rect rect = ToSdl(item.rect, _targetHeight);
        const int radius = CoverRadius(item, rect);
        const PixelRect band{rect.x, rect.y + radius, rect.w, rect.h - 2 * radius};
        const int left = std::max(_area.x, band.x);
        const int top = std::max(_area.y, band.y);
        const int right = std::min(_area.x + _area.w, band.x + band.w);
        const int bottom = std::min(_area.y + _area.h, band.y + band.h);
        if (right <= left || bottom <= top) {
            continue;
        }
        const PixelRect inner{left, top, right - left, bottom - top};
        if (inner.Area() == whole) {
            return {_area}; // covered whole: painting skips what is beneath by itself
        }
        if (inner.Area() * 2 < whole) {
            continue; // not worth the extra passes
        }
        std::vector<PixelRect> parts{inner};
        const int areaRight = _area.x + _area.w;
        const int areaBottom = _area.y + _area.h;
        if (top > _area.y) {
            parts.push_back({_area.x, _area.y, _area.w, top - _area.y});
        }
        if (bottom < areaBottom) {
            parts.push_back({_area.x, bottom, _area.w, areaBottom - bottom});
        }
        if (left > _area.x) {
            parts.push_back({_area.x, top, left - _area.x, bottom - top});
        }
        if (right < areaRight) {
            parts.push_back({right, top, areaRight - right, bottom - top});
        }
        return parts;
    }
    return {_area};
}

// Whether the item paints every pixel of _area with an opaque colour, so nothing drawn
// before it inside _area can show. A rounded rectangle counts by its two bands that miss
// the corners.
bool Hides(const DrawItem& _item, const SDL_Rect& _area, int _targetHeight)
{
    if (Color::ToByte(_item.color.a) != 255) {
        return false;
    }
    const SDL_Rect rect = ToSdl(_item.rect, _targetHeight);
    if (_item.shape == DrawShape::Rectangle) {
        return Contains(rect, _area);
    }
    if (_item.shape != DrawShape::RoundedRectangle) {
        return false;
    }
    const int radius = CoverRadius(_item, rect);
    return Contains({rect.x, rect.y + radius, rect.w, rect.h - 2 * radius}, _area) ||
           Contains({rect.x + radius, rect.y, rect.w - 2 * radius, rect.h}, _area);
}

void Tint(SDL_Texture* _texture, const Color& _color)
{
    SDL_SetTextureColorMod(_texture, Color::ToByte(_color.r), Color::ToByte(_color.g), Color::ToByte(_color.b));
    SDL_SetTextureAlphaMod(_texture, Color::ToByte(_color.a));
}

} // namespace

namespace {

// Direct drawing writes 0xAARRGGBB words; a window surface without alpha (XRGB) takes
// them as they are.
SDL_Surface* DirectOrNull(SDL_Surface* _target)
{
    if (_target == nullptr) {
        return nullptr;
    }
    const Uint32 format = _target->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? _target : nullptr;
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* _renderer, std::filesystem::path _assetsDir, SDL_Surface* _directTarget,
                       const FontFiles& _fonts)
    : renderer(_renderer), direct(DirectOrNull(_directTarget)), assetsDir(std::move(_assetsDir)),
      fonts(_renderer, direct != nullptr, _fonts), texts(fonts)
{
}

void SdlPainter::DropTextures()
{
    for (auto& [key, disc] : discs) {
        SDL_DestroyTexture(disc.texture);
    }
    discs.clear();
    for (auto& [name, texture] : pictures) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    pictures.clear();
}

void SdlPainter::Retarget(SDL_Renderer* _renderer, SDL_Surface* _directTarget)
{
    if ((DirectOrNull(_directTarget) != nullptr) != (direct != nullptr)) {
        throw std::logic_error("A painter keeps drawing directly, or through the renderer, for its whole life");
    }
    DropTextures();
    renderer = _renderer;
    fonts.SetRenderer(_renderer);
    direct = DirectOrNull(_directTarget);
}

const std::vector<std::uint8_t>& SdlPainter::DiscMask(int _diameter)
{
    auto it = masks.find(_diameter);
    if (it != masks.end()) {
        return it->second;
    }
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(_diameter) * static_cast<std::size_t>(_diameter));
    const float centre = static_cast<float>(_diameter) * 0.5f;
    for (int y = 0; y < _diameter; ++y) {
        for (int x = 0; x < _diameter; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float coverage = std::clamp(centre - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            mask[static_cast<std::size_t>(y * _diameter + x)] = static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
        }
    }
    return masks.emplace(_diameter, std::move(mask)).first->second;
}

namespace {

// The part of a w x h box at (x, y) inside the clip rectangle; false when nothing is.
bool Clip(const SDL_Rect& _clip, int& _x, int& _y, int& _w, int& _h, int& _skipX, int& _skipY)
{
    _skipX = std::max(0, _clip.x - _x);
    _skipY = std::max(0, _clip.y - _y);
    _x += _skipX;
    _y += _skipY;
    _w = std::min(_w - _skipX, _clip.x + _clip.w - _x);
    _h = std::min(_h - _skipY, _clip.y + _clip.h - _y);
    return _w > 0 && _h > 0;
}

// Large opaque fills (a page background) are limited by memory bandwidth; stores that
// bypass the cache skip reading every line first and take about a third of the time.
// Small fills stay in the cache and are faster the ordinary way.
void FillLarge(std::uint32_t* _row, int _count, std::uint32_t _value)
{
#ifdef __SSE2__
    int i = 0;
    while (i < _count && (reinterpret_cast<std::uintptr_t>(_row + i) & 15u) != 0) {
        _row[i++] = _value;
    }
    const __m128i four = _mm_set1_epi32(static_cast<int>(_value));
    for (; i + 4 <= _count; i += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(_row + i), four);
    }
    for (; i < _count; ++i) {
        _row[i] = _value;
    }
#else
    std::fill_n(_row, _count, _value);
#endif
}

inline std::uint32_t* Row(SDL_Surface* _surface, int _y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_surface->pixels) + _y * _surface->pitch);
}

} // namespace

void SdlPainter::BlendMask(const std::uint8_t* _mask, int _maskPitch, const SDL_Rect& _source, int _x, int _y,
                           const Color& _color)
{
    int w = _source.w;
    int h = _source.h;
    int skipX = 0;
    int skipY = 0;
    if (!Clip(clip, _x, _y, w, h, skipX, skipY)) {
        return;
    }
    const std::uint32_t r = Color::ToByte(_color.r);
    const std::uint32_t g = Color::ToByte(_color.g);
    const std::uint32_t b = Color::ToByte(_color.b);
    const std::uint32_t alpha = Color::ToByte(_color.a);
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* coverage = _mask + (_source.y + skipY + row) * _maskPitch + _source.x + skipX;
        std::uint32_t* target = Row(direct, _y + row) + _x;
        for (int i = 0; i < w; ++i) {
            const std::uint32_t a = (coverage[i] * alpha + 127) / 255;
            if (a == 255) {
                target[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
            } else if (a != 0) {
                target[i] = PixelRows::Blend(target[i], r, g, b, a);
            }
        }
    }
}

void SdlPainter::BlendSurface(SDL_Surface* _source, int _x, int _y, float _alpha)
{
    int w = _source->w;
    int h = _source->h;
    int skipX = 0;
    int skipY = 0;
    if (!Clip(clip, _x, _y, w, h, skipX, skipY)) {
        return;
    }
    const std::uint32_t alpha = Color::ToByte(_alpha);
    for (int row = 0; row < h; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(_source->pixels) +
                                                                     (skipY + row) * _source->pitch) + skipX;
        PixelRows::BlendPixels(Row(direct, _y + row) + _x, source, w, alpha);
    }
}

SdlPainter::~SdlPainter()
{
    texts.Clear();
    DropTextures();
}

SDL_Texture* SdlPainter::Disc(int _radius, const Color& _color)
{
    const std::uint32_t rgb = Rgb(_color);
    auto it = discs.find({_radius, rgb});
    if (it != discs.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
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
            pixels[y * (surface->pitch / 4) + x] = (alpha << 24) | rgb;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    if (texture != nullptr) {
        discs.emplace(std::make_pair(_radius, rgb), CachedDisc{texture, frame});
    }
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
    if (direct != nullptr) {
        int x = _rect.x;
        int y = _rect.y;
        int w = _rect.w;
        int h = _rect.h;
        int skipX = 0;
        int skipY = 0;
        if (!Clip(clip, x, y, w, h, skipX, skipY)) {
            return;
        }
        const std::uint32_t r = Color::ToByte(_color.r);
        const std::uint32_t g = Color::ToByte(_color.g);
        const std::uint32_t b = Color::ToByte(_color.b);
        const std::uint32_t a = Color::ToByte(_color.a);
        if (a == 0) {
            return;
        }
        const std::uint32_t opaque = 0xFF000000u | (r << 16) | (g << 8) | b;
        if (a == 255 && w >= 512 && w * h >= 262144) {
            for (int row = 0; row < h; ++row) {
                FillLarge(Row(direct, y + row) + x, w, opaque);
            }
#ifdef __SSE2__
            _mm_sfence();
#endif
            return;
        }
        for (int row = 0; row < h; ++row) {
            std::uint32_t* target = Row(direct, y + row) + x;
            if (a == 255) {
                PixelRows::Fill(target, w, opaque);
            } else {
                PixelRows::BlendColor(target, w, r, g, b, a);
            }
        }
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
    if (direct != nullptr) {
        const int r = radius;
        const int d = 2 * r;
        const std::uint8_t* mask = DiscMask(d).data();
        const int x1 = _rect.x + _rect.w;
        const int y1 = _rect.y + _rect.h;
        BlendMask(mask, d, {0, 0, r, r}, _rect.x, _rect.y, _color);
        BlendMask(mask, d, {r, 0, r, r}, x1 - r, _rect.y, _color);
        BlendMask(mask, d, {0, r, r, r}, _rect.x, y1 - r, _color);
        BlendMask(mask, d, {r, r, r, r}, x1 - r, y1 - r, _color);
        FillRect({_rect.x, _rect.y + r, _rect.w, _rect.h - 2 * r}, _color);
        FillRect({_rect.x + r, _rect.y, _rect.w - 2 * r, r}, _color);
        FillRect({_rect.x + r, y1 - r, _rect.w - 2 * r, r}, _color);
        return;
    }
    SDL_Texture* disc = Disc(radius, _color);
    if (disc == nullptr) {
        FillRect(_rect, _color);
        return;
    }
    Fade(disc, _color);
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
    if (direct != nullptr && _rect.w == _rect.h && _rect.w > 0 && _rect.w <= 2 * MAX_DISC_RADIUS) {
        BlendMask(DiscMask(_rect.w).data(), _rect.w, {0, 0, _rect.w, _rect.w}, _rect.x, _rect.y, _color);
        return;
    }
    const int radius = std::clamp(std::max(_rect.w, _rect.h) / 2, 1, MAX_DISC_RADIUS);
    SDL_Texture* disc = Disc(radius, _color);
    if (disc == nullptr) {
        return;
    }
    Fade(disc, _color);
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
    const std::vector<TextLine>& lines = Layout(_item, pixelSize);
    const float left = _item.rect.x;
    const float top = static_cast<float>(_targetHeight) - (_item.rect.y + _item.rect.height);
    for (const TextLine& line : lines) {
        const auto& image =
            static_cast<const SdlTextImage&>(texts.Get(line.text, pixelSize, _item.bold, Rgb(_item.color)));
        if (image.Surface() != nullptr) {
            const int x = static_cast<int>(std::lround(left + line.x * scale));
            const int y = static_cast<int>(std::lround(top + line.y * scale));
            if (std::abs(scale - 1.0f) < 1e-3f) {
                BlendSurface(image.Surface(), x, y, _item.color.a);
            } else {
                SDL_Rect target{x, y, static_cast<int>(std::lround(image.Size().x * scale)),
                                static_cast<int>(std::lround(image.Size().y * scale))};
                SDL_SetSurfaceAlphaMod(image.Surface(), Color::ToByte(_item.color.a));
                SDL_SetClipRect(direct, &clip);
                SDL_BlitScaled(image.Surface(), nullptr, direct, &target);
            }
            continue;
        }
        if (image.Texture() == nullptr) {
            continue;
        }
        Fade(image.Texture(), _item.color);
        const SDL_FRect target{std::round(left + line.x * scale), std::round(top + line.y * scale),
                               image.Size().x * scale, image.Size().y * scale};
        SDL_RenderCopyF(renderer, image.Texture(), nullptr, &target);
    }
}

void SdlPainter::Polyline(const DrawItem& _item, int _targetHeight)
{
    if (_item.points.size() < 2 || _item.lineWidth <= 0.0f || _item.color.a <= 0.0f) {
        return;
    }
    // Each segment is a quad of two triangles through SDL_RenderGeometry, on the window's
    // renderer and on the software one alike; a disc at every corner rounds the joins and
    // the ends. Opaque lines are the ones charts draw: translucent ones would show their
    // overlaps darker.
    const SDL_Color colour{static_cast<Uint8>(Color::ToByte(_item.color.r)), static_cast<Uint8>(Color::ToByte(_item.color.g)),
                           static_cast<Uint8>(Color::ToByte(_item.color.b)), static_cast<Uint8>(Color::ToByte(_item.color.a))};
    const float half = _item.lineWidth * 0.5f;
    const float height = static_cast<float>(_targetHeight);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve((_item.points.size() - 1) * 6);
    for (std::size_t i = 0; i + 1 < _item.points.size(); ++i) {
        const SDL_FPoint a{_item.points[i].x, height - _item.points[i].y};
        const SDL_FPoint b{_item.points[i + 1].x, height - _item.points[i + 1].y};
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length < 1e-3f) {
            continue;
        }
        const float nx = -dy / length * half;
        const float ny = dx / length * half;
        const SDL_Vertex corners[4] = {{{a.x + nx, a.y + ny}, colour, {0, 0}},
                                       {{b.x + nx, b.y + ny}, colour, {0, 0}},
                                       {{b.x - nx, b.y - ny}, colour, {0, 0}},
                                       {{a.x - nx, a.y - ny}, colour, {0, 0}}};
        for (int index : {0, 1, 2, 0, 2, 3}) {
            vertices.push_back(corners[index]);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (!vertices.empty()) {
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }
    if (direct != nullptr) {
        SDL_RenderFlush(renderer); // the discs below go straight to memory
    }
    const int diameter = std::max(1, static_cast<int>(std::lround(_item.lineWidth)));
    for (const Vector2& point : _item.points) {
        const Rect disc{point.x - static_cast<float>(diameter) * 0.5f, point.y - static_cast<float>(diameter) * 0.5f,
                        static_cast<float>(diameter), static_cast<float>(diameter)};
        Circle(ToSdl(disc, _targetHeight), _item.color);
    }
}

void SdlPainter::SetClip(const PixelRect* _area)
{
    area = _area;
    int w = 0;
    int h = 0;
    if (direct != nullptr) {
        w = direct->w;
        h = direct->h;
    } else {
        SDL_Rect viewport{};
        SDL_RenderGetViewport(renderer, &viewport);
        w = viewport.w;
        h = viewport.h;
    }
    clip = _area != nullptr ? SDL_Rect{_area->x, _area->y, _area->w, _area->h} : SDL_Rect{0, 0, w, h};
    SDL_IntersectRect(&clip, std::array{SDL_Rect{0, 0, w, h}}.data(), &clip);
    SDL_RenderSetClipRect(renderer, _area != nullptr ? &clip : nullptr);
}

void SdlPainter::PaintItems(const DrawList& _list, int _targetHeight, const std::vector<PixelRect>* _bounds)
{
    // Everything under the last opaque shape that covers the whole clip is hidden: a
    // repainted panel costs its own pixels, not the page and the shadows beneath it too.
    std::size_t first = 0;
    bool hidden = false;
    for (std::size_t i = _list.items.size(); i-- > 0 && !hidden;) {
        hidden = Hides(_list.items[i], clip, _targetHeight);
        first = hidden ? i : 0;
    }
    // A page background that covers everything makes clearing pointless (and on the
    // software renderer a full clear costs as much as the background itself).
    const bool covered = hidden || PageBackground(_list) != nullptr;
    if (!covered && direct != nullptr) {
        SDL_FillRect(direct, &clip,
                     SDL_MapRGB(direct->format, Color::ToByte(_list.clearColor.r), Color::ToByte(_list.clearColor.g),
                                Color::ToByte(_list.clearColor.b)));
    } else if (!covered) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Color::ToByte(_list.clearColor.r), Color::ToByte(_list.clearColor.g),
                               Color::ToByte(_list.clearColor.b), 255);
        if (area != nullptr) {
            SDL_RenderFillRect(renderer, &clip);
        } else {
            SDL_RenderClear(renderer);
        }
    }
    for (std::size_t i = first; i < _list.items.size(); ++i) {
        const DrawItem& item = _list.items[i];
        if (area != nullptr && _bounds != nullptr && !(*_bounds)[i].Intersects(*area)) {
            continue;
        }
        const SDL_Rect rect = ToSdl(item.rect, _targetHeight);
        if (direct != nullptr && item.shape == DrawShape::Picture) {
            DrawPicture(item, rect);
            SDL_RenderFlush(renderer); // later items go straight to memory
            continue;
        }
        if (item.shape == DrawShape::Polyline) {
            Polyline(item, _targetHeight);
            if (direct != nullptr) {
                SDL_RenderFlush(renderer);
            }
            continue;
        }
        switch (item.shape) {
        case DrawShape::Rectangle: FillRect(rect, item.color); break;
        case DrawShape::RoundedRectangle:
            RoundedRect(rect, static_cast<int>(std::lround(item.cornerRadius)), item.color);
            break;
        case DrawShape::Circle: Circle(rect, item.color); break;
        case DrawShape::Picture: DrawPicture(item, rect); break;
        case DrawShape::Text: DrawText(item, _targetHeight); break;
        case DrawShape::Polyline: break;
        }
    }
}

void SdlPainter::Paint(const DrawList& _list, int _targetHeight)
{
    SetClip(nullptr);
    PaintItems(_list, _targetHeight, nullptr);
    EndFrame();
}

void SdlPainter::Paint(const DrawList& _list, int _targetHeight, const std::vector<PixelRect>& _areas,
                       const std::vector<PixelRect>& _bounds)
{
    if (_bounds.size() != _list.items.size()) {
        throw std::invalid_argument("Paint needs one bounds rectangle per item");
    }
    for (const PixelRect& paintArea : _areas) {
        for (const PixelRect& row : SplitAtCover(_list, _targetHeight, paintArea)) {
            SetClip(&row);
            PaintItems(_list, _targetHeight, &_bounds);
        }
    }
    SetClip(nullptr);
    EndFrame();
}

PixelRect SdlPainter::Bounds(const DrawItem& _item, int _targetHeight)
{
    const SDL_Rect rect = ToSdl(_item.rect, _targetHeight);
    PixelRect bounds{rect.x - 1, rect.y - 1, rect.w + 2, rect.h + 2};
    if (_item.shape != DrawShape::Text || _item.text.empty()) {
        return bounds;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_item.fontSize)));
    const float scale = _item.scale;
    const std::vector<TextLine>& lines = Layout(_item, pixelSize);
    const float lineHeight = fonts.LineHeight(static_cast<float>(pixelSize), _item.bold);
    const float left = _item.rect.x;
    const float top = static_cast<float>(_targetHeight) - (_item.rect.y + _item.rect.height);
    for (const TextLine& line : lines) {
        // Glyphs may reach a little past their advance (italic-like overhangs, hinting).
        const int x = static_cast<int>(std::floor(left + line.x * scale)) - 2;
        const int y = static_cast<int>(std::floor(top + line.y * scale)) - 2;
        const int w = static_cast<int>(std::ceil(line.width * scale)) + 4 + pixelSize / 4;
        const int h = static_cast<int>(std::ceil(lineHeight * scale)) + 4;
        bounds = bounds.United({x, y, w, h});
    }
    return bounds;
}

const std::vector<TextLine>& SdlPainter::Layout(const DrawItem& _item, int _pixelSize)
{
    const float scale = _item.scale;
    LayoutKey key{_item.text, _item.rect.width / scale, _item.rect.height / scale, _pixelSize, _item.bold, _item.wrap,
                  static_cast<int>(_item.alignment)};
    auto it = layouts.find(key);
    if (it == layouts.end()) {
        std::vector<TextLine> lines = LayoutText(_item.text, key.boxWidth, key.boxHeight, static_cast<float>(_pixelSize),
                                                 _item.bold, _item.wrap, _item.alignment, fonts);
        it = layouts.emplace(std::move(key), CachedLayout{std::move(lines), frame}).first;
    }
    it->second.lastUsed = frame;
    return it->second.lines;
}

void SdlPainter::EndFrame()
{
    texts.EndFrame();
    ++frame;
    std::erase_if(layouts, [this](const auto& _entry) { return frame - _entry.second.lastUsed > KEEP_FRAMES; });
    for (auto it = discs.begin(); it != discs.end();) {
        if (frame - it->second.lastUsed > KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = discs.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
