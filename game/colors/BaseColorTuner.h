// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "game/colors/IColorTuner.h"

namespace Numora::Colors {

// A component that colours a widget on its own object from the theme. Tuners keep no
// colours of their own: the widget holds what the last theme gave it.
class BaseColorTuner : public Engine::Component, public IColorTuner {
public:
    void ApplyProfile(const ColorsTheme& _profile) override = 0;
};

} // namespace Numora::Colors
