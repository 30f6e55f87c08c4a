// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/PracticeScene.h"

#include "app/scenes/DevModeScene.h"
#include "game/ui/ModeAreas.h"

namespace Numora::App {

// Supplies the shared scene builder with the Practice name and a callback that fills the screen
// and returns the area's hooks.
void BuildPracticeScene(Engine::Scene& _scene)
{
    BuildDevModeScene(_scene, "Practice", [](Engine::SceneObject& _screen) {
        return UIControllers::Practice::PracticeAreaBuilder::Build(_screen).hooks;
    });
}

} // namespace Numora::App
