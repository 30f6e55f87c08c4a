#pragma once
#include "engine/core/Input.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

// The desktop window: a resizable portrait window whose "phone screen" is the largest
// 1080:1920 rectangle that fits it (black bars elsewhere), in device pixels, so HiDPI
// screens get sharp pixels. Pointer positions are reported in that screen's pixels with
// the origin at its lower-left corner, like a phone's.
class SdlWindow final : public Renderer {
public:
    struct Settings {
        std::string title = "Numora";
        int width = 450;
        int height = 800;
        bool fullscreen = false;
        bool vsync = true;
        std::filesystem::path assetsDir;
        // The window's icon (a PNG below assetsDir) and its class, which desktop entries
        // match (StartupWMClass); empty leaves SDL's defaults.
        std::string iconAsset;
        std::string className;
    };

    // What happened since the last Pump, besides input.
    struct Pumped {
        bool quit = false;                 // window closed, SIGTERM or SIGINT
        std::optional<bool> focused;       // the last focus change: false when focus was lost or minimised
        bool needsRedraw = false;          // exposed or resized: the picture must be drawn again
        bool hadEvents = false;
    };

    // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
    explicit SdlWindow(const Settings& _settings);
    ~SdlWindow() override;

    // Moves pending events into _input. When _waitSeconds > 0 and nothing is pending, it
    // sleeps (without spinning) until an event comes or the time is up.
    Pumped Pump(Input& _input, double _waitSeconds);
    // Sleeps for that long without taking events (frame pacing).
    static void Sleep(double _seconds);

    // The phone screen's size in device pixels.
    Vector2 ScreenSize() const;
    bool HasVsync() const;
    // Draws the list letterboxed and presents it.
    void Render(const DrawList& _list) override;

    // Full screen on the window's display (desktop resolution), or back to a window.
    void SetFullscreen(bool _isFullscreen);
    bool IsFullscreen() const;

    // Hands the address to the desktop (fire-and-forget: SDL cannot tell if it worked).
    static void OpenUrl(const std::string& _url);
    static void SetClipboardText(const std::string& _text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Engine
