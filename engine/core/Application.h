// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class SystemLanguage { English, Russian, Other };
enum class ThreadPriority { Low, BelowNormal, Normal, High };

const char* ToString(SystemLanguage _language);

// What the application knows of itself and its device, and the few things it can ask of
// the platform. Requests to open addresses are always recorded, so headless runs and
// tests can see them; the window front end also hands them to the desktop.
class Application {
public:
    struct Settings {
        std::string version = "0.0.0";
        std::string persistentDataPath = ".";
        SystemLanguage language = SystemLanguage::English;
        Vector2 screenSize{1080.0f, 1920.0f};
    };

    explicit Application(Settings _settings);

    void SetTargetFrameRate(int _fps) { targetFrameRate = _fps; }
    int TargetFrameRate() const { return targetFrameRate; }
    void SetBackgroundLoadingPriority(ThreadPriority _priority) { loadingPriority = _priority; }
    ThreadPriority BackgroundLoadingPriority() const { return loadingPriority; }

    // Quit hooks run at the end of the current frame, then the loop ends.
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    const std::string& Version() const { return settings.version; }
    const std::string& PersistentDataPath() const { return settings.persistentDataPath; }
    SystemLanguage Language() const { return settings.language; }

    // Screen in pixels and its safe area (the whole screen unless a cut-out is simulated).
    Vector2 ScreenSize() const { return settings.screenSize; }
    void SetScreenSize(Vector2 _size);
    // The safe area is given and read with the origin at the lower left.
    Rect SafeArea() const;
    void SetSafeArea(Rect _area);
    // A safe area in window pixels with the origin at the top left, as a command line
    // gives it: it keeps its distance from the top when the screen's height changes.
    void SetSafeAreaFromTop(Rect _area);

    void OpenURL(const std::string& _url);
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    void SetUrlOpener(std::function<void(const std::string&)> _opener) { urlOpener = std::move(_opener); }

    static Application& Instance();

private:
    Settings settings;
    int targetFrameRate = -1;
    ThreadPriority loadingPriority = ThreadPriority::Normal;
    bool quitRequested = false;
    bool hasSafeArea = false;
    bool isSafeAreaFromTop = false;
    Rect safeArea;
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> urlOpener;
};

} // namespace Engine
