// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/GalleryScene.h"

#include "engine/core/Runtime.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCollector.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Runtime;

// Plays the gallery headless and writes its screenshots under screenshots/ in the test's
// working folder, for a look by eye.
class GalleryScreenshotTest : public ::testing::Test {
public:
    Runtime runtime{Runtime::Options{}};
    Engine::OffscreenRenderer renderer{1080, 1920, NUMORA_TEST_ASSETS_DIR};
    std::filesystem::path folder = std::filesystem::current_path() / "screenshots";

    // Loads the scene through the same steps an app would take: the builder is registered under a
    // name, the event system is put in place for the taps, and only then is the scene loaded. The
    // 30 frames give it half a second of game time before the test looks at it.
    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        runtime.Scenes().Register("gallery", Numora::App::BuildGalleryScene);
        Engine::EventSystem::EnsureFor(runtime);
        runtime.Scenes().Load("gallery");
        Frames(30);
    }
    // Each frame advances a fixed 1/60 s whatever the real time, so a count of frames is a length
    // of game time: 30 frames are 0.5 s.
    void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i) {
            runtime.RunFrame(1.0 / 60.0);
        }
    }
    // Presses and releases at the middle of the object's rectangle. The centre is in canvas units
    // and has to be turned into screen pixels for the mouse. Press and release get a frame each,
    // so that neither hides the other. The fatal check leaves only this method; the test that
    // called it goes on.
    void Tap(Engine::SceneObject& _object)
    {
        const auto* rect = _object.GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const auto* canvas = Engine::Canvas::Of(_object);
        const Engine::Vector2 at = canvas->CanvasToScreen(rect->WorldRect().Center());
        auto& input = runtime.GetInput();
        input.SetMousePosition(at);
        input.SetMouseButton(true);
        Frames(1);
        input.SetMouseButton(false);
        Frames(1);
    }
    // Draws the scene as it stands, without running a frame. The picture stays in the renderer, so
    // a PixelAt call after this one reads the same image that went into the file.
    std::filesystem::path Shot(const std::string& _name)
    {
        renderer.Render(Engine::BuildDrawList(runtime.Scenes(), runtime.GetApplication().ScreenSize()));
        const auto file = folder / (_name + ".png");
        renderer.SavePng(file);
        return file;
    }
    // The path must name an object of the active scene, since the result is dereferenced without a
    // check.
    Engine::SceneObject& Find(const std::string& _path) { return *runtime.Scenes().ActiveScene().Find(_path); }
};

// Top-left pixel is the page background: proves which theme was drawn.
TEST_F(GalleryScreenshotTest, WritesBothThemesAndThePopup)
{
    const auto dark = Shot("gallery-dark");
    EXPECT_EQ(renderer.PixelAt(2, 2), 0x15171DFFu);

    Tap(Find("Gallery/Canvas/ThemeSwitch"));
    // Half a second for what the tap set going, before the light picture is taken.
    Frames(30);
    EXPECT_FALSE(Find("Gallery/Canvas/ThemeSwitch").RequireComponent<Engine::Toggle>().IsOn());
    const auto light = Shot("gallery-light");
    EXPECT_EQ(renderer.PixelAt(2, 2), 0xF3F4F7FFu);

    Tap(Find("Gallery/Canvas/ButtonsCard/PopupButton"));
    Frames(20);
    EXPECT_TRUE(Find("Gallery/Canvas/Popup").IsActiveSelf());
    const auto popup = Shot("gallery-light-popup");

    // The shade swallows a press on the switch under it.
    Tap(Find("Gallery/Canvas/ThemeSwitch"));
    // Still off from the first tap: had this one reached the switch, it would be on again.
    EXPECT_FALSE(Find("Gallery/Canvas/ThemeSwitch").RequireComponent<Engine::Toggle>().IsOn());
    EXPECT_EQ(Engine::EventSystem::Current()->LastPress()->takenByPath, "Gallery/Canvas/Popup/Shade");

    for (const auto& file : {dark, light, popup}) {
        // A size floor that an empty or cut-off file would miss; the pixels are checked below.
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << file;
    }
    // The files hold what was drawn: each theme's page, and the shade over the light one.
    EXPECT_EQ(Engine::OffscreenRenderer::PngPixelAt(dark, 2, 2), 0x15171DFFu);
    EXPECT_EQ(Engine::OffscreenRenderer::PngPixelAt(light, 2, 2), 0xF3F4F7FFu);
    // The top byte of the light page is 0xF3, or 243. Under the shade it has to land between 1 and
    // 242: lower than the page, yet not fully black.
    const std::uint32_t shaded = Engine::OffscreenRenderer::PngPixelAt(popup, 2, 2);
    EXPECT_LT((shaded >> 24) & 0xFFu, 0xF3u) << "the shade darkens the page";
    EXPECT_GT((shaded >> 24) & 0xFFu, 0u) << "the page shows through the shade";
}

} // namespace
