// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/IColorTuner.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/colors/ThemePalette.h"

namespace Numora::Colors {

void ApplyProfileToTree(Engine::SceneObject& _root, const ColorsTheme& _profile)
{
    // The palette first: graphics with a role read it when they are drawn.
    if (Engine::Runtime::HasCurrent()) {
        FillPalette(_profile, Engine::EnsurePalette());
    }
    for (IColorTuner* tuner : _root.GetComponentsInChildren<IColorTuner>(true)) {
        tuner->ApplyProfile(_profile);
    }
}

} // namespace Numora::Colors
