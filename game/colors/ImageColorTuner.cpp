// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/ImageColorTuner.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/colors/ThemePalette.h"

namespace Numora::Colors {

void ImageColorTuner::ApplyProfile(const ColorsTheme& _profile)
{
    // The own colour stays for drawing without a palette; the role follows the palette.
    auto& image = Object().RequireComponent<Engine::Image>();
    image.SetColor(_profile.ColorOf(coloredType));
    image.SetColorRole(RoleOf(coloredType));
}

} // namespace Numora::Colors
