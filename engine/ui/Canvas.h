// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace Engine {

// How canvas units reach screen pixels: uniform scale, centred (letterboxed) in the
// screen. Both sides use a lower-left origin.
struct CanvasMapping {
    float scale = 1.0f;
    Vector2 offset;

    // Fits _referenceSize into _screenSize, as large as fits, centred.
    static CanvasMapping Fit(Vector2 _referenceSize, Vector2 _screenSize);
    Vector2 ToScreen(Vector2 _canvasPoint) const { return {offset.x + _canvasPoint.x * scale, offset.y + _canvasPoint.y * scale}; }
    Vector2 ToCanvas(Vector2 _screenPoint) const { return {(_screenPoint.x - offset.x) / scale, (_screenPoint.y - offset.y) / scale}; }
    Rect ToScreen(const Rect& _canvasRect) const
    {
        return {offset.x + _canvasRect.x * scale, offset.y + _canvasRect.y * scale, _canvasRect.width * scale,
                _canvasRect.height * scale};
    }
    friend bool operator==(const CanvasMapping&, const CanvasMapping&) = default;
};

// The portrait column on a screen and the room beside it, in pixels (lower-left origin).
// A screen is wide when each side has room for at least MIN_SIDE_WIDTH canvas units at the
// column's scale (full screen on a landscape display, a maximised window); then the column
// is the whole-pixel rectangle a portrait window of the screen's height would show, so it
// looks exactly as in that window. On any other screen the column is letterboxed as
// CanvasMapping::Fit says and the sides are empty.
struct ScreenColumns {
    static constexpr float MIN_SIDE_WIDTH = 540.0f;

    bool wide = false;
    Rect column;
    Rect left;
    Rect right;
    // The column's mapping (its reference size to the column's pixels).
    CanvasMapping mapping;

    static ScreenColumns Of(Vector2 _columnReferenceSize, Vector2 _screenSize);
};

// Where a canvas is shown: in the portrait column, or beside it on a wide screen at the
// column's scale (units as big as the column's, its height the column's reference height,
// its width whatever room the side has).
enum class CanvasArea { Column, LeftOfColumn, RightOfColumn };

// The root of a UI tree. Its rectangle is always its reference size (portrait 1080 x 1920
// by default) at the origin, whatever its RectTransform says; that rectangle is fitted
// into the application's screen (Application::ScreenSize, in device pixels, so HiDPI
// comes for free). Canvases draw by ascending sort order, then in hierarchy order; a
// canvas under another canvas is just part of that one's tree. A canvas beside the column
// takes its reference size from the room the screen leaves there, and is not drawn on a
// screen that leaves none.
class Canvas : public Component {
public:
    static constexpr Vector2 DEFAULT_REFERENCE_SIZE{1080.0f, 1920.0f};

    Vector2 ReferenceSize() const { return ReferenceSizeFor(CurrentScreen()); }
    void SetReferenceSize(Vector2 _size);
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int _order) { sortOrder = _order; }
    CanvasArea Area() const { return area; }
    void SetArea(CanvasArea _area) { area = _area; }

    Rect CanvasRect() const
    {
        const Vector2 size = ReferenceSize();
        return {0.0f, 0.0f, size.x, size.y};
    }
    // Mapping for the running application's current screen size.
    CanvasMapping Mapping() const { return MappingFor(CurrentScreen()); }
    Vector2 ScreenToCanvas(Vector2 _screenPoint) const { return Mapping().ToCanvas(_screenPoint); }
    Vector2 CanvasToScreen(Vector2 _canvasPoint) const { return Mapping().ToScreen(_canvasPoint); }

    // The same for a screen of that size.
    Vector2 ReferenceSizeFor(Vector2 _screenSize) const;
    CanvasMapping MappingFor(Vector2 _screenSize) const;
    // False for a canvas beside the column on a screen with no room there.
    bool IsShownOn(Vector2 _screenSize) const;

    // The canvas an object belongs to: the outermost Canvas on it or above it, or null.
    static Canvas* Of(const SceneObject& _object);

private:
    Vector2 CurrentScreen() const;
    const Rect* SideOf(const ScreenColumns& _columns) const;

    Vector2 referenceSize = DEFAULT_REFERENCE_SIZE;
    int sortOrder = 0;
    CanvasArea area = CanvasArea::Column;
};

} // namespace Engine
