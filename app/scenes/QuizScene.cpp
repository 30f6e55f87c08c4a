// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/QuizScene.h"

#include "app/scenes/DevModeScene.h"
#include "game/ui/ModeAreas.h"

namespace Numora::App {

// Leaves the set-up to the shared scene builder, supplying the Quiz name and a callback that
// returns the built area's hooks.
void BuildQuizScene(Engine::Scene& _scene)
{
    BuildDevModeScene(_scene, "Quiz", [](Engine::SceneObject& _screen) {
        return UIControllers::Quiz::QuizAreaBuilder::Build(_screen).hooks;
    });
}

} // namespace Numora::App
