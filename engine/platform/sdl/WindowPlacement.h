// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/render/DamageTracker.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Where the window sits on the desktop: a display and a rectangle in desktop
// coordinates (the window's inside, without the window manager's frame).
struct WindowPlace {
    int display = 0;
    PixelRect rect;
    // The usable height of its display when it was remembered (0: not known, a place kept
    // before it was): a window the player sized on one display is scaled for another.
    int usableHeight = 0;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The smallest window the game's texts stay readable in (portrait, 9:16).
constexpr int MIN_WINDOW_WIDTH = 270;
constexpr int MIN_WINDOW_HEIGHT = 480;

// The first window on a display with that usable area (without panels and docks): 9:16,
// at most 90 % of the usable height (and no wider than the area), centred in it.
PixelRect FirstWindowRect(const PixelRect& _usable);

// A remembered place fitted to the displays present (their usable areas, by index): a
// gone display gives way to the first one. On a display of the usable height it was
// remembered on, the size is the player's own; on another (or not known), it keeps its
// share of the usable height but never opens smaller than FirstWindowRect would, and is
// centred. Then the size shrinks to fit the area (never below the minimum size unless the
// area itself is smaller) and the window moves inside it. Nothing when there is no
// display at all.
std::optional<WindowPlace> FitPlace(const WindowPlace& _remembered, const std::vector<PixelRect>& _usableAreas);

// "display,x,y,w,h,usableHeight", as the preference store keeps it ("display,x,y,w,h"
// without a known usable height, as older saves have it); nothing for any other text.
std::string FormatPlace(const WindowPlace& _place);
std::optional<WindowPlace> ParsePlace(const std::string& _text);

} // namespace Engine
