// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/GalleryKit.h"
#include "app/scenes/GalleryScene.h"

#include "engine/core/Runtime.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollector.h"
#include "game/colors/ColorsMeta.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Engine::Runtime;
using Numora::Colors::ColoredType;
using Numora::Colors::ColorThemeType;

// The gallery's kit page played headless, with its screenshots written under screenshots/
// for a look by eye.
class GalleryKitTest : public ::testing::Test {
public:
    // The screen has the same size as the offscreen renderer below, so a picture covers the whole
    // screen.
    static Runtime::Options Phone()
    {
        Runtime::Options options;
        options.application.screenSize = {1080.0f, 1920.0f};
        return options;
    }

    Runtime runtime{Phone()};
    Engine::OffscreenRenderer renderer{1080, 1920, NUMORA_TEST_ASSETS_DIR};
    std::filesystem::path folder = std::filesystem::current_path() / "screenshots";

    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        // A phone that loses 90 pixels at the top.
        runtime.GetApplication().SetSafeArea({0, 0, 1080, 1830});
        // The scene's name must be registered before Load asks for it, and the safe area is
        // already set by then, so the gallery is built with it.
        runtime.Scenes().Register("gallery", Numora::App::BuildGalleryScene);
        Engine::EventSystem::EnsureFor(runtime);
        runtime.Scenes().Load("gallery");
        // A few frames for the new scene to start and lay itself out before a test reads positions
        // from it.
        Frames(10);
    }
    // Each frame is a fixed 1/60 second, so Frames(20) is a third of a second of game time however
    // fast the test runs.
    void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i) {
            runtime.RunFrame(1.0 / 60.0);
        }
    }
    // Rectangles are in canvas units and the pointer is in screen units, so the centre is
    // converted before it is used for a tap.
    Engine::Vector2 CentreOf(const std::string& _path)
    {
        Engine::SceneObject& object = Find(_path);
        return Engine::Canvas::Of(object)->CanvasToScreen(object.RequireComponent<Engine::RectTransform>().WorldRect().Center());
    }
    // Press and release each get their own frame. With no frame between them the press would be
    // overwritten before the scene could see it.
    void Tap(Engine::Vector2 _at)
    {
        auto& input = runtime.GetInput();
        input.SetMousePosition(_at);
        input.SetMouseButton(true);
        Frames(1);
        input.SetMouseButton(false);
        Frames(1);
    }
    void Tap(const std::string& _path) { Tap(CentreOf(_path)); }
    // Writes the picture and returns the colour of its top-left corner as the file holds it.
    std::uint32_t Shot(const std::string& _name)
    {
        // No frame is run here: the picture shows the state the last frame left, so a test can
        // take one in the middle of a drag.
        renderer.Render(Engine::BuildDrawList(runtime.Scenes(), runtime.GetApplication().ScreenSize()));
        const std::filesystem::path file = folder / (_name + ".png");
        renderer.SavePng(file);
        // The pixel is read back from the saved file, so the check covers the writing too. It lies
        // two pixels in from the corner.
        return Engine::OffscreenRenderer::PngPixelAt(file, 2, 2);
    }
    // A wrong path throws with its name instead of giving a null pointer. Hidden objects are found
    // as well, which the tests need to check that a page or popup is inactive.
    Engine::SceneObject& Find(const std::string& _path)
    {
        Engine::SceneObject* found = runtime.Scenes().ActiveScene().Find(_path);
        if (found == nullptr) {
            throw std::logic_error("no object " + _path);
        }
        return *found;
    }
    std::string TextOf(const std::string& _path) { return Find(_path).RequireComponent<Engine::Text>().Content(); }

    static const std::string KIT;
};
// A std::string rather than a literal, so that paths can be joined with a plain KIT + "KitPage".
const std::string GalleryKitTest::KIT = "Gallery/Canvas/Kit/";

// The page colours of the two themes: what the pictures show at their corner, where
// nothing lies over the page.
constexpr std::uint32_t DARK_PAGE = 0x15171DFFu;
// Both page colours hold red in the top byte and alpha in the lowest, as PngPixelAt returns them,
// so a shift by 24 bits leaves red.
constexpr std::uint32_t LIGHT_PAGE = 0xF3F4F7FFu;

TEST_F(GalleryKitTest, TheToggleButtonSwitchesPagesAndSwapsItsPicture)
{
    // The reference is kept through both switches: the button keeps one Image and changes the
    // picture in it.
    auto& icon = Find(KIT + "PageSwitch/Icon").RequireComponent<Engine::Image>();
    EXPECT_EQ(icon.Picture(), "kit/page-widgets.png");
    EXPECT_FALSE(Find(KIT + "KitPage").IsActiveSelf());
    Tap(KIT + "PageSwitch");
    EXPECT_TRUE(Find(KIT + "KitPage").IsActiveSelf());
    EXPECT_FALSE(Find("Gallery/Canvas/TaskCard").IsActiveSelf());
    EXPECT_EQ(icon.Picture(), "kit/page-kit.png");
    Tap(KIT + "PageSwitch");
    EXPECT_FALSE(Find(KIT + "KitPage").IsActiveSelf());
    EXPECT_TRUE(Find("Gallery/Canvas/TaskCard").IsActiveSelf());
}

TEST_F(GalleryKitTest, TheTouchPanelReportsRecordsAndClicks)
{
    Tap(KIT + "PageSwitch");
    const std::string panel = KIT + "KitPage/TouchCard/TouchPanel";
    // The centre is read once, so that the drag below starts from a known point and its distance
    // can be checked exactly.
    const Engine::Vector2 centre = CentreOf(panel);
    Tap(centre);
    EXPECT_EQ(TextOf(KIT + "KitPage/TouchCard/Clicks"), "Clicks: 1");
    // The tap is already released, so the record is back to zero movement with the state UP.
    EXPECT_EQ(TextOf(KIT + "KitPage/TouchCard/Record"), "UP   x 0   y 0   0°   0 u/s");

    // A drag to the right is no click; the record follows the pointer.
    auto& input = runtime.GetInput();
    input.SetMousePosition(centre);
    input.SetMouseButton(true);
    Frames(1);
    input.SetMousePosition({centre.x + 120.0f, centre.y});
    Frames(1);
    // The pointer moved 120 units within one frame of 1/60 second, so the speed is 120 · 60 = 7200
    // units a second. A move to the right counts as 90°.
    EXPECT_EQ(TextOf(KIT + "KitPage/TouchCard/Record"), "MOVE   x 120   y 0   90°   7200 u/s");
    EXPECT_TRUE(Find(panel + "/Dot").IsActiveSelf());
    // Taken before the release, while the dot is still on the panel.
    EXPECT_EQ(Shot("gallery-kit-touch"), DARK_PAGE);
    input.SetMouseButton(false);
    Frames(1);
    // The count stays at the one click from the tap above: a press that moved this far adds none.
    EXPECT_EQ(TextOf(KIT + "KitPage/TouchCard/Clicks"), "Clicks: 1");
    EXPECT_FALSE(Find(panel + "/Dot").IsActiveSelf());
}

TEST_F(GalleryKitTest, ThePopupOpensAnimatedAndClosesByOkOrATapOutside)
{
    Tap(KIT + "PageSwitch");
    Tap(KIT + "KitPage/PopupCard/OpenPopupButton");
    // The popup is active at once, while its opening still has to play; the frames below let it
    // finish before the picture.
    EXPECT_TRUE(Find(KIT + "KitPopup").IsActiveSelf());
    EXPECT_EQ(TextOf(KIT + "KitPopup/Dialog/Title"), "THEMED POPUP");
    Frames(20);
    // The shade darkens the page and lets it show through: black would be nothing drawn.
    const std::uint32_t shaded = Shot("gallery-kit-popup");
    // Just the red channel is compared. It must be below the page's 0x15, which is 21, and above
    // 0.
    EXPECT_LT(shaded >> 24, DARK_PAGE >> 24);
    EXPECT_GT(shaded >> 24, 0u);
    // The panel under the shade hears nothing meanwhile.
    Tap(CentreOf(KIT + "KitPage/TouchCard/TouchPanel") + Engine::Vector2{0, 260});
    EXPECT_EQ(TextOf(KIT + "KitPage/TouchCard/Clicks"), "Clicks: 0");
    // Closing is animated too, so the popup is given a third of a second before it has to be
    // inactive.
    Frames(20);
    EXPECT_FALSE(Find(KIT + "KitPopup").IsActiveSelf());
    EXPECT_EQ(TextOf(KIT + "KitPage/PopupCard/PopupResult"), "Closed by a tap outside");

    Tap(KIT + "KitPage/PopupCard/OpenPopupButton");
    Frames(20);
    Tap(KIT + "KitPopup/Dialog/OkButton");
    // Right after the press the popup is still active, because it is hidden at the end of its
    // closing animation and not at the tap.
    EXPECT_TRUE(Find(KIT + "KitPopup").IsActiveSelf());
    Frames(20);
    EXPECT_FALSE(Find(KIT + "KitPopup").IsActiveSelf());
    EXPECT_EQ(TextOf(KIT + "KitPage/PopupCard/PopupResult"), "Closed with OK");
}

TEST_F(GalleryKitTest, KitColoursFollowTheThemeSwitchThroughTheColourThemes)
{
    std::ifstream file(std::string(NUMORA_TEST_ASSETS_DIR) + "/Numora/Colors/ColorsMeta.json");
    std::stringstream text;
    text << file.rdbuf();
    // The expected colours come from the same asset file the themes ship in, so a change of
    // palette needs no change here.
    const auto themes = Numora::Colors::ColorsMeta::FromJson(text.str());
    auto& panel = Find(KIT + "KitPage/TouchCard/TouchPanel").RequireComponent<Engine::Image>();
    auto& popupTitle = Find(KIT + "KitPopup/Dialog/Title").RequireComponent<Engine::Text>();
    // The gallery starts dark. The kit page is still hidden at this point, so this test also shows
    // that hidden objects take the new theme's colours.
    EXPECT_EQ(panel.GetColor(), themes[ColorThemeType::DARK]->ColorOf(ColoredType::BUTTON));
    Tap("Gallery/Canvas/ThemeSwitch");
    EXPECT_EQ(panel.GetColor(), themes[ColorThemeType::LIGHT]->ColorOf(ColoredType::BUTTON));
    // The closed popup took the theme too.
    EXPECT_EQ(popupTitle.GetColor(), themes[ColorThemeType::LIGHT]->ColorOf(ColoredType::TEXT));
    // The kit page is opened after the switch, so the picture shows it in light colours without
    // ever having been drawn in dark ones.
    Tap(KIT + "PageSwitch");
    Frames(20);
    EXPECT_EQ(Shot("gallery-kit-light"), LIGHT_PAGE);
}

TEST_F(GalleryKitTest, TheKitPageSitsInTheSafeArea)
{
    auto& page = Find(KIT + "KitPage").RequireComponent<Engine::RectTransform>();
    // The screen is 1920 high and the safe area ends at 1830, so the page's top edge is pulled
    // down by 90. The area starts at 0, so the bottom edge stays where it is.
    EXPECT_FLOAT_EQ(page.OffsetMax().y, -90.0f);
    EXPECT_FLOAT_EQ(page.OffsetMin().y, 0.0f);
    EXPECT_EQ(TextOf(KIT + "KitPage/ZoneCaption"), "Safe zone: bottom +0, top -90, sides 0 / 0");
    // The offsets above were already right while the page was hidden; it is opened here for the
    // picture.
    Tap(KIT + "PageSwitch");
    EXPECT_EQ(Shot("gallery-kit-dark"), DARK_PAGE);
}

} // namespace
