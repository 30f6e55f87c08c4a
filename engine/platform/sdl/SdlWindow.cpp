// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop window. Sections:
//   [renderer names]  ParseWindowRenderer
//   [helpers]         the key table, headless drivers, the page colour, usable areas
//   [Impl]            output size and viewport, the software target, drawing both ways,
//                     one step per kind of event
//   [opening]         StartVideo, ChoosePlace, the constructor
//   [public]          Pump, Render, Place and the desktop calls
#include "engine/platform/sdl/SdlWindow.h"

#include "engine/core/KeyBindings.h"
#include "engine/core/Stamps.h"
#include "engine/platform/sdl/SdlKeys.h"
#include "engine/platform/sdl/SdlPainter.h"
#include "engine/render/DamageTracker.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// Opens the game's desktop window through SDL, turns its events into game input and puts draw
// lists on the screen. The constructor starts video, picks a place, opens the window and sets up a
// painter, either on the window surface's own memory or on an SDL renderer. Pump hands events to
// Impl::Apply, which fills the input and a report; Render asks the damage tracker what changed and
// presents nothing when no area comes back. Drawing and pointer mapping share the output size and
// viewport, so a change of size must go through UpdateOutput before either is used again.
std::optional<WindowRenderer> ParseWindowRenderer(const std::string& _text)
{
    if (_text == "software") {
        return WindowRenderer::Software;
    }
    if (_text == "gl") {
        return WindowRenderer::Gl;
    }
    if (_text == "auto") {
        return WindowRenderer::Auto;
    }
    // The match is exact and case-sensitive, so "GL" or an empty string ends here and the caller
    // decides what to do.
    return std::nullopt;
}

namespace {

// The drivers SDL falls back to when it finds no display: they show nothing.
bool IsHeadlessDriver(const char* _driver)
{
    // The null test has to come first: strcmp must not be given a null pointer.
    return _driver == nullptr || std::strcmp(_driver, "offscreen") == 0 || std::strcmp(_driver, "dummy") == 0;
}

// The colour of the page: the first item when it is an opaque rectangle over the whole
// screen (the theme's background), else the list's clear colour.
Color PageColor(const DrawList& _list)
{
    const DrawItem* page = PageBackground(_list);
    return page != nullptr ? page->color : _list.clearColor;
}

// Entry i belongs to SDL display i. When SDL reports an error the count is negative, the loop does
// not run and the list stays empty.
std::vector<PixelRect> UsableAreas()
{
    std::vector<PixelRect> areas;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        // The full bounds are asked for only when the usable ones fail. A display that gives
        // neither still gets an empty rectangle, which keeps the later entries at their display's
        // index.
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0 && SDL_GetDisplayBounds(i, &bounds) != 0) {
            bounds = {0, 0, 0, 0};
        }
        areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return areas;
}

} // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    WindowRenderer kind = WindowRenderer::Software;
    // Software: a renderer on `view`, a surface sharing the window surface's pixels inside
    // the phone screen. Otherwise SDL's renderer for the window.
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* view = nullptr;
    std::unique_ptr<SdlPainter> painter;
    // Accelerated: the phone screen's picture, kept between frames (the back buffer is
    // not), so a frame paints only what changed into it and copies it to the window.
    SDL_Texture* canvas = nullptr;
    bool canvasFresh = true;
    DamageTracker damage;
    bool vsync = false;
    bool barsDrawn = false;
    std::uint64_t presentedPixels = 0;
    int outputW = 1;
    int outputH = 1;
    SDL_Rect viewport{0, 0, 1, 1};
    // The game's bindings, or the default ones until the game hands them over.
    const KeyBindings* keys = &DefaultKeys();
    // The last key press typed through a rebound typing key; its own text is not typed.
    bool typedByKey = false;

    static const KeyBindings& DefaultKeys()
    {
        static const KeyBindings defaults;
        return defaults;
    }

    ~Impl()
    {
        painter.reset();
        if (canvas != nullptr) {
            SDL_DestroyTexture(canvas);
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (view != nullptr) {
            SDL_FreeSurface(view);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }

    void ComputeViewport()
    {
        const Vector2 output{static_cast<float>(outputW), static_cast<float>(outputH)};
        if (ScreenColumns::Of(Canvas::DEFAULT_REFERENCE_SIZE, output).wide) {
            // The game uses the room beside the column: the screen is the whole window.
            viewport = {0, 0, std::max(1, outputW), std::max(1, outputH)};
            return;
        }
        const CanvasMapping fit =
            CanvasMapping::Fit(Canvas::DEFAULT_REFERENCE_SIZE, {static_cast<float>(outputW), static_cast<float>(outputH)});
        const int vw = std::max(1, static_cast<int>(std::lround(Canvas::DEFAULT_REFERENCE_SIZE.x * fit.scale)));
        const int vh = std::max(1, static_cast<int>(std::lround(Canvas::DEFAULT_REFERENCE_SIZE.y * fit.scale)));
        viewport = {(outputW - vw) / 2, (outputH - vh) / 2, vw, vh};
    }

    // The window surface changes with the window's size: the view, its renderer and the
    // painter's target follow. Throws when SDL cannot give a surface.
    void AttachSoftwareTarget(const std::filesystem::path& _assetsDir, const FontFiles& _fonts)
    {
        // SDL owns this surface and replaces it after a resize, so it is fetched anew and not
        // freed here.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) {
            throw std::runtime_error(std::string("could not draw in the window: ") + SDL_GetError());
        }
        outputW = surface->w;
        outputH = surface->h;
        ComputeViewport();
        // The old pair is kept until the painter has moved over, since Retarget still has textures
        // of the old renderer to drop.
        SDL_Renderer* oldRenderer = renderer;
        SDL_Surface* oldView = view;
        // Address of the viewport's first pixel. With 4 bytes per pixel, a pitch of 4000 and the
        // viewport at (230, 10), that is 10 * 4000 + 230 * 4 = 40920 bytes in.
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels) + viewport.y * surface->pitch +
                       viewport.x * surface->format->BytesPerPixel;
        // Takes the window's pitch, not the viewport's width, so that each step to the next row
        // skips the bars. No pixels are copied: drawing in the view is drawing in the window.
        view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, viewport.w, viewport.h, surface->format->BitsPerPixel,
                                                  surface->pitch, surface->format->format);
        renderer = view != nullptr ? SDL_CreateSoftwareRenderer(view) : nullptr;
        // Catches a failed view too, since the renderer is then left null.
        if (renderer == nullptr) {
            throw std::runtime_error(std::string("could not draw in the window: ") + SDL_GetError());
        }
        // An existing painter is retargeted to keep its cached text, so the assets directory and
        // fonts count only on the first call.
        if (painter) {
            painter->Retarget(renderer, view);
        } else {
            painter = std::make_unique<SdlPainter>(renderer, _assetsDir, view, _fonts);
        }
        if (oldRenderer != nullptr) {
            SDL_DestroyRenderer(oldRenderer);
        }
        if (oldView != nullptr) {
            SDL_FreeSurface(oldView);
        }
        // The new surface does not hold the last frame, so the tracker must not assume that
        // unchanged items are still visible.
        damage.Invalidate();
        barsDrawn = false;
    }

    void UpdateOutput()
    {
        if (kind == WindowRenderer::Software) {
            AttachSoftwareTarget({}, {});
            return;
        }
        SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
        ComputeViewport();
        damage.Invalidate();
        DropCanvas();
    }

    void DropCanvas()
    {
        if (canvas != nullptr) {
            SDL_DestroyTexture(canvas);
            canvas = nullptr;
        }
        canvasFresh = true;
    }

    // The canvas for the current viewport; null when the renderer has no render targets
    // (then every changed frame is drawn whole, as before).
    SDL_Texture* Canvas()
    {
        if (canvas == nullptr && SDL_RenderTargetSupported(renderer)) {
            canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, viewport.w,
                                       viewport.h);
            if (canvas != nullptr) {
                SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(canvas, SDL_ScaleModeNearest);
            }
            canvasFresh = true;
        }
        return canvas;
    }

    // Window points (top-left origin) to phone-screen pixels (lower-left origin).
    Vector2 FromWindow(float _x, float _y) const
    {
        int ww = 1;
        int wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // Points are scaled to pixels first. In a window 500 points wide with 1000 pixels of
        // output, x = 200 becomes 400, and a viewport starting at 230 makes that 170.
        const float px = _x * static_cast<float>(outputW) / static_cast<float>(std::max(ww, 1));
        const float py = _y * static_cast<float>(outputH) / static_cast<float>(std::max(wh, 1));
        // Measured up from the viewport's bottom edge. A position over the bars is not clamped, so
        // it can be negative or larger than the screen.
        return {px - static_cast<float>(viewport.x), static_cast<float>(viewport.y + viewport.h) - py};
    }

    // SDL gives finger positions as fractions of the window, so the output size alone turns them
    // into pixels; the shift and flip are those of FromWindow.
    Vector2 FromNormalized(float _x, float _y) const
    {
        const float px = _x * static_cast<float>(outputW);
        const float py = _y * static_cast<float>(outputH);
        return {px - static_cast<float>(viewport.x), static_cast<float>(viewport.y + viewport.h) - py};
    }

    void RenderSoftware(const DrawList& _list)
    {
        // Starts at 0,0 because the view, and so each damaged area, is counted from the viewport's
        // corner and not the window's.
        const PixelRect screen{0, 0, viewport.w, viewport.h};
        const auto areas = damage.Update(
            _list, [this](const DrawItem& _item) { return painter->Bounds(_item, viewport.h); }, screen);
        // Reset before the early return, so an unchanged frame reports 0 and not the previous
        // count.
        presentedPixels = 0;
        if (areas.empty()) {
            return;
        }
        // Paint needs one box per item of this very list; the update above worked them out, so it
        // has to run first.
        painter->Paint(_list, viewport.h, areas, damage.LastBounds());
        // The view cannot reach the bars, so they are filled on the whole window surface.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        std::vector<SDL_Rect> rects;
        // Without a surface the bars stay pending and only the damaged areas are presented.
        if (!barsDrawn && surface != nullptr) {
            // Bars around the phone screen, in the page's colour, after a resize or expose.
            const Color page = PageColor(_list);
            const Uint32 colour =
                SDL_MapRGB(surface->format, Color::ToByte(page.r), Color::ToByte(page.g), Color::ToByte(page.b));
            // The top and bottom bars span the full width and the side bars only the viewport's
            // height, so they do not overlap. For a 1000x1000 output and a 540x1000 viewport at
            // (230, 0), the first two have no height and are skipped, and the sides are 230 wide
            // each.
            const SDL_Rect bars[] = {
                {0, 0, outputW, viewport.y},
                {0, viewport.y + viewport.h, outputW, outputH - viewport.y - viewport.h},
                {0, viewport.y, viewport.x, viewport.h},
                {viewport.x + viewport.w, viewport.y, outputW - viewport.x - viewport.w, viewport.h},
            };
            for (const SDL_Rect& bar : bars) {
                if (bar.w > 0 && bar.h > 0) {
                    SDL_FillRect(surface, &bar, colour);
                }
            }
            barsDrawn = true;
            // One rectangle for the whole window takes in both the bars and the damaged areas.
            rects.push_back({0, 0, outputW, outputH});
        } else {
            for (const PixelRect& area : areas) {
                // Moves an area from view to window pixels: x = 10 with the viewport at 230
                // becomes 240.
                rects.push_back({area.x + viewport.x, area.y + viewport.y, area.w, area.h});
            }
        }
        for (const SDL_Rect& rect : rects) {
            presentedPixels += static_cast<std::uint64_t>(rect.w) * static_cast<std::uint64_t>(rect.h);
        }
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    }

    void RenderAccelerated(const DrawList& _list)
    {
        const PixelRect screen{0, 0, viewport.w, viewport.h};
        const auto areas = damage.Update(
            _list, [this](const DrawItem& _item) { return painter->Bounds(_item, viewport.h); }, screen);
        presentedPixels = 0;
        if (areas.empty()) {
            return;
        }
        const Color page = PageColor(_list);
        SDL_Texture* target = Canvas();
        if (target != nullptr && SDL_SetRenderTarget(renderer, target) == 0) {
            // Only the changed areas are painted into the kept picture.
            SDL_RenderSetViewport(renderer, nullptr);
            if (canvasFresh) {
                painter->Paint(_list, viewport.h);
                canvasFresh = false;
            } else {
                painter->Paint(_list, viewport.h, areas, damage.LastBounds());
            }
            SDL_SetRenderTarget(renderer, nullptr);
        }
        // The back buffer is not kept between presents: the bars and the picture go in whole.
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, Color::ToByte(page.r), Color::ToByte(page.g), Color::ToByte(page.b), 255);
        SDL_RenderClear(renderer);
        if (target != nullptr) {
            SDL_RenderCopy(renderer, target, nullptr, &viewport);
        } else {
            SDL_RenderSetViewport(renderer, &viewport);
            painter->Paint(_list, viewport.h);
        }
        SDL_RenderPresent(renderer);
        presentedPixels = static_cast<std::uint64_t>(outputW) * static_cast<std::uint64_t>(outputH);
    }

    // One event into the input or the pump's report.
    void ApplyWindowEvent(const SDL_WindowEvent& _event, Pumped& _pumped)
    {
        // Later events overwrite earlier ones within a pump: focus lost and then gained is
        // reported as focused.
        switch (_event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: _pumped.focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: _pumped.focused = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // Invalidates the damage as well. On the software path it may throw, and the exception
            // passes through Pump to its caller.
            UpdateOutput();
            _pumped.needsRedraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            // The size is unchanged, so the target stays, but the window's contents may be gone
            // and must be drawn whole.
            damage.Invalidate();
            barsDrawn = false;
            _pumped.needsRedraw = true;
            break;
        default: break;
        }
    }

    void ApplyMouse(const SDL_Event& _event, Input& _input) const
    {
        if (_event.type == SDL_MOUSEMOTION) {
            // SDL marks mouse events it made from touches with this id; ApplyTouch handles the
            // finger itself, so taking them too would count it twice.
            if (_event.motion.which != SDL_TOUCH_MOUSEID) {
                _input.SetMousePosition(FromWindow(static_cast<float>(_event.motion.x), static_cast<float>(_event.motion.y)));
            }
            return;
        }
        if (_event.button.which != SDL_TOUCH_MOUSEID && _event.button.button == SDL_BUTTON_LEFT) {
            // The position goes in before the button, so a press lands where it happened even when
            // no motion event came first.
            _input.SetMousePosition(FromWindow(static_cast<float>(_event.button.x), static_cast<float>(_event.button.y)));
            _input.SetMouseButton(_event.type == SDL_MOUSEBUTTONDOWN);
        }
    }

    void ApplyTouch(const SDL_TouchFingerEvent& _event, Uint32 _type, Input& _input) const
    {
        Touch touch;
        touch.fingerId = static_cast<int>(_event.fingerId);
        touch.position = FromNormalized(_event.x, _event.y);
        touch.phase = _type == SDL_FINGERDOWN ? TouchPhase::Began : _type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        // A finger that began this frame stays "began" even if it moved already.
        for (const Touch& known : _input.Touches()) {
            // Only a move is held back: down and move in one frame stay Began at the newer
            // position, while down and up become Ended.
            if (known.fingerId == touch.fingerId && known.phase == TouchPhase::Began && touch.phase == TouchPhase::Moved) {
                touch.phase = TouchPhase::Began;
            }
        }
        _input.SetTouch(touch);
    }

    void ApplyKey(const SDL_KeyboardEvent& _event, Input& _input)
    {
        typedByKey = false;
        if (_event.repeat != 0) {
            return;
        }
        if (auto chord = ChordOf(_event.keysym)) {
            const std::size_t typed = _input.TypedText().size();
            keys->Press(*chord, _input);
            typedByKey = _input.TypedText().size() != typed;
        }
    }

    void ApplyText(const char* _text, Input& _input)
    {
        // Rebound typing keys type by key press: the layout's digit would come twice, and
        // the text of the key that typed (a letter bound to a digit) not at all.
        const bool dropped = keys->IsTypingRebound() && (IsTypingKeyText(_text) || typedByKey);
        typedByKey = false;
        if (!dropped) {
            _input.AddTypedText(_text);
        }
    }

    void Apply(const SDL_Event& _event, Input& _input, Pumped& _pumped)
    {
        _pumped.hadEvents = true;
        switch (_event.type) {
        case SDL_QUIT: _pumped.quit = true; break;
        case SDL_WINDOWEVENT: ApplyWindowEvent(_event.window, _pumped); break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: ApplyMouse(_event, _input); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: ApplyTouch(_event.tfinger, _event.type, _input); break;
        case SDL_KEYDOWN: ApplyKey(_event.key, _input); break;
        case SDL_TEXTINPUT: ApplyText(_event.text.text, _input); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept picture's contents are gone: the next frame paints it whole.
            canvasFresh = true;
            damage.Invalidate();
            _pumped.needsRedraw = true;
            break;
        default: break;
        }
    }
};

namespace {

// The steps of opening the window; each throws with the reason when it fails.
void StartVideo(bool _acceptHeadlessDriver, const std::string& _className)
{
    // Only video and events: the other subsystems cost start-up time and are not used.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Neither device may imitate the other, or one finger or click would arrive as two inputs.
    // These hints are set before the video subsystem starts.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A windowed game need not bypass the compositor, and the game pauses on focus loss,
    // so the screensaver may run.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!_className.empty()) {
        SDL_SetHint(SDL_HINT_APP_NAME, _className.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("could not start the display: ") + SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Naming the driver in SDL_VIDEODRIVER asks for it; falling back to it is the error.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy and the dummy driver running this is true and the window opens;
    // with the variable unset, the same driver leads to the error below.
    const bool askedFor = asked != nullptr && driver != nullptr && SDL_strcasecmp(asked, driver) == 0;
    if (!_acceptHeadlessDriver && !askedFor && IsHeadlessDriver(driver)) {
        // The constructor calls this function outside its try block, so the subsystems have to be
        // shut down here before throwing.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("there is no display to open the window on (SDL found only its '") +
                                 (driver != nullptr ? driver : "none") +
                                 "' video driver; is DISPLAY or WAYLAND_DISPLAY set?). Run the game in a desktop "
                                 "session, or use 'numora drive' to play it headless");
    }
    Stamp("video");
}

// A remembered place wins if FitPlace can fit it to the present displays; otherwise the window
// gets a first-time place on display 0.
WindowPlace ChoosePlace(const std::optional<WindowPlace>& _remembered)
{
    const auto areas = UsableAreas();
    if (_remembered) {
        if (auto fitted = FitPlace(*_remembered, areas)) {
            return *fitted;
        }
    }
    // The emptiness test guards front(). With no display, or no bounds for the first, a 540x1000
    // area stands in.
    const PixelRect usable = areas.empty() || areas.front().IsEmpty() ? PixelRect{0, 0, 540, 1000} : areas.front();
    return {0, FirstWindowRect(usable)};
}

} // namespace

SdlWindow::SdlWindow(const Settings& _settings) : impl(std::make_unique<Impl>())
{
    impl->kind = _settings.renderer;
    if (impl->kind == WindowRenderer::Software) {
        // The software renderer would otherwise build a GL framebuffer behind the surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (impl->kind == WindowRenderer::Gl) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        // Without a GPU, Mesa's llvmpipe rasterizes with a thread per core, and every one
        // of them wakes on each flush (600-900 wakeups a second in the idle menu); a
        // phone screen of small repaints is cheaper drawn by the calling thread. A value
        // the player set stays; other GL drivers do not read it.
        setenv("LP_NUM_THREADS", "0", 0);
    }
    StartVideo(_settings.acceptHeadlessDriver, _settings.className);
    try {
        const WindowPlace place = ChoosePlace(_settings.place);
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_settings.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        impl->window = SDL_CreateWindow(_settings.title.c_str(), place.rect.x, place.rect.y, place.rect.w, place.rect.h, flags);
        if (impl->window == nullptr) {
            throw std::runtime_error(std::string("could not open the window: ") + SDL_GetError());
        }
        Stamp("window");
        if (!_settings.iconAsset.empty()) {
            // A missing icon leaves the desktop's default one; the game plays the same.
            if (SDL_Surface* icon = IMG_Load((_settings.assetsDir / _settings.iconAsset).c_str())) {
                SDL_SetWindowIcon(impl->window, icon);
                SDL_FreeSurface(icon);
            }
        }
        if (impl->kind == WindowRenderer::Software) {
            impl->AttachSoftwareTarget(_settings.assetsDir, _settings.fonts);
        } else {
            const Uint32 vsync = _settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
            impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | vsync);
            if (impl->renderer == nullptr && impl->kind == WindowRenderer::Auto) {
                impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
            }
            if (impl->renderer == nullptr) {
                throw std::runtime_error(std::string("could not draw in the window: ") + SDL_GetError());
            }
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(impl->renderer, &info);
            impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            impl->painter = std::make_unique<SdlPainter>(impl->renderer, _settings.assetsDir, nullptr, _settings.fonts);
            impl->UpdateOutput();
        }
        Stamp("renderer");
        // After the renderer: the OpenGL renderer re-creates the X window, losing it.
        SDL_SetWindowMinimumSize(impl->window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    } catch (...) {
        impl.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
}

SdlWindow::~SdlWindow()
{
    impl.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::SetKeyBindings(const KeyBindings& _keys) { impl->keys = &_keys; }

// No wait time blocks until an event comes, a positive one blocks at most that long, and zero or
// less only looks at the queue.
SdlWindow::Pumped SdlWindow::Pump(Input& _input, std::optional<double> _waitSeconds)
{
    Pumped pumped;
    SDL_Event event;
    bool have = false;
    if (!_waitSeconds) {
        have = SDL_WaitEvent(&event) != 0;
        // Only the endless wait treats a missing event as an error; running out of time is a
        // normal, empty pump.
        if (!have) {
            pumped.error = SDL_GetError();
        }
    } else if (*_waitSeconds > 0.0) {
        // Rounded up: waking a little early would only mean one more wait.
        const int ms = std::max(1, static_cast<int>(std::ceil(*_waitSeconds * 1000.0)));
        // 0.0162 seconds waits up to 17 ms, and anything above zero waits at least 1 ms.
        have = SDL_WaitEventTimeout(&event, ms) != 0;
    } else {
        have = SDL_PollEvent(&event) != 0;
    }
    // Empties the queue after the first event, so one report covers all that was pending.
    while (have) {
        impl->Apply(event, _input, pumped);
        have = SDL_PollEvent(&event) != 0;
    }
    return pumped;
}

// Rounds down, unlike Pump: 0.0167 seconds sleeps 16 ms. Events stay in the queue meanwhile.
void SdlWindow::Sleep(double _seconds)
{
    if (_seconds > 0.0) {
        SDL_Delay(static_cast<Uint32>(_seconds * 1000.0));
    }
}

// The phone screen in pixels without the bars, the same space the pointer positions are mapped
// into.
Vector2 SdlWindow::ScreenSize() const
{
    return {static_cast<float>(impl->viewport.w), static_cast<float>(impl->viewport.h)};
}

bool SdlWindow::HasVsync() const { return impl->vsync; }

void SdlWindow::Render(const DrawList& _list)
{
    if (impl->kind == WindowRenderer::Software) {
        impl->RenderSoftware(_list);
    } else {
        impl->RenderAccelerated(_list);
    }
}

void SdlWindow::SetFullscreen(bool _isFullscreen)
{
    SDL_SetWindowFullscreen(impl->window, _isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Done at once, without waiting for the size event, so that ScreenSize and the next Render
    // already follow the new size.
    impl->UpdateOutput();
}

bool SdlWindow::IsFullscreen() const
{
    // The desktop mode is the plain fullscreen bit plus another one, so the whole mask is
    // compared; testing for non-zero would accept plain fullscreen too.
    return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

std::uint64_t SdlWindow::LastPresentedPixels() const { return impl->presentedPixels; }

std::string SdlWindow::RendererName() const
{
    if (impl->kind == WindowRenderer::Software) {
        return "software";
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    // `info` starts zeroed, so a failed query leaves the name null and gives an empty string.
    return info.name != nullptr ? info.name : "";
}

std::optional<WindowPlace> SdlWindow::Place() const
{
    if ((SDL_GetWindowFlags(impl->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
        return std::nullopt;
    }
    WindowPlace place;
    place.display = std::max(0, SDL_GetWindowDisplayIndex(impl->window));
    SDL_GetWindowPosition(impl->window, &place.rect.x, &place.rect.y);
    SDL_GetWindowSize(impl->window, &place.rect.w, &place.rect.h);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(place.display, &usable) == 0) {
        place.usableHeight = usable.h;
    }
    return place;
}

FontFiles SdlWindow::Fonts() const { return impl->painter->Fonts().Files(); }

void SdlWindow::OpenUrl(const std::string& _url) { SDL_OpenURL(_url.c_str()); }

void SdlWindow::SetClipboardText(const std::string& _text) { SDL_SetClipboardText(_text.c_str()); }

// Goes through the event queue, so it wakes a Pump that is waiting and reaches the caller as an
// ordinary quit.
void SdlWindow::PushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void SdlWindow::PushWake()
{
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

} // namespace Engine
