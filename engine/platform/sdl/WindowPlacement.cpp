// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Engine {

PixelRect FirstWindowRect(const PixelRect& _usable)
{
    int height = static_cast<int>(std::floor(_usable.h * 0.9));
    int width = height * 9 / 16;
    if (width > _usable.w) {
        width = _usable.w;
        height = width * 16 / 9;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {_usable.x + (_usable.w - width) / 2, _usable.y + (_usable.h - height) / 2, width, height};
}

std::optional<WindowPlace> FitPlace(const WindowPlace& _remembered, const std::vector<PixelRect>& _usableAreas)
{
    if (_usableAreas.empty()) {
        return std::nullopt;
    }
    WindowPlace place = _remembered;
    if (place.display < 0 || static_cast<std::size_t>(place.display) >= _usableAreas.size()) {
        place.display = 0;
    }
    const PixelRect& area = _usableAreas[static_cast<std::size_t>(place.display)];
    PixelRect& r = place.rect;
    if (place.usableHeight != area.h && area.h > 0) {
        // Sized on another display: the same share of this one's height (an older save,
        // which does not know its share, keeps its height), at least what a first start
        // here would open.
        const PixelRect fresh = FirstWindowRect(area);
        const int kept = place.usableHeight > 0
                             ? static_cast<int>(std::lround(static_cast<double>(r.h) * area.h / place.usableHeight))
                             : r.h;
        const int height = std::max(kept, fresh.h);
        if (height != r.h) {
            r.w = std::max(1, static_cast<int>(std::lround(static_cast<double>(r.w) * height / r.h)));
            r.h = height;
            r.x = area.x + (area.w - r.w) / 2;
            r.y = area.y + (area.h - r.h) / 2;
        }
        place.usableHeight = area.h;
    }
    r.w = std::clamp(r.w, std::min(MIN_WINDOW_WIDTH, area.w), std::max(area.w, 1));
    r.h = std::clamp(r.h, std::min(MIN_WINDOW_HEIGHT, area.h), std::max(area.h, 1));
    r.x = std::clamp(r.x, area.x, area.x + area.w - r.w);
    r.y = std::clamp(r.y, area.y, area.y + area.h - r.h);
    return place;
}

std::string FormatPlace(const WindowPlace& _place)
{
    std::ostringstream out;
    out << _place.display << ',' << _place.rect.x << ',' << _place.rect.y << ',' << _place.rect.w << ',' << _place.rect.h;
    if (_place.usableHeight > 0) {
        out << ',' << _place.usableHeight;
    }
    return out.str();
}

std::optional<WindowPlace> ParsePlace(const std::string& _text)
{
    std::istringstream in(_text);
    int values[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        if (!(in >> values[i]) || (i < 4 && in.get() != ',')) {
            return std::nullopt;
        }
    }
    if (in.peek() == ',') {
        in.get();
        if (!(in >> values[5]) || values[5] <= 0) {
            return std::nullopt;
        }
    }
    if (in.peek() != std::char_traits<char>::eof() || values[0] < 0 || values[3] <= 0 || values[4] <= 0) {
        return std::nullopt;
    }
    return WindowPlace{values[0], {values[1], values[2], values[3], values[4]}, values[5]};
}

} // namespace Engine
