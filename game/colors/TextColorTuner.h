// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/colors/BaseColorTuner.h"

namespace Numora::Colors {

// Colours the text on its object with the theme's TEXT colour.
class TextColorTuner final : public BaseColorTuner {
public:
    // Throws when the object has no text or the theme lacks TEXT.
    void ApplyProfile(const ColorsTheme& _profile) override;
};

} // namespace Numora::Colors
