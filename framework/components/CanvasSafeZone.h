// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace Groundwork::Components {

class RectSafeZone;

// Sits on a canvas and keeps the RectSafeZones below it inside the device's safe area
// (Engine::Application::SafeArea, screen pixels from the lower left), optionally leaving
// room for a banner at the top or bottom. The zones are collected once, when it starts,
// inactive ones included; it fits them then and again whenever the screen size or the
// safe area changes (a resized window), keeping the last banner room.
class CanvasSafeZone : public Engine::Component {
public:
    static constexpr const char* LOG_KEY = "CanvasSafeZone";

    // The offsets the outermost zones take: lower-left (>= 0) and upper-right (<= 0), in
    // canvas units.
    struct Limits {
        Engine::Vector2 minPos;
        Engine::Vector2 maxPos;
        friend bool operator==(const Limits&, const Limits&) = default;
    };

    // The safe area's edges in the canvas: through the canvas's mapping to the screen, so
    // a canvas of the screen's proportions scales by canvas width / screen width on both
    // axes, and a letterboxed canvas also accounts for its bars. A safe area reaching past
    // the canvas gives 0 on that side: zones never grow beyond the canvas.
    static Limits CalculateLimits(const Engine::Rect& _safeArea, const Engine::CanvasMapping& _mapping,
                                  Engine::Vector2 _canvasSize);
    // The device safe area less a banner of _bannerOffset pixels at the top or bottom.
    static Engine::Rect BannerArea(Engine::Rect _safeArea, int _bannerOffset, bool _isAdTop);

    void ApplyBannerOffset(int _bannerOffset, bool _isAdTop);

    const std::vector<RectSafeZone*>& SafeZones() const { return safeZones; }
    // What the last fit gave.
    const Limits& LastLimits() const { return lastLimits; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;

private:
    void ApplySafeArea(const Engine::Rect& _safeArea);
    Engine::Canvas& RequireCanvas() const;

    Engine::Canvas* canvas = nullptr;
    std::vector<RectSafeZone*> safeZones;
    Limits lastLimits;
    int bannerOffset = 0;
    bool isAdTop = false;
    Engine::Rect fittedSafeArea;
    Engine::Vector2 fittedScreen;
};

} // namespace Groundwork::Components
