// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/TextColorTuner.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/colors/ThemePalette.h"

namespace Numora::Colors {

void TextColorTuner::ApplyProfile(const ColorsTheme& _profile)
{
    auto& text = Object().RequireComponent<Engine::Text>();
    text.SetColor(_profile.ColorOf(Colors::ColoredType::TEXT));
    text.SetColorRole(RoleOf(Colors::ColoredType::TEXT));
}

} // namespace Numora::Colors
