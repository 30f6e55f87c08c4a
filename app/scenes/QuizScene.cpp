#include "app/scenes/QuizScene.h"

#include "app/scenes/DevModeScene.h"
#include "engine/ui/Button.h"
#include "game/ui/quiz/QuizAreaBuilder.h"
#include "game/ui/quiz/QuizUIC.h"

namespace Numora::App {

void BuildQuizScene(Engine::Scene& _scene)
{
    DevModeScreen& screen = BuildDevModeScene(_scene, "Quiz");
    UIControllers::Quiz::QuizArea area = UIControllers::Quiz::QuizAreaBuilder::Build(screen.Object());
    auto& controller = area.quizUIC;
    DevMode mode;
    mode.name = "Quiz";
    mode.showEvent = "QZ_Show";
    mode.prepare = [&controller] { controller.PrepareInitGame(); };
    mode.start = [&controller] { controller.StartInitGame(); };
    mode.back = [&controller](bool _isSystem) { controller.BackEvent(_isSystem); };
    mode.isClosing = [&controller] { return controller.IsShowPopup(); };
    screen.SetMode(std::move(mode));
    BindDevModeScreen(screen, "Quiz", area.backButton.OnClick(), controller.GetCloseEvent());
}

} // namespace Numora::App
