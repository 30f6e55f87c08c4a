// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/Palette.h"
#include "game/colors/ColorsTheme.h"

namespace Numora::Colors {

// The palette role a theme role paints: the theme file names its colours after what the
// game's objects are, the engine after what a colour does on screen.
Engine::ColorRole RoleOf(ColoredType _type);

// Writes every colour of _theme into _palette under its role.
void FillPalette(const ColorsTheme& _theme, Engine::Palette& _palette);

} // namespace Numora::Colors
