// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/services/PlatformServices.h"
#include "framework/services/PlatformChooser.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCollector.h"

#include <gtest/gtest.h>

#include <filesystem>

// Writes screenshots/platform-chooser-*.png in the test's working folder, for a look by eye.
TEST(PlatformChooserScreenshotTest, TheSheetSlidesUpOverAShadedGame)
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    Engine::PlatformServices& platform = Engine::PlatformServices::Attach(runtime);
    Groundwork::Services::PlatformChooser::Install(platform, runtime);
    runtime.Scenes().Register("Game", [](Engine::Scene& _scene) {
        auto& root = _scene.CreateRoot("Canvas");
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Canvas>();
        auto& page = root.CreateChild("Page");
        page.AddComponent<Engine::RectTransform>().Stretch();
        page.AddComponent<Engine::Image>().SetColor(Engine::Color::FromHex("#3D8BF2"));
    });
    runtime.Scenes().Load("Game");
    Engine::OffscreenRenderer renderer{1080, 1920, NUMORA_TEST_ASSETS_DIR};
    const auto folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    auto shot = [&](const std::string& _name) {
        renderer.Render(Engine::BuildDrawList(runtime.Scenes(), runtime.GetApplication().ScreenSize()));
        renderer.SavePng(folder / (_name + ".png"));
    };
    auto frames = [&](int _count) {
        for (int i = 0; i < _count; ++i) {
            runtime.RunFrame(Engine::ManualClock::FRAME);
        }
    };

    frames(1);
    platform.ShareText("Numora", "Train your head!", "Share via...");
    frames(4);
    shot("platform-chooser-sliding");
    frames(20);
    shot("platform-chooser-share");
    // The top of the screen is the game under the shade: darker than the bare page.
    const std::uint32_t shaded = renderer.PixelAt(10, 10);
    EXPECT_LT((shaded >> 8) & 0xFF, 0xF2u);
    // Near the bottom edge, inside the sheet's margin: the sheet's own light colour.
    EXPECT_EQ(renderer.PixelAt(540, 1920 - 60), 0xF7F8FAFFu);
}
