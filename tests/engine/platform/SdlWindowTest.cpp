#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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
        settings.place = Engine::WindowPlace{0, {10, 20, 360, 640}};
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
