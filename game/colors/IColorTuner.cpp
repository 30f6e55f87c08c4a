// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/IColorTuner.h"

#include "engine/core/SceneObject.h"

namespace Numora::Colors {

void ApplyProfileToTree(Engine::SceneObject& _root, const ColorsTheme& _profile)
{
    for (IColorTuner* tuner : _root.GetComponentsInChildren<IColorTuner>(true)) {
        tuner->ApplyProfile(_profile);
    }
}

} // namespace Numora::Colors
