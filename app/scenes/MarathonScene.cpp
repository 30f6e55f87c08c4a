#include "app/scenes/MarathonScene.h"

#include "app/scenes/DevModeScene.h"
#include "engine/ui/Button.h"
#include "game/ui/marathon/MarathonAreaBuilder.h"
#include "game/ui/marathon/MarathonUIC.h"

namespace Numora::App {

void BuildMarathonScene(Engine::Scene& _scene)
{
    DevModeScreen& screen = BuildDevModeScene(_scene, "Marathon");
    UIControllers::Marathon::MarathonArea area = UIControllers::Marathon::MarathonAreaBuilder::Build(screen.Object());
    auto& controller = area.marathonUIC;
    DevMode mode;
    mode.name = "Marathon";
    mode.showEvent = "MRTHN_Show";
    mode.prepare = [&controller] { controller.PrepareGame(); };
    mode.start = [&controller] { controller.StartGame(); };
    mode.back = [&controller](bool _isSystem) { controller.BackGame(_isSystem); };
    screen.SetMode(std::move(mode));
    BindDevModeScreen(screen, "Marathon", area.backButton.OnClick(), controller.GetBackEvent());
}

} // namespace Numora::App
