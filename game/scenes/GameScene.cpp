// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/GameScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/components/CanvasSafeZone.h"
#include "framework/components/RectSafeZone.h"
#include "game/colors/ColorsMeta.h"
#include "game/screens/GameController.h"
#include "game/screens/GameDirector.h"
#include "game/screens/ScreenStateRouter.h"
#include "game/ui/mainmenu/MainMenuBuilder.h"
#include "game/ui/mainmenu/MainMenuUIC.h"
#include "game/ui/ModeAreas.h"
#include "game/ui/marathon/MarathonUIC.h"
#include "game/ui/practice/PracticeUIC.h"
#include "game/ui/quiz/QuizUIC.h"
#include "game/ui/side/SideBuilder.h"
#include "game/ui/training/TrainingUIC.h"
#include "game/ui/Widgets.h"

#include <array>
#include <memory>
#include <string>

namespace Numora {

using Engine::AnimatedProperty;
using Engine::SceneObject;
using Screens::GameController;
using Screens::GameScreenState;
using UIElements::Widgets;

namespace {

// The screen's move between menu and game: the leaving area fades out while the coming
// one fades in, and only then is the new state entered.
constexpr float TRANSITION = 0.3f;
constexpr const char* MENU_PATH = "SafeZone/mainMenuUIC";
constexpr std::array<const char*, 4> MODE_PATHS = {"SafeZone/quizUIC", "SafeZone/practiceUIC",
                                                   "SafeZone/marathonUIC", "SafeZone/trainingUIC"};

Engine::AnimationClip Resting(const char* _name, float _menuAlpha)
{
    Engine::AnimationClip clip(_name);
    clip.Set(MENU_PATH, AnimatedProperty::Alpha, Engine::AnimationValue{_menuAlpha});
    for (const char* path : MODE_PATHS) {
        clip.Set(path, AnimatedProperty::Alpha, Engine::AnimationValue{1.0f - _menuAlpha});
    }
    return clip;
}

Engine::AnimationClip Moving(const char* _name, float _menuFrom)
{
    Engine::AnimationClip clip(_name);
    clip.Tween(MENU_PATH, AnimatedProperty::Alpha, _menuFrom, 1.0f - _menuFrom, TRANSITION);
    for (const char* path : MODE_PATHS) {
        clip.Tween(path, AnimatedProperty::Alpha, 1.0f - _menuFrom, _menuFrom, TRANSITION);
    }
    return clip;
}

Engine::AnimatorController ScreenController()
{
    Engine::AnimatorController controller;
    controller.AddInt("State", static_cast<int>(GameScreenState::MENU));
    controller.AddState("Menu", Resting("Menu", 1.0f)).AddBehaviour<Screens::ScreenStateRouter>(GameScreenState::MENU);
    controller.AddState("MenuToGame", Moving("MenuToGame", 1.0f));
    controller.AddState("Game", Resting("Game", 0.0f)).AddBehaviour<Screens::ScreenStateRouter>(GameScreenState::GAME);
    controller.AddState("GameToMenu", Moving("GameToMenu", 0.0f));
    controller.SetDefaultState("Menu");
    controller.AddTransition("Menu", "MenuToGame").Equals("State", static_cast<int>(GameScreenState::GAME));
    controller.AddTransition("MenuToGame", "Game").ExitTime(1.0f);
    controller.AddTransition("Game", "GameToMenu").Equals("State", static_cast<int>(GameScreenState::MENU));
    controller.AddTransition("GameToMenu", "Menu").ExitTime(1.0f);
    controller.Validate();
    return controller;
}

// Areas fade through a canvas group on their own object.
void EnsureGroup(SceneObject& _area)
{
    if (_area.GetComponent<Engine::CanvasGroup>() == nullptr) {
        _area.AddComponent<Engine::CanvasGroup>();
    }
}

} // namespace

void GameScene::Build(Engine::Scene& _scene)
{
    SceneObject& canvasObject = _scene.CreateRoot("Canvas");
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>();
    auto& canvasSafe = canvasObject.AddComponent<Groundwork::Components::CanvasSafeZone>();
    canvasObject.AddComponent<Directors::GameDirector>();

    SceneObject& screen = Widgets::Fill(canvasObject, "GameController");
    auto& controller = screen.AddComponent<GameController>();
    // The background fills the whole screen, cut-out included; the areas stay in the safe zone.
    Widgets::Shape(Widgets::Fill(screen, "Background"), Colors::ColoredType::BACKGROUND, 0.0f).SetRaycastTarget(false);
    SceneObject& safeZone = Widgets::Fill(screen, "SafeZone");
    safeZone.AddComponent<Groundwork::Components::RectSafeZone>();

    auto& mainMenuUIC = UIControllers::MainMenu::MainMenuBuilder::Build(safeZone);
    auto quiz = UIControllers::Quiz::QuizAreaBuilder::Build(safeZone);
    auto practice = UIControllers::Practice::PracticeAreaBuilder::Build(safeZone);
    auto marathon = UIControllers::Marathon::MarathonAreaBuilder::Build(safeZone);
    auto training = UIControllers::Training::TrainingAreaBuilder::Build(safeZone);
    for (SceneObject* area : {&mainMenuUIC.Object(), &quiz.object, &practice.object, &marathon.object, &training.object}) {
        EnsureGroup(*area);
    }

    mainMenuUIC.GetRouteEvent().Bind("GameController.OnMenuRouteEvent",
                                     [&controller](Data::GameMode _mode) { controller.OnMenuRouteEvent(_mode); });
    mainMenuUIC.ColorsChangeEvent().Bind("GameController.OnRequestNewColors",
                                         [&controller] { controller.OnRequestNewColors(); });
    for (ModeHooks* mode : {&quiz.hooks, &practice.hooks, &marathon.hooks, &training.hooks}) {
        mode->endEvent->Bind("GameController.OnEndGameEvent", [&controller] { controller.OnEndGameEvent(); });
        mode->backButton->OnClick().Bind("GameController.OnUIBackPressed", [&controller] { controller.OnUIBackPressed(); });
    }

    auto& screenAnimator = screen.AddComponent<Engine::Animator>(ScreenController());
    controller.SetColorsMeta(Colors::ColorsMeta::Load());
    controller.SetParts({.canvasSafe = &canvasSafe,
                         .screenAnimator = &screenAnimator,
                         .mainMenuUIC = &mainMenuUIC});
    for (ModeHooks* mode : {&quiz.hooks, &practice.hooks, &marathon.hooks, &training.hooks}) {
        controller.AddMode(std::move(*mode));
    }
    // Beside the column on a wide screen; nothing is built there until the screen is wide.
    UIElements::Side::SideBuilder::Build(_scene, safeZone, controller.Themes());
}

} // namespace Numora
