// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/TrainingScene.h"

#include "app/scenes/DevModeScene.h"
#include "game/ui/ModeAreas.h"

namespace Numora::App {

void BuildTrainingScene(Engine::Scene& _scene)
{
    BuildDevModeScene(_scene, "Training", [](Engine::SceneObject& _screen) {
        return UIControllers::Training::TrainingAreaBuilder::Build(_screen).hooks;
    });
}

} // namespace Numora::App
