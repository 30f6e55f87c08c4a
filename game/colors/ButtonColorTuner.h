// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/colors/BaseColorTuner.h"

namespace Numora::Colors {

// Gives the button (or toggle) on its object the theme's tints: BUTTON for normal,
// highlighted and selected, FIELD for pressed. Its disabled colour, colour multiplier
// and fade duration are the scene's and stay as they are through every theme switch.
class ButtonColorTuner final : public BaseColorTuner {
public:
    // Throws when the object has no button or the theme lacks BUTTON or FIELD.
    void ApplyProfile(const ColorsTheme& _profile) override;
};

} // namespace Numora::Colors
