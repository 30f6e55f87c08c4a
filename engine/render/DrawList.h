// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <string>
#include <vector>

namespace Engine {

// Where a text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class DrawShape { Rectangle, RoundedRectangle, Circle, Picture, Text, Polyline };

// One thing to draw. Rectangles are in screen pixels with the origin at the lower left,
// like Input positions; the colour already carries every alpha above it.
struct DrawItem {
    DrawShape shape = DrawShape::Rectangle;
    Rect rect;
    Color color;
    // RoundedRectangle: corner radius in pixels (clamped to half the shorter side).
    float cornerRadius = 0.0f;
    // Picture: an asset path relative to the assets folder; drawn tinted by color.
    std::string picture;
    bool preserveAspect = false;
    // Text: UTF-8, font size in pixels before `scale`. The text is laid out in a box of
    // rect / scale and drawn magnified by `scale`, so an animated scale does not change
    // the size glyphs are rendered at.
    std::string text;
    float fontSize = 0.0f;
    float scale = 1.0f;
    bool bold = false;
    bool wrap = false;
    // Shrink to fit: the size may fall from fontSize down to this (0: never shrinks).
    float minFontSize = 0.0f;
    // When even the smallest size is too wide: one break at a space outside brackets.
    bool breakOutsideBrackets = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Polyline: the corners in screen pixels (lower-left origin), joined in order by
    // straight segments `lineWidth` pixels wide with round joins and ends. `rect` holds
    // their bounds, widened by half the width, so it covers every pixel the line touches.
    std::vector<Vector2> points;
    float lineWidth = 0.0f;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// A whole frame in drawing order (later items cover earlier ones). Two equal lists draw
// the same picture, which is how the window knows it need not redraw.
struct DrawList {
    Vector2 screenSize;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<DrawItem> items;

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// The page: the first item when it is an opaque, square-cornered fill of the whole screen
// (the theme's background), else nothing. It makes clearing needless, and its colour
// fills the bars around a letterboxed screen.
inline const DrawItem* PageBackground(const DrawList& _list)
{
    if (_list.items.empty()) {
        return nullptr;
    }
    const DrawItem& first = _list.items.front();
    // Half a pixel of slack: the canvas mapping's floats rarely land exactly on the edges.
    constexpr float SLACK = 0.5f;
    const bool square = first.shape == DrawShape::Rectangle ||
                        (first.shape == DrawShape::RoundedRectangle && first.cornerRadius <= 0.0f);
    const bool whole = first.rect.x <= SLACK && first.rect.y <= SLACK &&
                       first.rect.x + first.rect.width >= _list.screenSize.x - SLACK &&
                       first.rect.y + first.rect.height >= _list.screenSize.y - SLACK;
    return square && whole && first.color.a >= 1.0f ? &first : nullptr;
}

} // namespace Engine
