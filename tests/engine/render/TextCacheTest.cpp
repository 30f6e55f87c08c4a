#include "engine/render/TextCache.h"

#include <gtest/gtest.h>

namespace {

class FakeImage final : public Engine::TextImage {
public:
    Engine::Vector2 Size() const override { return {1, 1}; }
};

// Records every line it is asked to render.
class RecordingRasterizer final : public Engine::TextRasterizer {
public:
    std::vector<std::string> rendered;
    std::unique_ptr<Engine::TextImage> Rasterize(std::string_view _utf8, int _pixelSize, bool _isBold) override
    {
        rendered.push_back(std::string(_utf8) + "/" + std::to_string(_pixelSize) + (_isBold ? "b" : ""));
        return std::make_unique<FakeImage>();
    }
};

TEST(TextCacheTest, RendersALineAgainOnlyWhenTextSizeOrWeightChanges)
{
    RecordingRasterizer rasterizer;
    Engine::TextCache cache(rasterizer, 2);
    const Engine::TextImage& first = cache.Get("5.0", 40, false);
    EXPECT_EQ(&cache.Get("5.0", 40, false), &first) << "the same line is the same image";
    cache.EndFrame();
    cache.Get("5.0", 40, false);
    cache.Get("4.8", 40, false);
    cache.Get("4.8", 48, false);
    cache.Get("4.8", 48, true);
    cache.Get("Привет ×÷", 40, false);
    cache.EndFrame();
    EXPECT_EQ(rasterizer.rendered, (std::vector<std::string>{"5.0/40", "4.8/40", "4.8/48", "4.8/48b", "Привет ×÷/40"}));
    EXPECT_EQ(cache.Renders(), 5u);
}

TEST(TextCacheTest, DropsLinesUnusedForSomeFrames)
{
    RecordingRasterizer rasterizer;
    Engine::TextCache cache(rasterizer, 2);
    cache.Get("old", 10, false);
    cache.Get("kept", 10, false);
    for (int i = 0; i < 3; ++i) {
        cache.EndFrame();
        cache.Get("kept", 10, false);
    }
    EXPECT_EQ(cache.Size(), 1u);
    cache.Get("old", 10, false);
    EXPECT_EQ(rasterizer.rendered, (std::vector<std::string>{"old/10", "kept/10", "old/10"}));
}

} // namespace
