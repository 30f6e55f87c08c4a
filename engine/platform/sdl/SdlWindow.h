// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Input.h"
#include "engine/core/Rect.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/WindowPlacement.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

// How the window turns draw lists into pixels.
enum class WindowRenderer {
    Software, // the engine's own painter into the window's surface: no GL context at all
    Gl,       // SDL's OpenGL renderer, for machines with a real GPU
    Auto,     // whatever SDL picks first (OpenGL where it exists), else software
};

// "software", "gl" or "auto"; nothing for any other text.
std::optional<WindowRenderer> ParseWindowRenderer(const std::string& _text);

// The desktop window: a resizable portrait window whose "phone screen" is the largest
// 1080:1920 rectangle that fits it (bars in the page's colour elsewhere), in device
// pixels, so HiDPI screens get sharp pixels. Pointer positions are reported in that
// screen's pixels with the origin at its lower-left corner, like a phone's. A wide window
// (ScreenColumns::wide) is a screen of its own size: the game draws beside its column.
//
// Drawing repaints and presents only what changed since the last frame; a frame equal to
// the last one draws nothing (the OpenGL renderer repaints all of a changed frame, since
// its back buffer is not kept between presents).
class KeyBindings;

class SdlWindow final : public Renderer {
public:
    struct Settings {
        std::string title = "Numora";
        // Without a remembered place the first window is sized from the display.
        std::optional<WindowPlace> place;
        bool fullscreen = false;
        bool vsync = true;
        WindowRenderer renderer = WindowRenderer::Software;
        std::filesystem::path assetsDir;
        // The window's icon (a PNG below assetsDir) and its class, which desktop entries
        // match (StartupWMClass); empty leaves SDL's defaults.
        std::string iconAsset;
        std::string className;
        // Font files found on an earlier start (fontconfig is skipped while they exist).
        FontFiles fonts;
        // SDL falls back to a driver that shows nothing when there is no display; that is
        // an error unless asked for here or by naming it in SDL_VIDEODRIVER.
        bool acceptHeadlessDriver = false;
    };

    // What happened since the last Pump, besides input.
    struct Pumped {
        bool quit = false;                 // window closed, SIGTERM or SIGINT
        std::optional<bool> focused;       // the last focus change: false when focus was lost or minimised
        bool needsRedraw = false;          // exposed or resized: the picture must be drawn again
        bool hadEvents = false;
        std::string error;                 // waiting for events failed (SDL's reason); events were polled
    };

    // Opens the window; throws std::runtime_error with a clear reason when it cannot (no
    // display, no renderer, no font).
    explicit SdlWindow(const Settings& _settings);
    ~SdlWindow() override;

    // Moves pending events into _input. With a wait it first sleeps (without spinning)
    // until an event comes or the wait is over; std::nullopt waits for the next event
    // however long that takes, 0 does not wait.
    Pumped Pump(Input& _input, std::optional<double> _waitSeconds);
    // The bindings that turn key presses into the game's keys; they must outlive the
    // window. Until set, the default bindings.
    void SetKeyBindings(const KeyBindings& _keys);
    // Sleeps for that long without taking events (frame pacing).
    static void Sleep(double _seconds);

    // The phone screen's size in device pixels.
    Vector2 ScreenSize() const;
    bool HasVsync() const;
    // Draws what changed since the last frame, letterboxed, and presents it.
    void Render(const DrawList& _list) override;
    // Pixels presented by the last Render (0 when the frame equalled the one before).
    std::uint64_t LastPresentedPixels() const;
    // Which renderer draws: "software", or SDL's name for it ("opengl", ...).
    std::string RendererName() const;

    // The window's place now, to remember for the next start; nothing in full screen.
    std::optional<WindowPlace> Place() const;
    // The font files in use.
    FontFiles Fonts() const;

    // Full screen on the window's display (desktop resolution), or back to a window.
    void SetFullscreen(bool _isFullscreen);
    bool IsFullscreen() const;

    // Hands the address to the desktop (fire-and-forget: SDL cannot tell if it worked).
    static void OpenUrl(const std::string& _url);
    static void SetClipboardText(const std::string& _text);
    // Queues a quit event; safe from any thread, and it ends a Pump waiting for events.
    static void PushQuit();
    // Ends a wait for events with nothing to apply (from any thread).
    static void PushWake();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Engine
