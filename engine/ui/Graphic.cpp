// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Graphic.h"

namespace Engine {

const Color& Graphic::GetColor() const
{
    if (role == ColorRole::OWN) {
        return color;
    }
    const Palette* palette = CurrentPalette();
    return palette != nullptr ? palette->Of(role, color) : color;
}

} // namespace Engine
