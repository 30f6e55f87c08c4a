// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/OffscreenRenderer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include <filesystem>

namespace {

using Engine::Color;
using Engine::DrawItem;
using Engine::DrawList;
using Engine::DrawShape;

DrawItem Shape(DrawShape _shape, Engine::Rect _rect, const char* _hex, float _radius = 0)
{
    DrawItem item;
    item.shape = _shape;
    item.rect = _rect;
    item.color = Color::FromHex(_hex);
    item.cornerRadius = _radius;
    return item;
}

DrawItem Label(const std::string& _text, Engine::Rect _rect, float _size)
{
    DrawItem item;
    item.shape = DrawShape::Text;
    item.rect = _rect;
    item.text = _text;
    item.fontSize = _size;
    item.color = Color::FromHex("#F2F4F8");
    return item;
}

class OffscreenRendererTest : public ::testing::Test {
public:
    Engine::OffscreenRenderer renderer{200, 100, NUMORA_TEST_ASSETS_DIR};
    DrawList list;

    void SetUp() override
    {
        list.screenSize = {200, 100};
        list.clearColor = Color::FromHex("#15171D");
    }
};

struct PixelCase {
    const char* name;
    int x;
    int y; // from the top
    std::uint32_t expected;
};

TEST_F(OffscreenRendererTest, DrawsShapesFromTheLowerLeft)
{
    list.items.push_back(Shape(DrawShape::Rectangle, {0, 0, 50, 20}, "#D9434F"));        // bottom-left strip
    list.items.push_back(Shape(DrawShape::RoundedRectangle, {100, 0, 100, 100}, "#2FB171", 30));
    list.items.push_back(Shape(DrawShape::Circle, {0, 50, 50, 50}, "#3D8BF2"));           // top-left disc
    list.items.push_back(Shape(DrawShape::Rectangle, {60, 40, 20, 20}, "#FFFFFF80"));     // half-transparent
    renderer.Render(list);
    const PixelCase cases[] = {
        {"clear colour", 90, 10, 0x15171DFFu},
        {"rectangle, y flipped", 10, 90, 0xD9434FFFu},
        {"rounded rectangle inside", 150, 50, 0x2FB171FFu},
        {"rounded corner left clear", 101, 1, 0x15171DFFu},
        {"rounded edge middle filled", 101, 50, 0x2FB171FFu},
        {"disc centre", 25, 25, 0x3D8BF2FFu},
        {"outside the disc", 1, 1, 0x15171DFFu},
        {"blended half way", 70, 50, 0x8A8B8EFFu},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t pixel = renderer.PixelAt(c.x, c.y);
        // Allow one step per channel for rounding in the blender.
        for (int shift : {24, 16, 8}) {
            EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF), 1)
                << std::hex << pixel;
        }
    }
}

TEST_F(OffscreenRendererTest, DrawsPolylinesWithRoundJoinsInDrawingOrder)
{
    DrawItem line = Shape(DrawShape::Polyline, {6, 6, 188, 78}, "#F5B83D");
    line.points = {{10, 80}, {100, 10}, {190, 80}};
    line.lineWidth = 8;
    list.items.push_back(line);
    list.items.push_back(Shape(DrawShape::Rectangle, {150, 0, 50, 100}, "#3D8BF2")); // covers the right end
    renderer.Render(list);
    const PixelCase cases[] = {
        {"on the first segment", 55, 55, 0xF5B83DFFu},
        {"at the bend", 100, 90, 0xF5B83DFFu},
        {"round join below the bend", 100, 91, 0xF5B83DFFu},
        {"round end", 8, 20, 0xF5B83DFFu},
        {"inside the V", 100, 50, 0x15171DFFu},
        {"beside the first segment", 40, 70, 0x15171DFFu},
        {"a later item covers the line", 170, 35, 0x3D8BF2FFu},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t pixel = renderer.PixelAt(c.x, c.y);
        for (int shift : {24, 16, 8}) {
            EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF), 2)
                << std::hex << pixel;
        }
    }
}

TEST_F(OffscreenRendererTest, RendersUtf8TextAndCachesIt)
{
    list.items.push_back(Label("Ж × ÷", {0, 0, 200, 100}, 40));
    renderer.Render(list);
    int lit = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            lit += (renderer.PixelAt(x, y) >> 24) > 0x80 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 100) << "the glyphs were drawn";
    EXPECT_EQ(renderer.TextRenders(), 1u);
    renderer.Render(list);
    list.items[0].color.a = 0.5f;
    renderer.Render(list);
    EXPECT_EQ(renderer.TextRenders(), 1u) << "fading is applied when drawing";
    list.items[0].color = Color::FromHex("#D9434F");
    renderer.Render(list);
    list.items[0].text = "4.8";
    renderer.Render(list);
    list.items[0].fontSize = 48;
    renderer.Render(list);
    EXPECT_EQ(renderer.TextRenders(), 4u) << "colour, text and size each render anew";
}

TEST_F(OffscreenRendererTest, WritesAPng)
{
    list.items.push_back(Shape(DrawShape::RoundedRectangle, {10, 10, 180, 80}, "#F5B83D", 20));
    renderer.Render(list);
    const auto file = std::filesystem::temp_directory_path() / "numora-offscreen-test.png";
    renderer.SavePng(file);
    // The file holds the frame: the card, and the page around it.
    for (const auto& [x, y] : {std::pair{100, 50}, std::pair{2, 2}, std::pair{12, 12}}) {
        EXPECT_EQ(Engine::OffscreenRenderer::PngPixelAt(file, x, y), renderer.PixelAt(x, y)) << x << "," << y;
    }
    EXPECT_NE(renderer.PixelAt(100, 50), renderer.PixelAt(2, 2)) << "the probes see both the card and the page";
    std::filesystem::remove(file);
    EXPECT_THROW(renderer.SavePng("/nonexistent-folder/x.png"), std::runtime_error);
}

// Lowers this process's file-size limit for a scope, as a full disk would stop a write
// (and ignores the signal the kernel sends with it). Works as root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t _bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = _bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

TEST_F(OffscreenRendererTest, AScreenshotIsWrittenWholeOrNotAtAll)
{
    const auto folder = std::filesystem::temp_directory_path() / ("numora-offscreen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "a-folder");
    const auto shot = folder / "shot.png";
    {
        std::ofstream old(shot);
        old << "the last good screenshot";
    }
    renderer.Render(list);
    struct Case {
        const char* name;
        std::filesystem::path file;
        rlim_t fileSizeLimit;
    };
    const Case cases[] = {
        {"a full disk", shot, 100},
        {"a device", "/dev/full", RLIM_INFINITY},
        {"a folder", folder / "a-folder", RLIM_INFINITY},
        {"a missing folder", folder / "missing" / "x.png", RLIM_INFINITY},
        {"a NUL in the name", folder / std::string("shot\0.png", 10), RLIM_INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            FileSizeLimit limit(c.fileSizeLimit);
            EXPECT_THROW(renderer.SavePng(c.file), std::runtime_error);
        }
        // Nothing half-written is left, and what was there stays.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"a-folder", "shot.png"}));
        EXPECT_EQ(std::filesystem::file_size(shot), 24u);
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
    // With room again, the screenshot replaces the old file whole.
    renderer.SavePng(shot);
    EXPECT_EQ(Engine::OffscreenRenderer::PngPixelAt(shot, 2, 2), renderer.PixelAt(2, 2));
    std::filesystem::remove_all(folder);
}

TEST(FontLocatorTest, FindsDejaVuSansInBothWeights)
{
    EXPECT_EQ(Engine::FindDejaVuSans(false).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(Engine::FindDejaVuSans(true).filename(), "DejaVuSans-Bold.ttf");
}

} // namespace
