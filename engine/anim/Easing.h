// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {

// The shape of one stretch of an animation curve, from its start key to its end key.
// EaseOut is the house style for UI motion: fast start, gentle landing.
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, EaseOutBack, Step };

// Maps progress through a stretch (0..1, clamped) to progress of the value. Every shape
// gives 0 at 0 and 1 at 1; EaseOutBack overshoots in between, Step holds 0 until 1.
float ApplyEase(Ease _ease, float _progress);

} // namespace Engine
