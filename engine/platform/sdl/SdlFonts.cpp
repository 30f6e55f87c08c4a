// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/SdlFonts.h"

#include "engine/platform/sdl/FontLocator.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

FontData::FontData(const std::filesystem::path& _file)
{
    // Mapped, not read: the file is opened once for every size, and only the pages of the
    // glyphs drawn ever come into memory.
    const int fd = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            bytes = mapped;
            size = static_cast<std::size_t>(info.st_size);
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    if (bytes == nullptr) {
        throw std::runtime_error("could not read the font file '" + _file.string() + "'");
    }
}

FontData::~FontData()
{
    if (bytes != nullptr) {
        ::munmap(bytes, size);
    }
}

namespace {

// Whether SDL2_ttf can use the face in a mapped file: a truncated or damaged file maps
// fine and only fails when a face is opened from it or a glyph is loaded.
bool Opens(const FontData& _data)
{
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(_data.Bytes(), static_cast<int>(_data.Size())), 1, 32);
    if (font == nullptr) {
        return false;
    }
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    // A digit and the multiplication sign: the glyphs every screen draws.
    const bool usable = TTF_GlyphMetrics32(font, U'8', &minX, &maxX, &minY, &maxY, &advance) == 0 &&
                        TTF_GlyphMetrics32(font, U'\u00d7', &minX, &maxX, &minY, &maxY, &advance) == 0;
    TTF_CloseFont(font);
    return usable;
}

} // namespace

SdlFonts::SdlFonts(SDL_Renderer* _renderer, bool _isKeepingSurfaces, const FontFiles& _files)
    : renderer(_renderer), keepSurfaces(_isKeepingSurfaces)
{
    // TTF keeps its own init count, so every owner can init and quit.
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL2_ttf could not start: ") + TTF_GetError());
    }
    try {
        // A remembered file that exists but cannot be used (damaged, cut short by a full
        // disk) is passed over: the faces are looked up again, and the caller remembers
        // the ones in use.
        std::string failed;
        files = LocateFonts(_files, [this, &failed](const FontFiles& _candidate) { return Load(_candidate, failed); });
        if (regularData == nullptr && !Load(files, failed)) {
            throw std::runtime_error("no usable DejaVu Sans: " + failed + "; install the Debian package " +
                                     DEJAVU_PACKAGE);
        }
    } catch (...) {
        TTF_Quit();
        throw;
    }
}

bool SdlFonts::Load(const FontFiles& _files, std::string& _failed)
{
    std::unique_ptr<FontData> loaded[2];
    const std::filesystem::path* paths[2] = {&_files.regular, &_files.bold};
    for (int i = 0; i < 2; ++i) {
        try {
            loaded[i] = std::make_unique<FontData>(*paths[i]);
        } catch (const std::runtime_error& error) {
            _failed = error.what();
            return false;
        }
        if (!Opens(*loaded[i])) {
            _failed = "could not open the font file '" + paths[i]->string() + "': " + TTF_GetError();
            return false;
        }
    }
    regularData = std::move(loaded[0]);
    boldData = std::move(loaded[1]);
    _failed.clear();
    return true;
}

SdlFonts::~SdlFonts()
{
    for (auto& [key, font] : fonts) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TTF_Font* SdlFonts::Font(int _pixelSize, bool _isBold)
{
    const int size = std::clamp(_pixelSize, 1, 2000);
    auto it = fonts.find({size, _isBold});
    if (it != fonts.end()) {
        return it->second;
    }
    const FontData& data = _isBold ? *boldData : *regularData;
    // The mapping outlives every font opened from it (both go with this object).
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(data.Bytes(), static_cast<int>(data.Size())), 1, size);
    if (font == nullptr) {
        throw std::runtime_error(std::string("could not open DejaVu Sans: ") + TTF_GetError());
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts.emplace(std::make_pair(size, _isBold), font);
    return font;
}

float SdlFonts::MeasureWidth(std::string_view _utf8, float _fontSize, bool _isBold)
{
    if (_utf8.empty()) {
        return 0.0f;
    }
    const int size = std::clamp(static_cast<int>(std::lround(_fontSize)), 1, 2000);
    Widths& known = widths[{size, _isBold}];
    if (const auto it = known.find(_utf8); it != known.end()) {
        return static_cast<float>(it->second);
    }
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(Font(size, _isBold), Terminated(_utf8), &width, &height);
    if (known.size() >= MAX_WIDTHS_PER_FONT) {
        known.clear(); // a long session's passing numbers
    }
    known.emplace(_utf8, width);
    return static_cast<float>(width);
}

const char* SdlFonts::Terminated(std::string_view _utf8)
{
    terminated.assign(_utf8);
    return terminated.c_str();
}

float SdlFonts::LineHeight(float _fontSize, bool _isBold)
{
    return static_cast<float>(TTF_FontHeight(Font(static_cast<int>(std::lround(_fontSize)), _isBold)));
}

std::unique_ptr<TextImage> SdlFonts::Rasterize(std::string_view _utf8, int _pixelSize, bool _isBold, std::uint32_t _rgb)
{
    if (_utf8.empty()) {
        return std::make_unique<SdlTextImage>(static_cast<SDL_Texture*>(nullptr), Vector2{0.0f, 0.0f});
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(Font(_pixelSize, _isBold), Terminated(_utf8),
                               SDL_Color{static_cast<Uint8>(_rgb >> 16), static_cast<Uint8>(_rgb >> 8),
                                         static_cast<Uint8>(_rgb), 255});
    if (surface == nullptr) {
        return std::make_unique<SdlTextImage>(static_cast<SDL_Texture*>(nullptr), Vector2{0.0f, 0.0f});
    }
    if (keepSurfaces) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (argb != nullptr) {
            SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
        }
        return std::make_unique<SdlTextImage>(argb, argb != nullptr ? Vector2{static_cast<float>(argb->w),
                                                                             static_cast<float>(argb->h)}
                                                                   : Vector2{0.0f, 0.0f});
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const Vector2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return std::make_unique<SdlTextImage>(texture, size);
}

SdlTextImage::~SdlTextImage()
{
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
}

} // namespace Engine
