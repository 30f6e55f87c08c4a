// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/TextCache.h"

namespace Engine {

// Looks a line up by text, size, weight and colour, rasterizes it on a miss and stamps it with the
// current frame, which EndFrame advances before dropping entries whose stamp is too old.
const TextImage& TextCache::Get(std::string_view _utf8, int _pixelSize, bool _isBold, std::uint32_t _rgb)
{
    Key key{std::string(_utf8), _pixelSize, _isBold, _rgb};
    auto it = entries.find(key);
    if (it == entries.end()) {
        ++renders;
        it = entries.emplace(std::move(key), Entry{rasterizer.Rasterize(_utf8, _pixelSize, _isBold, _rgb), frame}).first;
    }
    it->second.lastUsed = frame;
    return *it->second.image;
}

void TextCache::EndFrame()
{
    ++frame;
    std::erase_if(entries, [this](const auto& _entry) {
        // With keepFrames 120, a line last used in frame 0 goes when the count reaches 121.
        return frame - _entry.second.lastUsed > static_cast<std::uint64_t>(keepFrames);
    });
}

} // namespace Engine
