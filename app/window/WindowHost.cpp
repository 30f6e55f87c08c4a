// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/WindowHost.h"

#include "app/GameHost.h"
#include "app/KitOverlay.h"
#include "app/window/AssistiveHookup.h"
#include "app/window/DesktopMotion.h"
#include "app/window/StartupProbe.h"
#include "app/window/UrlOpener.h"
#include "engine/core/KeyBindings.h"
#include "engine/core/Stamps.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/services/PlatformServices.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiCollector.h"
#include "game/sound/SoundCues.h"
#include "game/ui/settings/PlayerSettings.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Numora::App {

namespace {

// Device settings of the window, kept in the preference store beside (not inside) the
// player's record.
constexpr const char* PLACE_KEY = "window.place";
constexpr const char* FONT_REGULAR_KEY = "window.font.regular";
constexpr const char* FONT_BOLD_KEY = "window.font.bold";
// The full-screen choice of F11 and Alt+Enter.
constexpr const char* FULLSCREEN_KEY = "WINDOW_FULLSCREEN";

constexpr int DEFAULT_FPS = 60;
// When SDL cannot wait for events without a timeout, the loop waits at most this long.
constexpr double FALLBACK_WAIT = 0.1;

// SIGTERM, SIGINT, SIGHUP (the terminal closed) and SIGQUIT end the game as closing the
// window does: the record is saved and the game exits 0. They are taken by a thread of
// their own (blocked everywhere else, so threads made later block them too). The thread
// only sets a flag, which the loop reads after every wait; to cut a long wait short it
// also pushes a quit event, but only while the window is up (WakeWhileUp), under the
// mutex that the main thread holds to say so: SDL's event queue is made and torn down by
// the main thread, and a push before it exists or after it is gone would race with that.
class StopSignals {
public:
    StopSignals()
    {
        sigemptyset(&signals);
        for (const int stop : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
            sigaddset(&signals, stop);
        }
        pthread_sigmask(SIG_BLOCK, &signals, &previous);
        watcher = std::thread([this] {
            int signal = 0;
            while (sigwait(&signals, &signal) == 0 && !ending.load()) {
                stopped.store(true);
                const std::lock_guard lock(wakeMutex);
                if (wake) {
                    wake();
                }
            }
        });
    }
    ~StopSignals()
    {
        ending.store(true);
        pthread_kill(watcher.native_handle(), SIGTERM);
        watcher.join();
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Stopped() const { return stopped.load(); }

    // While one lives, a signal also runs _wake (on the watcher thread).
    class WakeWhileUp {
    public:
        WakeWhileUp(StopSignals& _signals, std::function<void()> _wake) : signals(_signals)
        {
            const std::lock_guard lock(signals.wakeMutex);
            signals.wake = std::move(_wake);
        }
        ~WakeWhileUp()
        {
            const std::lock_guard lock(signals.wakeMutex);
            signals.wake = nullptr;
        }
        WakeWhileUp(const WakeWhileUp&) = delete;
        WakeWhileUp& operator=(const WakeWhileUp&) = delete;

    private:
        StopSignals& signals;
    };

private:
    sigset_t signals{};
    sigset_t previous{};
    std::atomic<bool> stopped{false};
    std::atomic<bool> ending{false};
    std::mutex wakeMutex;
    std::function<void()> wake;
    std::thread watcher;
};

Engine::SdlWindow::Settings WindowSettings(const AppOptions& _options, const Engine::PreferenceStore& _prefs)
{
    Engine::SdlWindow::Settings settings;
    settings.title = "Numora";
    settings.fullscreen = _options.fullscreen;
    settings.assetsDir = _options.assetsDir;
    settings.iconAsset = "Numora/Icon/numora.png";
    settings.className = "numora";
    settings.renderer = Engine::ParseWindowRenderer(_options.renderer).value_or(Engine::WindowRenderer::Software);
    settings.place = Engine::ParsePlace(_prefs.GetString(PLACE_KEY));
    settings.fonts = {_prefs.GetString(FONT_REGULAR_KEY), _prefs.GetString(FONT_BOLD_KEY)};
    return settings;
}

void Remember(Engine::PreferenceStore& _prefs, const char* _key, const std::string& _value)
{
    if (_prefs.GetString(_key) != _value) {
        _prefs.SetString(_key, _value);
    }
}

} // namespace

namespace {

// The window's run, step by step: the game, the window and the desktop's hooks made in
// that order, then one loop turn per event wait or frame until the game quits.
class WindowRun {
public:
    explicit WindowRun(const AppOptions& _options)
        // Opens its device on the first cue, never on the start-up path; made before the
        // host, which may still play cues while it goes down.
        : audio(Sound::SoundCues::Notes()), host(_options), runtime(StampedRuntime(host)),
          // The game first: the window's place and fonts come from its preference store.
          prefs(Engine::PreferenceStore::Instance()), window(WindowSettings(_options, prefs)),
          application(runtime.GetApplication()), speakOption(_options.speak)
    {
        runtime.GetSounds().SetOutput([this](const std::string& _cue) { audio.Play(_cue, runtime.GetSounds().Gain()); });
        // The player's keys, installed with the game's front end.
        window.SetKeyBindings(runtime.Services().Get<Engine::KeyBindings>());
        RestoreWindow(_options);
        ConnectDesktop();
        InstallKitOverlay(runtime, _options);
        ShowNotices();
    }

    int Run(const StopSignals& _stop)
    {
        while (!host.HasQuit()) {
            if (!TakeEvents(_stop)) {
                break;
            }
            if (runtime.IsPaused()) {
                ShowPaused();
                continue;
            }
            if (!RunFrame()) {
                break;
            }
            Pace();
        }
        return host.HasFailed() ? 1 : 0;
    }

private:
    static Engine::Runtime& StampedRuntime(GameHost& _host)
    {
        Engine::Stamp("game");
        return _host.Runtime();
    }

    void RememberPlace()
    {
        if (const auto place = window.Place()) {
            Remember(prefs, PLACE_KEY, Engine::FormatPlace(*place));
        }
    }

    // Full screen as last chosen, and the fonts and place remembered for the next start.
    void RestoreWindow(const AppOptions& _options)
    {
        if (!_options.fullscreen && prefs.GetInt(FULLSCREEN_KEY, 0) != 0) {
            window.SetFullscreen(true);
        }
        const Engine::FontFiles fonts = window.Fonts();
        Remember(prefs, FONT_REGULAR_KEY, fonts.regular.string());
        Remember(prefs, FONT_BOLD_KEY, fonts.bold.string());
        RememberPlace();
    }

    // The screen size, addresses opened on the desktop and the clipboard.
    void ConnectDesktop()
    {
        application.SetScreenSize(window.ScreenSize());
        application.SetUrlOpener([](const std::string& _url) {
            // SDL reports success even when the desktop has nothing to open the address with.
            const char* path = std::getenv("PATH");
            if (!HasUrlOpener(path != nullptr ? path : "")) {
                Engine::Toast::Show(CannotOpenNotice(_url));
                return;
            }
            Engine::SdlWindow::OpenUrl(_url);
        });
        if (Engine::PlatformServices::HasCurrent()) {
            Engine::PlatformServices::Current().SetClipboardWriter(
                [](const std::string& _text) { Engine::SdlWindow::SetClipboardText(_text); });
        }
    }

    // What the stores report (a refused save, a damaged file moved aside) shows briefly;
    // the last one published before the window opened too.
    void ShowNotices()
    {
        noticeListener =
            runtime.Notices().Subscribe([](const Engine::Notice& _notice) { Engine::Toast::Show(_notice.text); });
        if (!runtime.Notices().History().empty()) {
            Engine::Toast::Show(runtime.Notices().History().back().text);
        }
    }

    // Waits for events (or until the next frame is due) and applies them; false when the
    // game must quit.
    bool TakeEvents(const StopSignals& _stop)
    {
        // Paused, nothing runs until the focus comes back (an event).
        std::optional<double> wait = runtime.IsPaused() ? std::nullopt : due;
        if (assistive && !runtime.IsPaused()) {
            // The desktop's messages wake the wait themselves; its timers bound it. A
            // reader's press handled here may want a frame at once.
            for (const auto bridgeDue : {assistive->BeforeWait(), runtime.NextFrameDue()}) {
                if (bridgeDue && (!wait || *bridgeDue < *wait)) {
                    wait = bridgeDue;
                }
            }
        } else if (assistive) {
            assistive->BeforeWait();
        }
        const auto waitStart = std::chrono::steady_clock::now();
        const auto pumped = window.Pump(runtime.GetInput(), wait);
        waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - waitStart).count();
        if (!pumped.error.empty() && !waitFailed) {
            // Not fatal: the loop falls back to short timed waits (no busy loop) below.
            std::cerr << "numora: waiting for window events failed: " << pumped.error << "\n";
            waitFailed = true;
        }
        if (pumped.quit || _stop.Stopped()) {
            RememberPlace();
            host.Quit();
            return false;
        }
        if (pumped.focused) {
            runtime.SetPaused(!*pumped.focused);
        }
        if (runtime.GetInput().GetKeyDown(Engine::Key::F11)) {
            window.SetFullscreen(!window.IsFullscreen());
            prefs.SetInt(FULLSCREEN_KEY, window.IsFullscreen() ? 1 : 0);
        }
        if (pumped.hadEvents) {
            RememberPlace();
        }
        application.SetScreenSize(window.ScreenSize());
        return true;
    }

    // A phone in the background runs no frames; the picture only shows the pause screen
    // that pausing brought up (an unchanged list draws nothing).
    void ShowPaused()
    {
        if (presented) {
            window.Render(Engine::BuildDrawList(runtime.Scenes(), application.ScreenSize()));
        }
        runtime.GetInput().EndFrame();
        clock.NextDelta(); // the time away does not count as one long frame
        due = 0.0;
    }

    // One game frame, drawn; false when the game quit during it.
    bool RunFrame()
    {
        // Time spent waiting because nothing was due is game time like any other.
        clock.Slept(waited);
        FollowDesktopMotion();
        host.Frame(clock.NextDelta());
        if (host.HasQuit()) {
            return false;
        }
        if (!presented) {
            Engine::Stamp("first-game-frame");
        }
        window.Render(Engine::BuildDrawList(runtime.Scenes(), application.ScreenSize()));
        if (!presented) {
            presented = true;
            Engine::Stamp("first-frame");
            ReportFirstFrame();
            // Off the start-up path: the desktop's setting matters from the next move on.
            if (Settings::PlayerSettings::Motion() == Engine::ReducedMotion::AUTO) {
                desktopMotion.Start();
            }
            // After the first picture, so that asking the desktop costs the start nothing.
            assistive.emplace(runtime, prefs, speakOption, [] { Engine::SdlWindow::PushWake(); });
        }
        assistive->AfterFrame(application.ScreenSize());
        return true;
    }

    // The desktop's wish for less motion, once it has been read, for "auto".
    void FollowDesktopMotion()
    {
        if (desktopMotionApplied || !desktopMotion.HasEnded()) {
            return;
        }
        desktopMotionApplied = true;
        Settings::PlayerSettings::SetDesktopReducesMotion(desktopMotion.Reduces().value_or(false));
    }

    // When the next frame is due; something moving is paced to the target frame rate.
    void Pace()
    {
        due = runtime.NextFrameDue();
        if (waitFailed && (!due || *due > FALLBACK_WAIT)) {
            due = FALLBACK_WAIT;
        }
        if (due && *due <= 0.0) {
            // Sleeps to the target frame rate; vsync, when present, has already waited
            // for the screen in Render.
            const int fps = application.TargetFrameRate() > 0 ? application.TargetFrameRate() : DEFAULT_FPS;
            nextFrame += std::chrono::microseconds(1'000'000 / fps);
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame > now) {
                const double pause = std::chrono::duration<double>(nextFrame - now).count();
                Engine::SdlWindow::Sleep(pause);
                clock.Slept(pause);
            } else if (now - nextFrame > std::chrono::milliseconds(100)) {
                nextFrame = now;
            }
        } else {
            nextFrame = std::chrono::steady_clock::now();
        }
    }

    Engine::SdlAudio audio;
    GameHost host;
    Engine::Runtime& runtime;
    Engine::PreferenceStore& prefs;
    Engine::SdlWindow window;
    Engine::Application& application;
    Engine::Subscription noticeListener;
    bool speakOption;
    // Made after the first frame; gone before the window.
    std::optional<AssistiveHookup> assistive;
    Engine::RealClock clock;
    bool presented = false;
    bool waitFailed = false;
    // Seconds until the game next wants a frame; nothing: only input changes the picture.
    std::optional<double> due = 0.0;
    double waited = 0.0;
    DesktopMotion desktopMotion;
    bool desktopMotionApplied = false;
    std::chrono::steady_clock::time_point nextFrame = std::chrono::steady_clock::now();
};

} // namespace

int RunWindow(const AppOptions& _options)
{
    StopSignals stop;
    WindowRun run(_options);
    // From here until the window goes, a signal also wakes a wait for events; before, the
    // flag is seen at the first pass of the loop, which does not wait.
    const StopSignals::WakeWhileUp wakeWindow(stop, [] { Engine::SdlWindow::PushQuit(); });
    return run.Run(stop);
}

} // namespace Numora::App
