// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/SdlWindow.h"

#include "engine/core/KeyBindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <stdexcept>

namespace {

// Runs against SDL's "dummy" video driver: no display needed, events are pushed by hand.
class SdlWindowTest : public ::testing::Test {
public:
    std::unique_ptr<Engine::SdlWindow> window;
    Engine::Input input;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Engine::SdlWindow::Settings settings;
        settings.vsync = false;
        settings.acceptHeadlessDriver = true;
        // Remembered on this very display, so it is the player's own size.
        int usableHeight = 0;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Rect usable{};
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
                usableHeight = usable.h;
            }
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        settings.place = Engine::WindowPlace{0, {10, 20, 360, 640}, usableHeight};
        settings.assetsDir = NUMORA_TEST_ASSETS_DIR;
        try {
            window = std::make_unique<Engine::SdlWindow>(settings);
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << e.what();
        }
    }
    void Push(SDL_Event _event) { ASSERT_EQ(SDL_PushEvent(&_event), 1) << SDL_GetError(); }
    SDL_Event Mouse(Uint32 _type, int _x, int _y)
    {
        SDL_Event event{};
        event.type = _type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = _x;
        event.button.y = _y;
        return event;
    }
    SDL_Event WindowEvent(SDL_WindowEventID _id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(_id);
        return event;
    }
};

TEST_F(SdlWindowTest, ARememberedPlaceIsTakenAndReported)
{
    EXPECT_EQ(window->ScreenSize(), (Engine::Vector2{360, 640}));
    ASSERT_TRUE(window->Place().has_value());
    EXPECT_EQ(window->Place()->rect, (Engine::PixelRect{10, 20, 360, 640}));
    EXPECT_GT(window->Place()->usableHeight, 0) << "a place is remembered with its display's usable height";
    EXPECT_EQ(window->RendererName(), "software");
}

TEST_F(SdlWindowTest, ClicksArriveInScreenPixelsFromTheLowerLeft)
{
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    Push(Mouse(SDL_MOUSEBUTTONUP, 100, 50));
    const auto pumped = window->Pump(input, 0.0);
    EXPECT_TRUE(pumped.hadEvents);
    EXPECT_TRUE(input.MouseButtonDown());
    EXPECT_TRUE(input.MouseButtonUp());
    EXPECT_EQ(input.MousePosition(), (Engine::Vector2{100, 590}));
}

// Keys go through the player's bindings; a rebound typing key types by its press, and the
// layout's own text of typing keys gives way to it.
TEST_F(SdlWindowTest, KeysAndTypingFollowTheBindings)
{
    struct Stroke {
        SDL_Keycode code;
        const char* text; // what the layout types with it, if anything
    };
    const std::vector<Stroke> strokes{{SDLK_j, "j"}, {SDLK_7, "7"},     {SDLK_k, "k"},
                                      {SDLK_p, "p"}, {SDLK_F1, nullptr}, {SDLK_a, "a"}};
    auto typeAll = [&] {
        for (const Stroke& stroke : strokes) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = stroke.code;
            Push(key);
            if (stroke.text != nullptr) {
                SDL_Event text{};
                text.type = SDL_TEXTINPUT;
                SDL_strlcpy(text.text.text, stroke.text, sizeof(text.text.text));
                Push(text);
            }
        }
        window->Pump(input, 0.0);
    };
    typeAll();
    EXPECT_EQ(input.TypedText(), "j7kpa") << "the default bindings leave typing to the layout";
    EXPECT_TRUE(input.GetKeyDown(Engine::Key::P));

    Engine::KeyBindings keys;
    ASSERT_EQ(keys.Rebind("digit_7", "j"), std::nullopt);
    ASSERT_EQ(keys.Rebind("pause", "k"), std::nullopt);
    window->SetKeyBindings(keys);
    input.EndFrame();
    typeAll();
    EXPECT_EQ(input.TypedText(), "7kpa");
    EXPECT_TRUE(input.GetKeyDown(Engine::Key::P)) << "k pauses";
    input.EndFrame();
    SDL_Event p{};
    p.type = SDL_KEYDOWN;
    p.key.keysym.sym = SDLK_p;
    Push(p);
    window->Pump(input, 0.0);
    EXPECT_FALSE(input.GetKeyDown(Engine::Key::P)) << "p no longer does";
}

TEST_F(SdlWindowTest, KeysFocusAndQuitAreReported)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    key.key.keysym.sym = SDLK_KP_3;
    Push(key);
    key.key.keysym.sym = SDLK_SPACE;
    key.key.repeat = 1; // held keys do not repeat presses
    Push(key);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    auto pumped = window->Pump(input, 0.0);
    EXPECT_TRUE(input.GetKeyDown(Engine::Key::Escape));
    EXPECT_TRUE(input.GetKeyDown(Engine::Key::Num3));
    EXPECT_FALSE(input.GetKeyDown(Engine::Key::Space));
    ASSERT_TRUE(pumped.focused.has_value());
    EXPECT_FALSE(*pumped.focused);
    EXPECT_FALSE(pumped.quit);

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    pumped = window->Pump(input, 0.0);
    EXPECT_TRUE(pumped.quit);
    EXPECT_TRUE(pumped.focused.value_or(false));
}

} // namespace

namespace {

Engine::DrawList Page(const char* _score)
{
    Engine::DrawList list;
    list.screenSize = {360, 640};
    Engine::DrawItem page;
    page.rect = {0, 0, 360, 640};
    page.color = Engine::Color::FromHex("#F4F5F7");
    Engine::DrawItem score;
    score.shape = Engine::DrawShape::Text;
    score.rect = {20, 400, 320, 60};
    score.color = Engine::Color::FromHex("#1B1D22");
    score.text = _score;
    score.fontSize = 40;
    list.items = {page, score};
    return list;
}

TEST_F(SdlWindowTest, AnUnchangedFramePresentsNothingAndAChangedOneOnlyItsChange)
{
    window->Render(Page("120"));
    EXPECT_EQ(window->LastPresentedPixels(), 360u * 640u) << "the first frame is presented whole";
    window->Render(Page("120"));
    EXPECT_EQ(window->LastPresentedPixels(), 0u);
    window->Render(Page("150"));
    EXPECT_GT(window->LastPresentedPixels(), 0u);
    EXPECT_LT(window->LastPresentedPixels(), 360u * 640u / 8);
    // After an expose the window (bars included) is presented whole again.
    Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_TRUE(window->Pump(input, 0.0).needsRedraw);
    window->Render(Page("150"));
    EXPECT_EQ(window->LastPresentedPixels(), 360u * 640u);
}

TEST(SdlWindowDriver, ADriverThatShowsNothingIsRefusedUnlessAskedFor)
{
    // No display at all: SDL falls back to its offscreen driver by itself.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
        unsetenv(name);
    }
    Engine::SdlWindow::Settings settings;
    settings.assetsDir = NUMORA_TEST_ASSETS_DIR;
    try {
        Engine::SdlWindow window(settings);
        const std::string driver = SDL_GetCurrentVideoDriver();
        // A machine with a console display (KMS) has a real driver even so.
        EXPECT_TRUE(driver != "offscreen" && driver != "dummy") << "a window opened with no display, on " << driver;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no display"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("DISPLAY"), std::string::npos) << e.what();
    }
    // Named in SDL_VIDEODRIVER, the same driver is what the caller wants.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_NO_THROW(Engine::SdlWindow{settings});
    for (const Saved& s : saved) {
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

} // namespace
