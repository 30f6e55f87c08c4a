// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"

namespace Numora::Colors {

// How well one colour reads on another: the contrast ratio of their relative luminances
// (1 to 21; texts want 4.5, indicators and edges 3). Alpha is ignored: blend first.
float ContrastRatio(const Engine::Color& _a, const Engine::Color& _b);

// _color moved toward _toward by the smallest step that makes it read at _ratio on
// _under; _toward itself when no step does.
Engine::Color Strengthened(const Engine::Color& _color, const Engine::Color& _toward, const Engine::Color& _under,
                           float _ratio);

} // namespace Numora::Colors
