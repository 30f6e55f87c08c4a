// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/ImageColorTuner.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Numora::Colors {

void ImageColorTuner::ApplyProfile(const ColorsTheme& _profile)
{
    Object().RequireComponent<Engine::Image>().SetColor(_profile.ColorOf(coloredType));
}

} // namespace Numora::Colors
