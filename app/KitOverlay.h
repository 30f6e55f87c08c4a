// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/AppOptions.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <array>

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace Numora::App {

// Keeps a canvas in screen pixels over every scene: its reference size follows the screen,
// and the safe-area frame follows Application::SafeArea.
class ScreenOverlay : public Engine::Component {
public:
    // The four shades outside the safe area and the four lines along its edges.
    void SetParts(Engine::Canvas& _canvas, std::array<Engine::RectTransform*, 4> _shades,
                  std::array<Engine::RectTransform*, 4> _edges);
    // A rectangle kept on the safe area (what sits in its corners).
    void SetSafeAreaRect(Engine::RectTransform& _safeAreaRect);

protected:
    void OnLateFrame() override;

private:
    void Layout();

    Engine::Canvas* canvas = nullptr;
    std::array<Engine::RectTransform*, 4> shades{};
    std::array<Engine::RectTransform*, 4> edges{};
    Engine::RectTransform* safeAreaRect = nullptr;
    Engine::Vector2 laidOutScreen;
    Engine::Rect laidOutSafeArea;
};

// The window's development overlays, over every scene: with --safe-area the simulated
// cut-outs are shaded and the safe area outlined; with --fps, in a development build, the
// frame-rate meter sits in the safe area's upper left corner. Adds nothing when neither
// is asked for.
void InstallKitOverlay(Engine::Runtime& _runtime, const AppOptions& _options);

} // namespace Numora::App
