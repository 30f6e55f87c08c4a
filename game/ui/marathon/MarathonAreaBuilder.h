// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/ui/ModeAreaBuilder.h"

namespace Numora::UIControllers::Marathon {

class MarathonUIC;

using MarathonArea = UIElements::ModeArea<MarathonUIC>;

// The Marathon area ("marathonUIC", see ModeAreaBuilder) with the task counter at the top
// right and the result popup over everything.
class MarathonAreaBuilder {
public:
    static MarathonArea Build(Engine::SceneObject& _parent);
};

} // namespace Numora::UIControllers::Marathon
