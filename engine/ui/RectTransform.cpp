// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

// Turns placements into frames in canvas units. ComputeFrame does the arithmetic for one parent
// and child; Frame finds the canvas and lets FrameOf recurse up to it, so frames are then computed
// from the canvas downwards. The pivot queries build on Frame and walk the parents again on each
// call, while the setters only rewrite the placement.
RectFrame RectTransform::ComputeFrame(const RectFrame& _parent, const RectPlacement& _placement)
{
    const Vector2 min{_placement.anchorMin.x * _parent.size.x + _placement.offsetMin.x,
                      _placement.anchorMin.y * _parent.size.y + _placement.offsetMin.y};
    const Vector2 max{_placement.anchorMax.x * _parent.size.x + _placement.offsetMax.x,
                      _placement.anchorMax.y * _parent.size.y + _placement.offsetMax.y};
    const Vector2 size = max - min;
    if (_placement.fitSize.x > 0.0f && _placement.fitSize.y > 0.0f) {
        // The tighter axis decides. A 1000x600 layout in an 800x600 space gets min(0.8, 1) = 0.8
        // and covers 800x480, so it starts 60 units up. The lower clamp turns a negative space,
        // from insets larger than the parent, into scale 0 instead of a mirrored layout.
        const float fit = std::clamp(std::min(size.x / _placement.fitSize.x, size.y / _placement.fitSize.y), 0.0f, 1.0f);
        const Vector2 localOrigin{min.x + (size.x - _placement.fitSize.x * fit) * 0.5f,
                                  min.y + (size.y - _placement.fitSize.y * fit) * 0.5f};
        RectFrame frame;
        frame.size = _placement.fitSize;
        frame.origin = _parent.ToCanvas(localOrigin);
        frame.scale = {_parent.scale.x * fit, _parent.scale.y * fit};
        frame.fit = _parent.fit * fit;
        return frame;
    }
    // The pivot stays put while the rectangle scales around it.
    const Vector2 pivotAt{min.x + _placement.pivot.x * size.x, min.y + _placement.pivot.y * size.y};
    // With min 100, width 200, pivot 0.5 and scale 0.8, the pivot is at 200 and the origin at 120,
    // so the result spans 120 to 280 around the same pivot.
    const Vector2 localOrigin{pivotAt.x - _placement.pivot.x * size.x * _placement.scale.x,
                              pivotAt.y - _placement.pivot.y * size.y * _placement.scale.y};
    RectFrame frame;
    // The size stays unscaled because children resolve their anchors against it; the scale reaches
    // them through the frame's scale.
    frame.size = size;
    frame.origin = _parent.ToCanvas(localOrigin);
    frame.scale = {_parent.scale.x * _placement.scale.x, _parent.scale.y * _placement.scale.y};
    frame.fit = _parent.fit;
    return frame;
}

void RectTransform::Stretch(float _inset)
{
    placement.anchorMin = {0.0f, 0.0f};
    placement.anchorMax = {1.0f, 1.0f};
    placement.offsetMin = {_inset, _inset};
    placement.offsetMax = {-_inset, -_inset};
}

void RectTransform::Place(Vector2 _anchor, Vector2 _position, Vector2 _size) { Place(_anchor, _position, _size, _anchor); }

void RectTransform::Place(Vector2 _anchor, Vector2 _position, Vector2 _size, Vector2 _pivot)
{
    placement.anchorMin = _anchor;
    placement.anchorMax = _anchor;
    placement.pivot = _pivot;
    // A 100x40 box with pivot (1, 1) at position (-20, -10) gets offsets (-120, -50) and (-20,
    // -10). Scale and fitSize keep their earlier values.
    placement.offsetMin = {_position.x - _pivot.x * _size.x, _position.y - _pivot.y * _size.y};
    placement.offsetMax = {placement.offsetMin.x + _size.x, placement.offsetMin.y + _size.y};
}

void RectTransform::SetAnchors(Vector2 _min, Vector2 _max, Vector2 _offsetMin, Vector2 _offsetMax)
{
    placement.anchorMin = _min;
    placement.anchorMax = _max;
    placement.offsetMin = _offsetMin;
    placement.offsetMax = _offsetMax;
}

namespace {

RectFrame FrameOf(const SceneObject& _object, const Canvas& _canvas)
{
    // The recursion ends at the canvas object before its own RectTransform is looked at, so a
    // placement there has no effect.
    if (&_canvas.Object() == &_object) {
        return {{0.0f, 0.0f}, _canvas.ReferenceSize(), {1.0f, 1.0f}};
    }
    const RectFrame parent = _object.Parent() != nullptr ? FrameOf(*_object.Parent(), _canvas) : RectFrame{};
    if (const auto* rect = _object.GetComponent<RectTransform>()) {
        return RectTransform::ComputeFrame(parent, rect->Placement());
    }
    // An object without a RectTransform is transparent to layout: its children see the frame above
    // it.
    return parent;
}

} // namespace

RectFrame RectTransform::Frame() const
{
    const Canvas* canvas = Canvas::Of(Object());
    if (canvas == nullptr) {
        return {{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    }
    return FrameOf(Object(), *canvas);
}

Vector2 RectTransform::WorldPivot() const
{
    const RectFrame frame = Frame();
    return frame.ToCanvas({placement.pivot.x * frame.size.x, placement.pivot.y * frame.size.y});
}

Vector2 RectTransform::CanvasToLocal(Vector2 _canvasPoint) const
{
    const RectFrame frame = Frame();
    const Vector2 pivot = frame.ToCanvas({placement.pivot.x * frame.size.x, placement.pivot.y * frame.size.y});
    // A rectangle scaled to zero has no inverse mapping; dividing by 1 keeps the result finite.
    const float sx = frame.scale.x != 0.0f ? frame.scale.x : 1.0f;
    const float sy = frame.scale.y != 0.0f ? frame.scale.y : 1.0f;
    return {(_canvasPoint.x - pivot.x) / sx, (_canvasPoint.y - pivot.y) / sy};
}

} // namespace Engine
