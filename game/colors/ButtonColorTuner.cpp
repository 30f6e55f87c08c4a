// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/ButtonColorTuner.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace Numora::Colors {

void ButtonColorTuner::ApplyProfile(const ColorsTheme& _profile)
{
    auto& button = Object().RequireComponent<Engine::Selectable>();
    Engine::ColorBlock colors = button.Colors();
    const Engine::Color& buttonColor = _profile.ColorOf(Colors::ColoredType::BUTTON);
    colors.normalColor = buttonColor;
    colors.highlightedColor = buttonColor;
    colors.selectedColor = buttonColor;
    colors.pressedColor = _profile.ColorOf(Colors::ColoredType::FIELD);
    button.SetColors(colors);
}

} // namespace Numora::Colors
