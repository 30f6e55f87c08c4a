// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/components/CanvasSafeZone.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "framework/components/RectSafeZone.h"

#include <algorithm>
#include <stdexcept>

namespace Groundwork::Components {

CanvasSafeZone::Limits CanvasSafeZone::CalculateLimits(const Engine::Rect& _safeArea,
                                                       const Engine::CanvasMapping& _mapping,
                                                       Engine::Vector2 _canvasSize)
{
    const Engine::Vector2 low = _mapping.ToCanvas({_safeArea.x, _safeArea.y});
    const Engine::Vector2 high = _mapping.ToCanvas({_safeArea.XMax(), _safeArea.YMax()});
    Limits limits;
    limits.minPos = {std::max(0.0f, low.x), std::max(0.0f, low.y)};
    limits.maxPos = {std::min(0.0f, high.x - _canvasSize.x), std::min(0.0f, high.y - _canvasSize.y)};
    return limits;
}

Engine::Rect CanvasSafeZone::BannerArea(Engine::Rect _safeArea, int _bannerOffset, bool _isAdTop)
{
    const auto banner = static_cast<float>(_bannerOffset);
    // A bottom banner also raises the start: y 0, height 1920 less 100 pixels becomes y 100,
    // height 1820.
    if (!_isAdTop) {
        _safeArea.y += banner;
    }
    _safeArea.height -= banner;
    return _safeArea;
}

void CanvasSafeZone::ApplyBannerOffset(int _bannerOffset, bool _isAdTop)
{
    bannerOffset = _bannerOffset;
    isAdTop = _isAdTop;
    // Works from the full device area each time, so a new banner replaces the last one instead of
    // adding to it.
    ApplySafeArea(BannerArea(Engine::Application::Instance().SafeArea(), _bannerOffset, _isAdTop));
}

void CanvasSafeZone::OnCreate() { canvas = Object().GetComponent<Engine::Canvas>(); }

void CanvasSafeZone::OnStart()
{
    safeZones = Object().GetComponentsInChildren<RectSafeZone>(true);
    ApplySafeArea(Engine::Application::Instance().SafeArea());
}

void CanvasSafeZone::OnLateFrame()
{
    const Engine::Application& application = Engine::Application::Instance();
    if (application.SafeArea() != fittedSafeArea || application.ScreenSize() != fittedScreen) {
        ApplyBannerOffset(bannerOffset, isAdTop);
    }
}

void CanvasSafeZone::ApplySafeArea(const Engine::Rect& _safeArea)
{
    const Engine::Canvas& target = RequireCanvas();
    const Engine::Rect canvasRect = target.CanvasRect();
    lastLimits = CalculateLimits(_safeArea, target.Mapping(), {canvasRect.width, canvasRect.height});
    for (RectSafeZone* zone : safeZones) {
        zone->ApplyLimitsIfRoot(lastLimits.minPos, lastLimits.maxPos);
    }
    // Stores the device's area, not the banner-reduced parameter: OnLateFrame compares with the
    // device's, and would otherwise refit every frame.
    fittedSafeArea = Engine::Application::Instance().SafeArea();
    fittedScreen = Engine::Application::Instance().ScreenSize();
}

Engine::Canvas& CanvasSafeZone::RequireCanvas() const
{
    if (canvas == nullptr) {
        throw std::logic_error("CanvasSafeZone on '" + Object().Path() + "' needs a canvas on the same object");
    }
    return *canvas;
}

} // namespace Groundwork::Components
