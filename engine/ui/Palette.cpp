// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Palette.h"

#include "engine/core/Runtime.h"

namespace Engine {

const Palette* CurrentPalette() { return FindService<Palette>(); }

Palette& EnsurePalette()
{
    if (Palette* palette = FindService<Palette>()) {
        return *palette;
    }
    return Runtime::Current().Services().Attach<Palette>();
}

} // namespace Engine
