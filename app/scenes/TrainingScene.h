// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Scene.h"

namespace Numora::App {

// The development scene "training": a Training session started at once, playable in the window
// and through the driver without going through the menu.
void BuildTrainingScene(Engine::Scene& _scene);

} // namespace Numora::App
