// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/SceneTreeJson.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Numora::App {

using nlohmann::ordered_json;

double CleanNumber(float _value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, _value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

namespace {

// The text as the renderers lay it out on the current screen.
void AddDrawnText(const Engine::SceneObject& _object, const Engine::Text& _text, Engine::FontMetrics& _metrics,
                  ordered_json& _node)
{
    const auto* rect = _object.GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = Engine::Canvas::Of(_object);
    if (rect == nullptr || canvas == nullptr) {
        return;
    }
    const Engine::CanvasMapping mapping = canvas->Mapping();
    const Engine::RectFrame frame = rect->Frame();
    const float fit = frame.fit > 0.0f ? frame.fit : 1.0f;
    const float toScreen = mapping.scale * fit;
    const Engine::DrawItem item = _text.MakeDrawItem(mapping.ToScreen(frame.WorldRect()), toScreen, frame.scale.y / fit);
    const Engine::FittedText fitted = Engine::FitDrawItem(item, _metrics);
    std::string drawn;
    for (std::size_t i = 0; i < fitted.lines.size(); ++i) {
        drawn += (i > 0 ? "\n" : "") + fitted.lines[i].text;
    }
    _node["drawn"] = drawn;
    _node["lines"] = fitted.lines.size();
    _node["drawnFontSize"] = std::round(fitted.fontSize / toScreen * 10.0) / 10.0;
}

} // namespace

ordered_json SceneNodeJson(const Engine::SceneObject& _object, Engine::FontMetrics* _metrics)
{
    ordered_json node;
    node["path"] = _object.Path();
    node["name"] = _object.Name();
    node["active"] = _object.IsActiveInHierarchy();
    ordered_json components = ordered_json::array();
    for (const auto& component : _object.Components()) {
        components.push_back(component->TypeName());
    }
    node["components"] = std::move(components);

    if (const auto* text = _object.GetComponent<Engine::Text>()) {
        node["text"] = text->Content();
        node["fontSize"] = CleanNumber(text->FontSize());
        if (_metrics != nullptr) {
            AddDrawnText(_object, *text, *_metrics, node);
        }
    }
    if (const auto* graphic = _object.GetComponent<Engine::Graphic>()) {
        const Engine::Color& c = graphic->GetColor();
        node["color"] = {CleanNumber(c.r), CleanNumber(c.g), CleanNumber(c.b), CleanNumber(c.a)};
        // What a button's colour set tints it with is what the player sees; listed only
        // when it is not the neutral white.
        const Engine::Color& t = graphic->Tint();
        if (t.r != 1.0f || t.g != 1.0f || t.b != 1.0f || t.a != 1.0f) {
            node["tint"] = {CleanNumber(t.r), CleanNumber(t.g), CleanNumber(t.b), CleanNumber(t.a)};
        }
    }
    const auto* canvas = _object.GetComponent<Engine::Canvas>();
    if (canvas != nullptr && canvas->Area() != Engine::CanvasArea::Column) {
        // A side of a wide screen: its rectangles are in its own units, where the side begins.
        node["area"] = canvas->Area() == Engine::CanvasArea::LeftOfColumn ? "left" : "right";
    }
    if (const auto* rect = _object.GetComponent<Engine::RectTransform>()) {
        const Engine::Rect r = rect->WorldRect();
        node["rect"] = {CleanNumber(r.x), CleanNumber(r.y), CleanNumber(r.width), CleanNumber(r.height)};
    }
    if (const auto* selectable = _object.GetComponent<Engine::Selectable>()) {
        node["interactable"] = selectable->IsEffectivelyInteractable();
    }
    const auto* button = _object.GetComponent<Engine::Button>();
    const auto* toggle = _object.GetComponent<Engine::Toggle>();
    if (toggle != nullptr) {
        node["isOn"] = toggle->IsOn();
    }
    if (button != nullptr || toggle != nullptr) {
        ordered_json handlers = ordered_json::array();
        for (const auto& name : button != nullptr ? button->OnClick().HandlerNames() : toggle->OnValueChanged().HandlerNames()) {
            handlers.push_back(name);
        }
        node["handlers"] = std::move(handlers);
    }
    if (const auto* navigator = _object.GetComponent<Engine::FocusNavigator>()) {
        // The object the keyboard focus is on, and whether its frame shows.
        node["frames"] = navigator->Focused() != nullptr ? ordered_json(navigator->Focused()->Path()) : ordered_json(nullptr);
        node["showing"] = navigator->IsShowing();
    }
    return node;
}

namespace {

void AddNode(const Engine::SceneObject& _object, Engine::FontMetrics* _metrics, ordered_json& _nodes)
{
    _nodes.push_back(SceneNodeJson(_object, _metrics));
    for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
        AddNode(_object.Child(i), _metrics, _nodes);
    }
}

} // namespace

ordered_json SceneTreeJson(const Engine::SceneManager& _scenes, Engine::FontMetrics* _metrics)
{
    ordered_json nodes = ordered_json::array();
    for (const Engine::SceneObject* root : _scenes.AllRoots()) {
        AddNode(*root, _metrics, nodes);
    }
    return nodes;
}

} // namespace Numora::App
