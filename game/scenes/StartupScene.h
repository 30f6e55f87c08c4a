// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Scene.h"

namespace Numora {

// The first scene: the application director with every shared manager below it, one
// object each, named after the manager.
struct StartupScene {
    static constexpr const char* NAME = "Startup";
    static void Build(Engine::Scene& _scene);
};

} // namespace Numora
