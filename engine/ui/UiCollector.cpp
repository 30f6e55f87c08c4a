// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/UiCollector.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

struct Found {
    const Canvas* canvas;
    std::size_t order;
};

void FindCanvases(const SceneObject& _object, std::vector<Found>& _out)
{
    if (!_object.IsActiveInHierarchy()) {
        return;
    }
    if (const auto* canvas = _object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
        _out.push_back({canvas, _out.size()});
        return;
    }
    for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
        FindCanvases(_object.Child(i), _out);
    }
}

struct Walk {
    const CanvasMapping& mapping;
    std::vector<UiEntry>& out;

    void Visit(const SceneObject& _object, const RectFrame& _frame, float _alpha, bool _isBlocking)
    {
        if (!_object.IsActiveInHierarchy()) {
            return;
        }
        // Groups on the object apply to its own graphics too.
        _object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& _group) {
            if (_group.IsEnabled()) {
                _alpha *= _group.Alpha();
                _isBlocking = _isBlocking && _group.BlocksRaycasts();
            }
        });
        _object.ForEachComponent<Graphic>([&](Graphic& _graphic) {
            if (_graphic.IsEnabled()) {
                const float fit = _frame.fit > 0.0f ? _frame.fit : 1.0f;
                out.push_back({&_graphic, mapping.ToScreen(_frame.WorldRect()), mapping.scale * fit, _frame.scale.y / fit,
                               _alpha, _isBlocking});
            }
        });
        for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
            const SceneObject& child = _object.Child(i);
            const auto* rect = child.GetComponent<RectTransform>();
            Visit(child, rect != nullptr ? RectTransform::ComputeFrame(_frame, rect->Placement()) : _frame, _alpha,
                  _isBlocking);
        }
    }
};

} // namespace

std::vector<UiEntry> CollectUi(const SceneManager& _scenes, Vector2 _screenSize)
{
    std::vector<Found> canvases;
    for (const SceneObject* root : _scenes.AllRoots()) {
        FindCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Found& _a, const Found& _b) { return _a.canvas->SortOrder() < _b.canvas->SortOrder(); });
    std::vector<UiEntry> entries;
    for (const Found& found : canvases) {
        if (!found.canvas->IsShownOn(_screenSize)) {
            continue;
        }
        const CanvasMapping mapping = found.canvas->MappingFor(_screenSize);
        Walk walk{mapping, entries};
        walk.Visit(found.canvas->Object(), {{0.0f, 0.0f}, found.canvas->ReferenceSizeFor(_screenSize), {1.0f, 1.0f}}, 1.0f,
                   true);
    }
    return entries;
}

DrawList BuildDrawList(const SceneManager& _scenes, Vector2 _screenSize)
{
    DrawList list;
    list.screenSize = _screenSize;
    const auto entries = CollectUi(_scenes, _screenSize);
    list.items.reserve(entries.size());
    for (const UiEntry& entry : entries) {
        entry.graphic->AppendDrawItems(entry.screenRect, entry.canvasScale, entry.worldScale, entry.alpha, list.items);
    }
    return list;
}

} // namespace Engine
