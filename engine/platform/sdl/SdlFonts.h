// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/platform/sdl/FontLocator.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <utility>

namespace Engine {

// A font file mapped into memory, read-only, for as long as the object lives. Throws
// std::runtime_error when the file cannot be opened or is empty.
class FontData {
public:
    explicit FontData(const std::filesystem::path& _file);
    ~FontData();
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;
    const void* Bytes() const { return bytes; }
    std::size_t Size() const { return size; }

private:
    void* bytes = nullptr;
    std::size_t size = 0;
};

// DejaVu Sans (regular and bold) through SDL2_ttf: each file is read into memory once and
// every pixel size is opened from that copy. Measures text for layout and renders lines
// into textures of one SDL renderer (or plain surfaces).
class SdlFonts final : public FontMetrics, public TextRasterizer {
public:
    // Uses _files when both still exist and open, else looks the faces up again (see
    // LocateFonts); throws, naming the file and the package to install, when no usable
    // DejaVu Sans exists, and when SDL2_ttf cannot start. With
    // _isKeepingSurfaces, lines stay plain surfaces (for a painter that blends into memory
    // itself) instead of becoming textures of the renderer.
    explicit SdlFonts(SDL_Renderer* _renderer, bool _isKeepingSurfaces = false, const FontFiles& _files = {});
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    float MeasureWidth(std::string_view _utf8, float _fontSize, bool _isBold) override;
    float LineHeight(float _fontSize, bool _isBold) override;
    std::unique_ptr<TextImage> Rasterize(std::string_view _utf8, int _pixelSize, bool _isBold,
                                         std::uint32_t _rgb) override;

    TTF_Font* Font(int _pixelSize, bool _isBold);
    // The files in use, to remember for the next start.
    const FontFiles& Files() const { return files; }
    void SetRenderer(SDL_Renderer* _renderer) { renderer = _renderer; }

private:
    // Maps both files and checks that each face opens; false with _failed saying which
    // file failed and why.
    bool Load(const FontFiles& _files, std::string& _failed);
    // _utf8 with a terminating NUL, as SDL2_ttf wants it, in a buffer kept between calls.
    const char* Terminated(std::string_view _utf8);

    // Looked up by a string_view, without building a string.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view _text) const { return std::hash<std::string_view>{}(_text); }
    };
    using Widths = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;
    // Every measured text's width per font: layout measures the same words, lines and
    // prefixes frame after frame and size after size while fitting.
    static constexpr std::size_t MAX_WIDTHS_PER_FONT = 4096;

    SDL_Renderer* renderer;
    bool keepSurfaces;
    FontFiles files;
    std::unique_ptr<FontData> regularData;
    std::unique_ptr<FontData> boldData;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::map<std::pair<int, bool>, Widths> widths;
    std::string terminated;
};

// A rendered line in the text's colour with its coverage in alpha: a texture, or a
// surface when the fonts keep surfaces.
class SdlTextImage final : public TextImage {
public:
    SdlTextImage(SDL_Texture* _texture, Vector2 _size) : texture(_texture), size(_size) {}
    SdlTextImage(SDL_Surface* _surface, Vector2 _size) : surface(_surface), size(_size) {}
    ~SdlTextImage() override;
    SdlTextImage(const SdlTextImage&) = delete;
    SdlTextImage& operator=(const SdlTextImage&) = delete;
    Vector2 Size() const override { return size; }
    SDL_Texture* Texture() const { return texture; }
    SDL_Surface* Surface() const { return surface; }

private:
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    Vector2 size;
};

} // namespace Engine
