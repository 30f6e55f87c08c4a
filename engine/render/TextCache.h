// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Vector2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace Engine {

// A rendered line of text, owned by the back end (an SDL texture, or a test stand-in),
// rendered in its colour (opaque; the back end applies alpha when drawing) because a
// plain blend is several times cheaper than a tinted one on the software renderer.
class TextImage {
public:
    virtual ~TextImage() = default;
    virtual Vector2 Size() const = 0;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Never null; an empty string gives a zero-sized image.
    virtual std::unique_ptr<TextImage> Rasterize(std::string_view _utf8, int _pixelSize, bool _isBold,
                                                 std::uint32_t _rgb) = 0;
};

// Keeps rendered lines between frames: a line is rendered again only when its text, its
// pixel size, its weight or its colour (0xRRGGBB) changes. Lines unused for `_keepFrames` frames are dropped, so
// a running countdown does not pile up textures.
class TextCache {
public:
    explicit TextCache(TextRasterizer& _rasterizer, int _keepFrames = 120)
        : rasterizer(_rasterizer), keepFrames(_keepFrames) {}

    const TextImage& Get(std::string_view _utf8, int _pixelSize, bool _isBold, std::uint32_t _rgb);
    // Ends a frame: ages the entries and evicts the stale ones.
    void EndFrame();
    std::size_t Size() const { return entries.size(); }
    // Lines rendered since the cache was made.
    std::uint64_t Renders() const { return renders; }
    void Clear() { entries.clear(); }

private:
    using Key = std::tuple<std::string, int, bool, std::uint32_t>;
    struct Entry {
        std::unique_ptr<TextImage> image;
        std::uint64_t lastUsed = 0;
    };
    TextRasterizer& rasterizer;
    int keepFrames;
    std::uint64_t frame = 0;
    std::uint64_t renders = 0;
    std::map<Key, Entry, std::less<>> entries;
};

} // namespace Engine
