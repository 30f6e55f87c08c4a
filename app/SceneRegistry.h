// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/AppOptions.h"
#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace Numora::App {

// Every scene the executable can load, registered by name with its builder.
void RegisterScenes(Engine::SceneManager& _scenes, const AppOptions& _options);
// The scene the engine loads first: the start-up scene, or a development scene.
std::string FirstScene(const AppOptions& _options);
// Names accepted by --scene.
std::vector<std::string> DevelopmentScenes();

} // namespace Numora::App
