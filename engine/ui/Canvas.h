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

// The root of a UI tree. Its rectangle is always its reference size (portrait 1080 x 1920
// by default) at the origin, whatever its RectTransform says; that rectangle is fitted
// into the application's screen (Application::ScreenSize, in device pixels, so HiDPI
// comes for free). Canvases draw by ascending sort order, then in hierarchy order; a
// canvas under another canvas is just part of that one's tree.
class Canvas : public Component {
public:
    static constexpr Vector2 DEFAULT_REFERENCE_SIZE{1080.0f, 1920.0f};

    Vector2 ReferenceSize() const { return referenceSize; }
    void SetReferenceSize(Vector2 _size);
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int _order) { sortOrder = _order; }

    Rect CanvasRect() const { return {0.0f, 0.0f, referenceSize.x, referenceSize.y}; }
    // Mapping for the running application's current screen size.
    CanvasMapping Mapping() const;
    Vector2 ScreenToCanvas(Vector2 _screenPoint) const { return Mapping().ToCanvas(_screenPoint); }
    Vector2 CanvasToScreen(Vector2 _canvasPoint) const { return Mapping().ToScreen(_canvasPoint); }

    // The canvas an object belongs to: the outermost Canvas on it or above it, or null.
    static Canvas* Of(const SceneObject& _object);

private:
    Vector2 referenceSize = DEFAULT_REFERENCE_SIZE;
    int sortOrder = 0;
};

} // namespace Engine
