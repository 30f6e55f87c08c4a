// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace Engine {

// How a rectangle sits in its parent's: two anchors (fractions of the parent's size), the
// offset of its lower-left corner from the lower-left anchor and of its upper-right corner
// from the upper-right anchor (parent units), a pivot (fraction of its own size) and a
// scale about that pivot.
struct RectPlacement {
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{1.0f, 1.0f};
    Vector2 offsetMin{0.0f, 0.0f};
    Vector2 offsetMax{0.0f, 0.0f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 scale{1.0f, 1.0f};
    // When set (both parts positive): the rectangle is a layout of this size, scaled down
    // by one factor (never up) to fit the rectangle the anchors and offsets give, and
    // centred in it. A screen laid out for the full window then stays whole in a smaller
    // safe area. Pivot and scale do not apply to such a rectangle.
    Vector2 fitSize{0.0f, 0.0f};

    friend bool operator==(const RectPlacement&, const RectPlacement&) = default;
};

// A laid-out rectangle: its own unscaled size and the mapping of its local coordinates
// (0..size, lower-left origin) to canvas units: canvas = origin + local * scale.
struct RectFrame {
    Vector2 origin;
    Vector2 size;
    Vector2 scale{1.0f, 1.0f};
    // The part of scale that fitting (RectPlacement::fitSize) gave: a still layout
    // factor, so texts are rendered at their fitted size rather than magnified.
    float fit = 1.0f;

    // The rectangle in canvas units, scale applied.
    Rect WorldRect() const { return {origin.x, origin.y, size.x * scale.x, size.y * scale.y}; }
    Vector2 ToCanvas(Vector2 _local) const { return {origin.x + _local.x * scale.x, origin.y + _local.y * scale.y}; }
    friend bool operator==(const RectFrame&, const RectFrame&) = default;
};

// The rectangle of one UI object. The world rectangle is a pure function of the parent's
// frame and this placement (ComputeFrame); nothing is cached, so a changed parent moves
// its children on the very next query.
class RectTransform : public Component {
public:
    // The child's frame inside _parent. Scale applies about the pivot and carries down to
    // children (a popup scaled to 0.8 shrinks everything in it).
    static RectFrame ComputeFrame(const RectFrame& _parent, const RectPlacement& _placement);

    const RectPlacement& Placement() const { return placement; }
    void SetPlacement(const RectPlacement& _placement) { placement = _placement; }

    Vector2 AnchorMin() const { return placement.anchorMin; }
    Vector2 AnchorMax() const { return placement.anchorMax; }
    Vector2 OffsetMin() const { return placement.offsetMin; }
    Vector2 OffsetMax() const { return placement.offsetMax; }
    Vector2 Pivot() const { return placement.pivot; }
    Vector2 Scale() const { return placement.scale; }
    void SetAnchorMin(Vector2 _value) { placement.anchorMin = _value; }
    void SetAnchorMax(Vector2 _value) { placement.anchorMax = _value; }
    void SetOffsetMin(Vector2 _value) { placement.offsetMin = _value; }
    void SetOffsetMax(Vector2 _value) { placement.offsetMax = _value; }
    void SetPivot(Vector2 _value) { placement.pivot = _value; }
    void SetScale(Vector2 _value) { placement.scale = _value; }
    void SetFitSize(Vector2 _value) { placement.fitSize = _value; }

    // Conveniences for building scenes.
    // Fills the parent, inset by _inset on every side.
    void Stretch(float _inset = 0.0f);
    // A fixed-size box whose pivot sits at _anchor (a fraction of the parent) moved by
    // _position; the pivot defaults to the anchor point itself.
    void Place(Vector2 _anchor, Vector2 _position, Vector2 _size);
    void Place(Vector2 _anchor, Vector2 _position, Vector2 _size, Vector2 _pivot);
    // A band between two anchors, inset by the offsets (e.g. a full-width row).
    void SetAnchors(Vector2 _min, Vector2 _max, Vector2 _offsetMin = {}, Vector2 _offsetMax = {});

    // Laid out through the parents up to the enclosing canvas (whose frame is its
    // reference size at the origin). An object outside any canvas lays out against a
    // zero-sized frame.
    RectFrame Frame() const;
    Rect WorldRect() const { return Frame().WorldRect(); }
    // The pivot in canvas units.
    Vector2 WorldPivot() const;
    // A canvas point relative to the pivot, in this rectangle's own units.
    Vector2 CanvasToLocal(Vector2 _canvasPoint) const;

private:
    RectPlacement placement;
};

} // namespace Engine
