#include "app/window/WindowHost.h"

#include "app/GameHost.h"
#include "app/KitOverlay.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiCollector.h"

#include <chrono>
#include <csignal>
#include <optional>

namespace Numora::App {

namespace {

// After this many frames in which nothing on screen changed, the window stops pacing
// frames and sleeps until an event comes or IDLE_WAIT passes; game time still moves on
// in those slower frames, so timers keep working.
constexpr int QUIET_FRAMES_BEFORE_IDLE = 30;
constexpr double IDLE_WAIT = 0.1;
constexpr double PAUSED_WAIT = 0.25;
constexpr int DEFAULT_FPS = 60;

// SIGTERM and SIGINT end the game as closing the window does; the loop looks at the flag
// at least every PAUSED_WAIT.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int _signal) { stopSignal = _signal; }

} // namespace

int RunWindow(const AppOptions& _options)
{
    // A second copy on the same data folder stops before it opens a window.
    auto folderLock = GameHost::LockDataFolder(_options);
    Engine::SdlWindow::Settings settings;
    settings.title = "Numora";
    settings.fullscreen = _options.fullscreen;
    settings.assetsDir = _options.assetsDir;
    Engine::SdlWindow window(settings);
    stopSignal = 0;
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);

    GameHost host(_options, std::move(folderLock));
    Engine::Runtime& runtime = host.Runtime();
    Engine::Application& application = runtime.GetApplication();
    application.SetScreenSize(window.ScreenSize());
    application.SetUrlOpener([](const std::string& _url) { Engine::SdlWindow::OpenUrl(_url); });
    if (Engine::PlatformServices::HasCurrent()) {
        Engine::PlatformServices::Current().SetClipboardWriter(
            [](const std::string& _text) { Engine::SdlWindow::SetClipboardText(_text); });
    }
    Engine::EventSystem::EnsureFor(runtime);
    InstallKitOverlay(runtime, _options);

    Engine::RealClock clock;
    std::optional<Engine::DrawList> shown;
    int quietFrames = 0;
    auto nextFrame = std::chrono::steady_clock::now();

    while (!host.HasQuit()) {
        const bool paused = runtime.IsPaused();
        double wait = 0.0;
        if (paused) {
            wait = PAUSED_WAIT;
        } else if (quietFrames >= QUIET_FRAMES_BEFORE_IDLE) {
            wait = IDLE_WAIT;
        }
        const auto pumped = window.Pump(runtime.GetInput(), wait);
        if (pumped.quit || stopSignal != 0) {
            host.Quit();
            break;
        }
        if (pumped.focused) {
            runtime.SetPaused(!*pumped.focused);
        }
        application.SetScreenSize(window.ScreenSize());
        if (pumped.hadEvents) {
            quietFrames = 0;
        }
        if (runtime.IsPaused()) {
            // A phone in the background runs no frames; only keep the picture intact.
            if (pumped.needsRedraw && shown) {
                window.Render(*shown);
            }
            runtime.GetInput().EndFrame();
            clock.NextDelta(); // the time away does not count as one long frame
            continue;
        }

        host.Frame(clock.NextDelta());
        if (host.HasQuit()) {
            break;
        }

        Engine::DrawList list = Engine::BuildDrawList(runtime.Scenes(), application.ScreenSize());
        if (pumped.needsRedraw || !shown || !(list == *shown)) {
            window.Render(list);
            shown = std::move(list);
            quietFrames = 0;
        } else {
            ++quietFrames;
        }

        if (quietFrames < QUIET_FRAMES_BEFORE_IDLE) {
            // Pace to the target frame rate by sleeping; vsync, when present, has already
            // waited for the screen in Render.
            const int fps = application.TargetFrameRate() > 0 ? application.TargetFrameRate() : DEFAULT_FPS;
            nextFrame += std::chrono::microseconds(1'000'000 / fps);
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame > now) {
                Engine::SdlWindow::Sleep(std::chrono::duration<double>(nextFrame - now).count());
            } else if (now - nextFrame > std::chrono::milliseconds(100)) {
                nextFrame = now;
            }
        } else {
            nextFrame = std::chrono::steady_clock::now();
        }
    }
    return host.HasFailed() ? 1 : 0;
}

} // namespace Numora::App
