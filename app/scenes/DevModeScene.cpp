// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/DevModeScene.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/Localization.h"
#include "framework/stores/FilesManager.h"
#include "framework/stores/Preferences.h"
#include "framework/stores/SecurePreferences.h"
#include "game/ResLocaleKeys.h"
#include "game/colors/IColorTuner.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/screens/NumoraDirector.h"
#include "game/ui/Widgets.h"

#include <stdexcept>

namespace Numora::App {

using Colors::ColorThemeType;
using Managers::AnalyticsManager;
using Managers::GameInfo;
using UIElements::Widgets;

void DevSceneDirector::OnStart()
{
    AppDirector::OnStart();
    Groundwork::Managers::FilesManager::Instance().CheckCreateRootDirectory();
    NumoraDirector::StartManagers();
}

const ModeHooks& DevModeScreen::Mode() const
{
    if (!mode) {
        throw std::logic_error("The development screen needs its mode set");
    }
    return *mode;
}

void DevModeScreen::Show()
{
    ScreenController::Show();
    ApplyColorProfile();
    StartGame();
}

void DevModeScreen::StartGame()
{
    Mode().prepare();
    AnalyticsManager::SendEvent(Mode().showEvent);
    Mode().start();
}

void DevModeScreen::OnUserBackPressed()
{
    if (!isClosingGame) {
        Mode().back(true);
    }
}

void DevModeScreen::OnUIBackPressed()
{
    if (!isClosingGame) {
        Mode().back(false);
    }
}

void DevModeScreen::OnEndGameEvent()
{
    // Stands in for the game screen's transition: a back press while the last game's
    // popup still hides would end the new game at once.
    isClosingGame = true;
    StartGame();
}

void DevModeScreen::OnFrame()
{
    if (isClosingGame && !Mode().isClosing()) {
        isClosingGame = false;
    }
    if (!Engine::Input::KeyDown(Engine::Key::Tab)) {
        return;
    }
    // Here Tab is the theme switch, not a focus move.
    Engine::Runtime::Current().GetInput().ConsumeKey(Engine::Key::Tab);
    GameInfo::SetTheme(Colors::Toggled(GameInfo::ColorThemeType()));
    ApplyColorProfile();
}

void DevModeScreen::ApplyColorProfile()
{
    if (!colorsMeta) {
        colorsMeta = Colors::ColorsMeta::Load();
    }
    const Colors::ColorsTheme* theme = (*colorsMeta)[GameInfo::ColorThemeType()];
    if (theme == nullptr) {
        throw std::logic_error("The colour themes lack the stored theme");
    }
    Colors::ApplyProfileToTree(Object(), *theme);
}

void DevModeScreensDirector::OnStart()
{
    SceneDirector::OnStart();
    SetCurrentController<DevModeScreen>().Show();
}

DevModeScreen& BuildDevModeScene(Engine::Scene& _scene, const std::string& _name)
{
    Engine::SceneObject& director = _scene.CreateRoot(_name + "SceneDirector");
    director.AddComponent<DevSceneDirector>();
    director.CreateChild("FilesManager").AddComponent<Groundwork::Managers::FilesManager>();
    director.CreateChild("Preferences").AddComponent<Groundwork::Managers::Preferences>();
    director.CreateChild("SecurePreferences").AddComponent<Groundwork::Managers::SecurePreferences>();
    director.CreateChild("Localization").AddComponent<Groundwork::Managers::Localization>();
    director.CreateChild("GameInfo").AddComponent<GameInfo>();
    director.CreateChild("AnalyticsManager").AddComponent<AnalyticsManager>();
    director.CreateChild("PlayGamesManager").AddComponent<Managers::PlayGamesManager>();
    director.CreateChild("AdsManager").AddComponent<Managers::AdsManager>();

    Engine::SceneObject& screens = _scene.CreateRoot(_name + "ScreensDirector");
    screens.AddComponent<DevModeScreensDirector>();
    Engine::SceneObject& canvas = screens.CreateChild("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();

    Engine::SceneObject& screenObject = Widgets::Fill(canvas, _name + "Screen");
    auto& screen = screenObject.AddComponent<DevModeScreen>();
    Engine::SceneObject& background = Widgets::Fill(screenObject, "Background");
    Widgets::Shape(background, Colors::ColoredType::BACKGROUND, 0.0f).SetRaycastTarget(false);
    return screen;
}

void BindDevModeScreen(DevModeScreen& _screen, const std::string& _name, Engine::Event<>& _backButtonClick,
                       Engine::Event<>& _endEvent)
{
    _backButtonClick.Bind(_name + "Screen.OnUIBackPressed", [&_screen] { _screen.OnUIBackPressed(); });
    _endEvent.Bind(_name + "Screen.OnEndGameEvent", [&_screen] { _screen.OnEndGameEvent(); });
}

void BuildDevModeScene(Engine::Scene& _scene, const std::string& _name,
                       const std::function<ModeHooks(Engine::SceneObject& _screen)>& _buildArea)
{
    DevModeScreen& screen = BuildDevModeScene(_scene, _name);
    ModeHooks hooks = _buildArea(screen.Object());
    if (hooks.backButton == nullptr || hooks.endEvent == nullptr) {
        throw std::logic_error("The " + _name + " area gave no back button or end event");
    }
    Engine::Event<>& backClick = hooks.backButton->OnClick();
    Engine::Event<>& endEvent = *hooks.endEvent;
    screen.SetMode(std::move(hooks));
    BindDevModeScreen(screen, _name, backClick, endEvent);
}

} // namespace Numora::App
