// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KitOverlay.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/components/FpsMeter.h"

namespace Numora::App {

namespace {

constexpr int OVERLAY_SORT_ORDER = 1000;
constexpr float EDGE = 3.0f;
const Engine::Color SHADE = Engine::Color::FromHex("#00000073");
const Engine::Color OUTLINE = Engine::Color::FromHex("#F5B83D");

Engine::RectTransform& Pane(Engine::SceneObject& _parent, const std::string& _name, const Engine::Color& _color)
{
    Engine::SceneObject& object = _parent.CreateChild(_name);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(_color);
    // Overlays show; they never take a press from the game under them.
    image.SetRaycastTarget(false);
    return rect;
}

// A rectangle in canvas units (= screen pixels here), placed from the canvas's corner.
void PlaceAt(Engine::RectTransform& _rect, const Engine::Rect& _area)
{
    _rect.SetAnchors({0, 0}, {0, 0}, {_area.x, _area.y}, {_area.XMax(), _area.YMax()});
}

} // namespace

void ScreenOverlay::SetParts(Engine::Canvas& _canvas, std::array<Engine::RectTransform*, 4> _shades,
                             std::array<Engine::RectTransform*, 4> _edges)
{
    canvas = &_canvas;
    shades = _shades;
    edges = _edges;
    Layout();
}

void ScreenOverlay::SetSafeAreaRect(Engine::RectTransform& _safeAreaRect)
{
    safeAreaRect = &_safeAreaRect;
    Layout();
}

void ScreenOverlay::OnLateFrame()
{
    const Engine::Application& application = Engine::Application::Instance();
    if (application.ScreenSize() != laidOutScreen || application.SafeArea() != laidOutSafeArea) {
        Layout();
    }
}

void ScreenOverlay::Layout()
{
    const Engine::Application& application = Engine::Application::Instance();
    laidOutScreen = application.ScreenSize();
    laidOutSafeArea = application.SafeArea();
    if (canvas == nullptr || laidOutScreen.x <= 0.0f || laidOutScreen.y <= 0.0f) {
        return; // a minimised window
    }
    canvas->SetReferenceSize(laidOutScreen);
    const Engine::Rect safe = laidOutSafeArea;
    const float w = laidOutScreen.x;
    const float h = laidOutScreen.y;
    if (shades[0] != nullptr) {
        PlaceAt(*shades[0], {0, 0, w, safe.y});                                 // below
        PlaceAt(*shades[1], {0, safe.YMax(), w, h - safe.YMax()});              // above
        PlaceAt(*shades[2], {0, safe.y, safe.x, safe.height});                  // left
        PlaceAt(*shades[3], {safe.XMax(), safe.y, w - safe.XMax(), safe.height}); // right
    }
    if (safeAreaRect != nullptr) {
        PlaceAt(*safeAreaRect, safe);
    }
    if (edges[0] != nullptr) {
        PlaceAt(*edges[0], {safe.x, safe.y, safe.width, EDGE});
        PlaceAt(*edges[1], {safe.x, safe.YMax() - EDGE, safe.width, EDGE});
        PlaceAt(*edges[2], {safe.x, safe.y, EDGE, safe.height});
        PlaceAt(*edges[3], {safe.XMax() - EDGE, safe.y, EDGE, safe.height});
    }
}

void InstallKitOverlay(Engine::Runtime& _runtime, const AppOptions& _options)
{
    const bool showFps = _options.fps && Groundwork::Components::DevelopComponent::IS_DEVELOP_BUILD;
    if (!_options.safeArea && !showFps) {
        return;
    }
    Engine::SceneObject& root = _runtime.Scenes().ActiveScene().CreateRoot("KitOverlay");
    root.KeepAcrossLoads();
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(OVERLAY_SORT_ORDER);
    auto& overlay = root.AddComponent<ScreenOverlay>();

    std::array<Engine::RectTransform*, 4> shades{};
    std::array<Engine::RectTransform*, 4> edges{};
    if (_options.safeArea) {
        const char* sides[4] = {"Bottom", "Top", "Left", "Right"};
        for (int i = 0; i < 4; ++i) {
            shades[static_cast<std::size_t>(i)] = &Pane(root, std::string("Shade") + sides[i], SHADE);
        }
        for (int i = 0; i < 4; ++i) {
            edges[static_cast<std::size_t>(i)] = &Pane(root, std::string("SafeEdge") + sides[i], OUTLINE);
        }
    }
    overlay.SetParts(canvas, shades, edges);

    if (showFps) {
        // Top left of the safe area, as large as a phone's status text.
        Engine::SceneObject& safeArea = root.CreateChild("SafeArea");
        overlay.SetSafeAreaRect(safeArea.AddComponent<Engine::RectTransform>());
        Engine::SceneObject& badge = safeArea.CreateChild("Fps");
        badge.AddComponent<Engine::RectTransform>().Place({0, 1}, {16, -16}, {120, 56}, {0, 1});
        auto& back = badge.AddComponent<Engine::Image>();
        back.SetRounded(14.0f);
        back.SetColor(Engine::Color::FromHex("#000000A0"));
        back.SetRaycastTarget(false);
        Engine::SceneObject& label = badge.CreateChild("Text");
        label.AddComponent<Engine::RectTransform>().Stretch();
        auto& text = label.AddComponent<Engine::Text>();
        text.SetFontSize(32.0f);
        text.SetBold(true);
        text.SetColor(Engine::Color::FromHex("#7CFC9A"));
        auto& meter = badge.AddComponent<Groundwork::Components::FpsMeter>();
        meter.SetFpsText(&text);
    }
}

} // namespace Numora::App
