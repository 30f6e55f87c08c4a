// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/colors/ColorsTheme.h"

namespace Engine {
class SceneObject;
}

namespace Numora::Colors {

// The role of everything that takes its colours from the colour theme: the tuners below
// and the screen elements that keep theme colours for later drawing.
class IColorTuner {
public:
    virtual void ApplyProfile(const ColorsTheme& _profile) = 0;

protected:
    ~IColorTuner() = default;
};

// Makes _profile the running runtime's palette (when there is a runtime), then hands it to
// every IColorTuner component on _root and below it, inactive ones included, in hierarchy
// order; an element switched on later already has the colours.
void ApplyProfileToTree(Engine::SceneObject& _root, const ColorsTheme& _profile);

} // namespace Numora::Colors
