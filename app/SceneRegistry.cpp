// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SceneRegistry.h"

#include "app/scenes/GalleryScene.h"
#include "app/scenes/MarathonScene.h"
#include "app/scenes/PracticeScene.h"
#include "app/scenes/QuizScene.h"
#include "app/scenes/TrainingScene.h"
#include "game/ScenesIds.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartupScene.h"

namespace Numora::App {

std::vector<std::string> DevelopmentScenes() { return {"gallery", "quiz", "practice", "marathon", "training"}; }

void RegisterScenes(Engine::SceneManager& _scenes, const AppOptions& /*_options*/)
{
    _scenes.Register(Numora::StartupScene::NAME, Numora::StartupScene::Build);
    _scenes.Register(Numora::ScenesIds::GAME, Numora::GameScene::Build);
    _scenes.Register("gallery", BuildGalleryScene);
    _scenes.Register("quiz", BuildQuizScene);
    _scenes.Register("practice", BuildPracticeScene);
    _scenes.Register("marathon", BuildMarathonScene);
    _scenes.Register("training", BuildTrainingScene);
}

std::string FirstScene(const AppOptions& _options) { return _options.scene.empty() ? Numora::StartupScene::NAME : _options.scene; }

} // namespace Numora::App
