// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Scene.h"

namespace Numora {

// The game scene: one screen with the menu and the three mode areas, themed, localized
// and fitted to the safe area, switched by the screen's animator.
struct GameScene {
    static void Build(Engine::Scene& _scene);
};

} // namespace Numora
