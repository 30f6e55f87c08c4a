// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <limits>

namespace Engine {

PixelRect PixelRect::United(const PixelRect& _other) const
{
    if (IsEmpty()) {
        return _other;
    }
    if (_other.IsEmpty()) {
        return *this;
    }
    const int left = std::min(x, _other.x);
    const int top = std::min(y, _other.y);
    const int right = std::max(x + w, _other.x + _other.w);
    const int bottom = std::max(y + h, _other.y + _other.h);
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::Intersected(const PixelRect& _other) const
{
    const int left = std::max(x, _other.x);
    const int top = std::max(y, _other.y);
    const int right = std::min(x + w, _other.x + _other.w);
    const int bottom = std::min(y + h, _other.y + _other.h);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

namespace {

// Beyond this many cells the middle of two lists is not matched item by item: so much has
// changed that repainting all of it costs less than finding what stayed.
constexpr std::size_t MAX_MATCH_CELLS = 200'000;

// Which items of a[from, to) and b[from, to) belong to a longest common subsequence.
void MatchMiddle(const std::vector<DrawItem>& _a, std::size_t _a0, std::size_t _a1, const std::vector<DrawItem>& _b,
                 std::size_t _b0, std::size_t _b1, std::vector<bool>& _aKept, std::vector<bool>& _bKept)
{
    const std::size_t n = _a1 - _a0;
    const std::size_t m = _b1 - _b0;
    if (n == 0 || m == 0 || n * m > MAX_MATCH_CELLS) {
        return;
    }
    // lengths[i][j]: the longest common subsequence of a[i..] and b[j..].
    std::vector<std::uint16_t> lengths((n + 1) * (m + 1), 0);
    auto at = [m, &lengths](std::size_t _i, std::size_t _j) -> std::uint16_t& { return lengths[_i * (m + 1) + _j]; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = _a[_a0 + i] == _b[_b0 + j] ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                  : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        if (_a[_a0 + i] == _b[_b0 + j]) {
            _aKept[_a0 + i] = true;
            _bKept[_b0 + j] = true;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

} // namespace

std::vector<PixelRect> MergeRects(std::vector<PixelRect> _rects, std::size_t _maxCount)
{
    std::erase_if(_rects, [](const PixelRect& _r) { return _r.IsEmpty(); });
    // Rectangles this close join anyway: a separate update costs more than a thin strip.
    constexpr int NEAR = 8;
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < _rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < _rects.size() && !joined; ++j) {
                const PixelRect grown{_rects[i].x - NEAR, _rects[i].y - NEAR, _rects[i].w + 2 * NEAR, _rects[i].h + 2 * NEAR};
                const PixelRect united = _rects[i].United(_rects[j]);
                if (grown.Intersects(_rects[j]) &&
                    united.Area() <= _rects[i].Area() + _rects[j].Area() + united.Area() / 4) {
                    _rects[i] = united;
                    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
        // Overlapping rectangles must not stay apart whatever the waste: a pixel painted
        // twice would blend its translucent items twice.
        for (std::size_t i = 0; i < _rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < _rects.size() && !joined; ++j) {
                if (_rects[i].Intersects(_rects[j])) {
                    _rects[i] = _rects[i].United(_rects[j]);
                    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    while (_rects.size() > std::max<std::size_t>(_maxCount, 1)) {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        long long bestWaste = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            for (std::size_t j = i + 1; j < _rects.size(); ++j) {
                const long long waste = static_cast<long long>(_rects[i].United(_rects[j]).Area()) - _rects[i].Area() -
                                        _rects[j].Area();
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        _rects[bestI] = _rects[bestI].United(_rects[bestJ]);
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        // A join may now overlap a third rectangle.
        const std::size_t count = _rects.size();
        _rects = MergeRects(std::move(_rects), count);
    }
    return _rects;
}

std::vector<PixelRect> DamageTracker::Update(const DrawList& _next, const Bounds& _bounds, const PixelRect& _screen)
{
    const std::vector<DrawItem>& a = last.items;
    const std::vector<DrawItem>& b = _next.items;
    std::vector<PixelRect> bounds(b.size());
    std::vector<PixelRect> marks;

    const bool whole = !valid || !(last.screenSize == _next.screenSize) || !(last.clearColor == _next.clearColor);
    if (whole) {
        for (std::size_t i = 0; i < b.size(); ++i) {
            bounds[i] = _bounds(b[i]);
        }
        marks.push_back(_screen);
    } else {
        std::size_t prefix = 0;
        while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
            bounds[prefix] = lastBounds[prefix];
            ++prefix;
        }
        std::size_t suffix = 0;
        while (suffix < a.size() - prefix && suffix < b.size() - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
            bounds[b.size() - 1 - suffix] = lastBounds[a.size() - 1 - suffix];
            ++suffix;
        }
        std::vector<bool> aKept(a.size(), false);
        std::vector<bool> bKept(b.size(), false);
        MatchMiddle(a, prefix, a.size() - suffix, b, prefix, b.size() - suffix, aKept, bKept);
        for (std::size_t i = prefix; i < a.size() - suffix; ++i) {
            if (!aKept[i]) {
                marks.push_back(lastBounds[i]);
            }
        }
        // Kept middle items take their old bounds in order.
        std::size_t oldIndex = prefix;
        for (std::size_t j = prefix; j < b.size() - suffix; ++j) {
            if (bKept[j]) {
                while (!aKept[oldIndex]) {
                    ++oldIndex;
                }
                bounds[j] = lastBounds[oldIndex++];
            } else {
                bounds[j] = _bounds(b[j]);
                marks.push_back(bounds[j]);
            }
        }
    }
    for (PixelRect& mark : marks) {
        mark = mark.Intersected(_screen);
    }
    last = _next;
    lastBounds = std::move(bounds);
    valid = true;
    return MergeRects(std::move(marks), MAX_RECTS);
}

} // namespace Engine
