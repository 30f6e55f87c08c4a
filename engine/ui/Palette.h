// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace Engine {

// What a drawn thing is on screen, so that its colour comes from the theme shown when the
// frame is drawn instead of whatever was pushed into it last. OWN keeps the graphic's own
// colour (a picture's white, an overlay's fixed shade).
enum class ColorRole : std::uint8_t {
    OWN,
    PAGE,   // the screen behind everything
    SHADE,  // the dimming behind a dialog
    CARD,   // buttons, cards, rows
    FIELD,  // inputs, pressed buttons, finished marks
    ACCENT, // the one highlighted thing (the current task, the chosen tier)
    TEXT,   // ordinary text and outlines
    ALERT,  // text that warns (the last seconds, a minus)
    BAD,    // a wrong answer
    GOOD,   // a right answer
    INFO,   // a neutral highlight (the right answer shown after a miss)
};

inline constexpr std::size_t COLOR_ROLE_COUNT = 11;

// One colour per role: the theme the game is showing. A runtime keeps one as a service;
// graphics with a role read it each time they are drawn.
class Palette {
public:
    static constexpr const char* SERVICE_NAME = "colour palette";

    void Set(ColorRole _role, const Color& _color)
    {
        colors[Index(_role)] = _color;
        known.set(Index(_role));
    }
    bool Has(ColorRole _role) const { return _role != ColorRole::OWN && known.test(Index(_role)); }
    // The role's colour, or _fallback when the palette has none for it (or for OWN).
    const Color& Of(ColorRole _role, const Color& _fallback) const { return Has(_role) ? colors[Index(_role)] : _fallback; }

private:
    static std::size_t Index(ColorRole _role) { return static_cast<std::size_t>(_role); }

    std::array<Color, COLOR_ROLE_COUNT> colors{};
    std::bitset<COLOR_ROLE_COUNT> known;
};

// The running runtime's palette, or null (a test without one, a tool that draws nothing).
const Palette* CurrentPalette();
// The running runtime's palette, attached on first use.
Palette& EnsurePalette();

} // namespace Engine
