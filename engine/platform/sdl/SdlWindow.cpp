#include "engine/platform/sdl/SdlWindow.h"

#include "engine/platform/sdl/SdlPainter.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    bool vsync = false;
    SDL_Rect viewport{0, 0, 1, 1};

    void UpdateViewport()
    {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        const CanvasMapping fit = CanvasMapping::Fit(Canvas::DEFAULT_REFERENCE_SIZE, {static_cast<float>(w), static_cast<float>(h)});
        const int vw = std::max(1, static_cast<int>(std::lround(Canvas::DEFAULT_REFERENCE_SIZE.x * fit.scale)));
        const int vh = std::max(1, static_cast<int>(std::lround(Canvas::DEFAULT_REFERENCE_SIZE.y * fit.scale)));
        viewport = {(w - vw) / 2, (h - vh) / 2, vw, vh};
    }

    // Window points (top-left origin) to phone-screen pixels (lower-left origin).
    Vector2 FromWindow(float _x, float _y) const
    {
        int ww = 1;
        int wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        int dw = 1;
        int dh = 1;
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        const float px = _x * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        const float py = _y * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
        return {px - static_cast<float>(viewport.x), static_cast<float>(viewport.y + viewport.h) - py};
    }

    Vector2 FromNormalized(float _x, float _y) const
    {
        int dw = 1;
        int dh = 1;
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        const float px = _x * static_cast<float>(dw);
        const float py = _y * static_cast<float>(dh);
        return {px - static_cast<float>(viewport.x), static_cast<float>(viewport.y + viewport.h) - py};
    }
};

namespace {

std::optional<Key> KeyOf(SDL_Keycode _key)
{
    switch (_key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_1:
    case SDLK_KP_1: return Key::Num1;
    case SDLK_2:
    case SDLK_KP_2: return Key::Num2;
    case SDLK_3:
    case SDLK_KP_3: return Key::Num3;
    case SDLK_4:
    case SDLK_KP_4: return Key::Num4;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_TAB: return Key::Tab;
    default: return std::nullopt;
    }
}

} // namespace

SdlWindow::SdlWindow(const Settings& _settings) : impl(std::make_unique<Impl>())
{
    // Only video and events: the other subsystems cost start-up time and are not used.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("could not start the display: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    impl->window = SDL_CreateWindow(_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    _settings.width, _settings.height, flags);
    if (impl->window == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("could not open the window: " + reason);
    }
    SDL_SetWindowMinimumSize(impl->window, 180, 320);
    impl->renderer = SDL_CreateRenderer(impl->window, -1,
                                        SDL_RENDERER_ACCELERATED | (_settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (impl->renderer == nullptr) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->renderer == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("could not draw in the window: " + reason);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    impl->painter = std::make_unique<SdlPainter>(impl->renderer, _settings.assetsDir);
    impl->UpdateViewport();
}

SdlWindow::~SdlWindow()
{
    impl->painter.reset();
    SDL_DestroyRenderer(impl->renderer);
    SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlWindow::Pumped SdlWindow::Pump(Input& _input, double _waitSeconds)
{
    Pumped pumped;
    SDL_Event event;
    bool have = false;
    if (_waitSeconds > 0.0) {
        have = SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(_waitSeconds * 1000.0))) != 0;
    } else {
        have = SDL_PollEvent(&event) != 0;
    }
    while (have) {
        pumped.hadEvents = true;
        switch (event.type) {
        case SDL_QUIT: pumped.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: pumped.focused = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: pumped.focused = true; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                impl->UpdateViewport();
                pumped.needsRedraw = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN: pumped.needsRedraw = true; break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                _input.SetMousePosition(impl->FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                _input.SetMousePosition(impl->FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                _input.SetMouseButton(event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Touch touch;
            touch.fingerId = static_cast<int>(event.tfinger.fingerId);
            touch.position = impl->FromNormalized(event.tfinger.x, event.tfinger.y);
            touch.phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                          : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                       : TouchPhase::Moved;
            // A finger that began this frame stays "began" even if it moved already.
            for (const Touch& known : _input.Touches()) {
                if (known.fingerId == touch.fingerId && known.phase == TouchPhase::Began && touch.phase == TouchPhase::Moved) {
                    touch.phase = TouchPhase::Began;
                }
            }
            _input.SetTouch(touch);
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                if (auto key = KeyOf(event.key.keysym.sym)) {
                    _input.PressKey(*key);
                }
            }
            break;
        case SDL_TEXTINPUT: _input.AddTypedText(event.text.text); break;
        default: break;
        }
        have = SDL_PollEvent(&event) != 0;
    }
    return pumped;
}

void SdlWindow::Sleep(double _seconds)
{
    if (_seconds > 0.0) {
        SDL_Delay(static_cast<Uint32>(_seconds * 1000.0));
    }
}

Vector2 SdlWindow::ScreenSize() const
{
    return {static_cast<float>(impl->viewport.w), static_cast<float>(impl->viewport.h)};
}

bool SdlWindow::HasVsync() const { return impl->vsync; }

void SdlWindow::Render(const DrawList& _list)
{
    SDL_RenderSetViewport(impl->renderer, nullptr);
    SDL_SetRenderDrawColor(impl->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl->renderer);
    SDL_RenderSetViewport(impl->renderer, &impl->viewport);
    impl->painter->Paint(_list, impl->viewport.h);
    SDL_RenderPresent(impl->renderer);
}

void SdlWindow::OpenUrl(const std::string& _url) { SDL_OpenURL(_url.c_str()); }

void SdlWindow::SetClipboardText(const std::string& _text) { SDL_SetClipboardText(_text.c_str()); }

} // namespace Engine
