// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/render/DrawList.h"

#include <functional>
#include <vector>

namespace Engine {

// A rectangle of whole pixels with the origin at the top left, as a back end draws.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool IsEmpty() const { return w <= 0 || h <= 0; }
    int Area() const { return IsEmpty() ? 0 : w * h; }
    bool Intersects(const PixelRect& _other) const
    {
        return !IsEmpty() && !_other.IsEmpty() && x < _other.x + _other.w && _other.x < x + w && y < _other.y + _other.h &&
               _other.y < y + h;
    }
    PixelRect United(const PixelRect& _other) const;
    PixelRect Intersected(const PixelRect& _other) const;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Works out which parts of the screen a new frame changes, so a back end repaints and
// presents only those. It keeps the last frame's list and the pixels each item covered.
//
// An item of the new list that equals one of the old list, in the same relative order
// among the unchanged items, leaves its pixels alone; every other item, old or new,
// marks what it covers. A pixel that no marked item covers is covered by the same
// unchanged items in the same order as before, so it already shows the right colour.
// The marks are merged into a few rectangles (overlapping or nearly touching ones join).
class DamageTracker {
public:
    // The pixels an item covers, anti-aliased edges and text overflow included.
    using Bounds = std::function<PixelRect(const DrawItem&)>;

    // The areas to repaint to turn the last frame into _next, clipped to _screen: nothing
    // when the frames are equal, the whole screen after Invalidate, a change of screen size
    // or clear colour, or at the first frame. _next becomes the last frame.
    std::vector<PixelRect> Update(const DrawList& _next, const Bounds& _bounds, const PixelRect& _screen);
    // The next Update repaints everything (the window was exposed, resized or re-made).
    void Invalidate() { valid = false; }
    // What each item of the last frame covers, in its order.
    const std::vector<PixelRect>& LastBounds() const { return lastBounds; }

    // At most this many rectangles come out; beyond it the cheapest pairs are joined.
    static constexpr std::size_t MAX_RECTS = 8;

private:
    DrawList last;
    std::vector<PixelRect> lastBounds;
    bool valid = false;
};

// Joins overlapping and nearly touching rectangles (and, beyond _maxCount, the pairs whose
// union wastes the least) so that a back end makes few, large updates.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> _rects, std::size_t _maxCount);

} // namespace Engine
