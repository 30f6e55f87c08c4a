// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The player's choice of less motion: "auto" follows the desktop's own setting where the
// front end can read one, "on" and "off" decide outright.
enum class ReducedMotion { AUTO, ON, OFF };

// Kept in the preference store under this name, as "auto", "on" or "off".
inline constexpr const char* REDUCED_MOTION_KEY = "reduced_motion";
std::optional<ReducedMotion> ParseReducedMotion(std::string_view _text);
std::string ToString(ReducedMotion _choice);

// A runtime service: whether motion is reduced now (the choice resolved against the
// desktop). While it is, every animator cuts: a clip that does not loop shows its last
// pose at once and transitions do not blend, so popups, panels and the menu's carousel
// appear and go without fading or moving; their timing (when a hidden popup switches
// off, when the carousel turns) stays as it was. Without the service motion is full.
struct MotionSettings {
    static constexpr const char* SERVICE_NAME = "motion settings";
    ReducedMotion choice = ReducedMotion::AUTO;
    // What the desktop asks for, where the front end could read it.
    bool desktopReduces = false;

    bool IsReduced() const { return choice == ReducedMotion::ON || (choice == ReducedMotion::AUTO && desktopReduces); }

    // Whether the running engine's settings reduce motion (false without an engine).
    static bool IsReducedNow();
};

} // namespace Engine
