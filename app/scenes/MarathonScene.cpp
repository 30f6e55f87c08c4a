// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/MarathonScene.h"

#include "app/scenes/DevModeScene.h"
#include "game/ui/ModeAreas.h"

namespace Numora::App {

// Passes the shared scene builder a name and a callback that builds the Marathon area and returns
// only its hooks.
void BuildMarathonScene(Engine::Scene& _scene)
{
    BuildDevModeScene(_scene, "Marathon", [](Engine::SceneObject& _screen) {
        return UIControllers::Marathon::MarathonAreaBuilder::Build(_screen).hooks;
    });
}

} // namespace Numora::App
