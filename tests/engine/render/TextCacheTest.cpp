// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/TextCache.h"

#include <gtest/gtest.h>

namespace {

class FakeImage final : public Engine::TextImage {
public:
    Engine::Vector2 Size() const override { return {1, 1}; }
};

// Records every line it is asked to render.
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t RED = 0xD9434F;

class RecordingRasterizer final : public Engine::TextRasterizer {
public:
    std::vector<std::string> rendered;
    std::unique_ptr<Engine::TextImage> Rasterize(std::string_view _utf8, int _pixelSize, bool _isBold,
                                                 std::uint32_t _rgb) override
    {
        rendered.push_back(std::string(_utf8) + "/" + std::to_string(_pixelSize) + (_isBold ? "b" : "") +
                           (_rgb == WHITE ? "" : "/red"));
        return std::make_unique<FakeImage>();
    }
};

TEST(TextCacheTest, RendersALineAgainOnlyWhenTextSizeWeightOrColourChanges)
{
    RecordingRasterizer rasterizer;
    Engine::TextCache cache(rasterizer, 2);
    const Engine::TextImage& first = cache.Get("5.0", 40, false, WHITE);
    EXPECT_EQ(&cache.Get("5.0", 40, false, WHITE), &first) << "the same line is the same image";
    cache.EndFrame();
    cache.Get("5.0", 40, false, WHITE);
    cache.Get("4.8", 40, false, WHITE);
    cache.Get("4.8", 48, false, WHITE);
    cache.Get("4.8", 48, true, WHITE);
    cache.Get("4.8", 48, true, RED);
    cache.Get("Привет ×÷", 40, false, WHITE);
    cache.EndFrame();
    EXPECT_EQ(rasterizer.rendered,
              (std::vector<std::string>{"5.0/40", "4.8/40", "4.8/48", "4.8/48b", "4.8/48b/red", "Привет ×÷/40"}));
    EXPECT_EQ(cache.Renders(), 6u);
}

TEST(TextCacheTest, DropsLinesUnusedForSomeFrames)
{
    RecordingRasterizer rasterizer;
    Engine::TextCache cache(rasterizer, 2);
    cache.Get("old", 10, false, WHITE);
    cache.Get("kept", 10, false, WHITE);
    for (int i = 0; i < 3; ++i) {
        cache.EndFrame();
        cache.Get("kept", 10, false, WHITE);
    }
    EXPECT_EQ(cache.Size(), 1u);
    cache.Get("old", 10, false, WHITE);
    EXPECT_EQ(rasterizer.rendered, (std::vector<std::string>{"old/10", "kept/10", "old/10"}));
}

} // namespace
