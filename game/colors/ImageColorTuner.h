// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/colors/BaseColorTuner.h"

namespace Numora::Colors {

// Colours the image on its object with the theme's colour of one role.
class ImageColorTuner final : public BaseColorTuner {
public:
    ImageColorTuner() = default;
    explicit ImageColorTuner(Colors::ColoredType _coloredType) : coloredType(_coloredType) {}

    Colors::ColoredType ColoredType() const { return coloredType; }
    void SetColoredType(Colors::ColoredType _coloredType) { coloredType = _coloredType; }

    // Throws when the object has no image or the theme lacks the role.
    void ApplyProfile(const ColorsTheme& _profile) override;

private:
    Colors::ColoredType coloredType = Colors::ColoredType::BACKGROUND;
};

} // namespace Numora::Colors
