// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace Engine {

// Holds the device settings and answers from them, with the safe area stored exactly as given
// beside two flags that say whether it is set and which corner it counts from. SafeArea converts
// on each read.
const char* ToString(SystemLanguage _language)
{
    switch (_language) {
    case SystemLanguage::English: return "English";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Other: return "Other";
    }
    return "Other";
}

Application::Application(Settings _settings) : settings(std::move(_settings)) {}

void Application::SetScreenSize(Vector2 _size) { settings.screenSize = _size; }

Rect Application::SafeArea() const
{
    if (!hasSafeArea) {
        return Rect{0, 0, settings.screenSize.x, settings.screenSize.y};
    }
    if (isSafeAreaFromTop) {
        // On a screen 1920 high, an area with y 100 and height 1700 from the top gets y 1920 -
        // 1800 = 120 from the bottom.
        return Rect{safeArea.x, settings.screenSize.y - (safeArea.y + safeArea.height), safeArea.width, safeArea.height};
    }
    return safeArea;
}

void Application::SetSafeArea(Rect _area)
{
    hasSafeArea = true;
    isSafeAreaFromTop = false;
    safeArea = _area;
}

void Application::SetSafeAreaFromTop(Rect _area)
{
    hasSafeArea = true;
    isSafeAreaFromTop = true;
    safeArea = _area;
}

void Application::OpenURL(const std::string& _url)
{
    // Recorded first, so the address is listed even if the opener throws.
    openedUrls.push_back(_url);
    if (urlOpener) {
        urlOpener(_url);
    }
}

Application& Application::Instance() { return Runtime::Current().GetApplication(); }

} // namespace Engine
