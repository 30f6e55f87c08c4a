#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace Engine {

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

void Application::SetSafeArea(Rect _area)
{
    hasSafeArea = true;
    safeArea = _area;
}

void Application::OpenURL(const std::string& _url)
{
    openedUrls.push_back(_url);
    if (urlOpener) {
        urlOpener(_url);
    }
}

Application& Application::Instance() { return Runtime::Current().GetApplication(); }

} // namespace Engine
