// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/TextColorTuner.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Numora::Colors {

void TextColorTuner::ApplyProfile(const ColorsTheme& _profile)
{
    Object().RequireComponent<Engine::Text>().SetColor(_profile.ColorOf(Colors::ColoredType::TEXT));
}

} // namespace Numora::Colors
