#include "app/scenes/PracticeScene.h"

#include "app/scenes/DevModeScene.h"
#include "engine/ui/Button.h"
#include "game/ui/practice/PracticeAreaBuilder.h"
#include "game/ui/practice/PracticeUIC.h"

namespace Numora::App {

void BuildPracticeScene(Engine::Scene& _scene)
{
    DevModeScreen& screen = BuildDevModeScene(_scene, "Practice");
    UIControllers::Practice::PracticeArea area = UIControllers::Practice::PracticeAreaBuilder::Build(screen.Object());
    auto& controller = area.practiceUIC;
    DevMode mode;
    mode.name = "Practice";
    mode.showEvent = "PRCTC_Show";
    mode.prepare = [&controller] { controller.PrepareGame(); };
    mode.start = [&controller] { controller.StartGame(); };
    mode.back = [&controller](bool _isSystem) { controller.BackEvent(_isSystem); };
    screen.SetMode(std::move(mode));
    BindDevModeScreen(screen, "Practice", area.backButton.OnClick(), controller.GetBackEvent());
}

} // namespace Numora::App
