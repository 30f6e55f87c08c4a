#include "app/scenes/PracticeScene.h"

#include "engine/core/Input.h"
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
#include "game/ui/practice/PracticeAreaBuilder.h"
#include "game/ui/practice/PracticeUIC.h"
#include "game/ui/taskpanel/Widgets.h"

#include <stdexcept>

namespace Numora::App {

using Colors::ColorThemeType;
using Managers::AnalyticsManager;
using Managers::GameInfo;
using UIElements::TaskPanel::Widgets;

void PracticeSceneDirector::OnStart()
{
    AppDirector::OnStart();
    Groundwork::Managers::FilesManager::Instance()->CheckCreateRootDirectory();
    Groundwork::Managers::Localization::Instance()->LoadDeviceLanguage(
        {{Engine::SystemLanguage::Russian, ResLocaleKeys::LOCALE_RU},
         {Engine::SystemLanguage::English, ResLocaleKeys::LOCALE_EN}},
        ResLocaleKeys::LOCALE_EN);
    GameInfo::Instance()->LoadInfo();
    AnalyticsManager::Instance()->SetupAnalytics();
    Managers::PlayGamesManager::Instance()->PreparePlatform();
}

void PracticeScreen::Show()
{
    ScreenController::Show();
    ApplyColorProfile();
    StartPractice();
}

void PracticeScreen::StartPractice()
{
    Practice().PrepareGame();
    AnalyticsManager::SendEvent("PRCTC_Show");
    Practice().StartGame();
}

void PracticeScreen::OnUserBackPressed() { Practice().BackEvent(true); }

void PracticeScreen::OnUIBackPressed() { Practice().BackEvent(false); }

void PracticeScreen::OnEndGameEvent() { StartPractice(); }

void PracticeScreen::OnFrame()
{
    if (!Engine::Input::KeyDown(Engine::Key::Tab)) {
        return;
    }
    GameInfo::SetTheme(GameInfo::ColorThemeType() == ColorThemeType::DARK ? ColorThemeType::LIGHT
                                                                          : ColorThemeType::DARK);
    ApplyColorProfile();
}

void PracticeScreen::ApplyColorProfile()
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

UIControllers::Practice::PracticeUIC& PracticeScreen::Practice() const
{
    if (practiceUIC == nullptr) {
        throw std::logic_error("The practice screen needs its Practice area set");
    }
    return *practiceUIC;
}

void PracticeScreensDirector::OnStart()
{
    SceneDirector::OnStart();
    SetCurrentController<PracticeScreen>().Show();
}

void BuildPracticeScene(Engine::Scene& _scene)
{
    Engine::SceneObject& director = _scene.CreateRoot("PracticeSceneDirector");
    director.AddComponent<PracticeSceneDirector>();
    director.CreateChild("FilesManager").AddComponent<Groundwork::Managers::FilesManager>();
    director.CreateChild("Preferences").AddComponent<Groundwork::Managers::Preferences>();
    director.CreateChild("SecurePreferences").AddComponent<Groundwork::Managers::SecurePreferences>();
    director.CreateChild("Localization").AddComponent<Groundwork::Managers::Localization>();
    director.CreateChild("GameInfo").AddComponent<GameInfo>();
    director.CreateChild("AnalyticsManager").AddComponent<AnalyticsManager>();
    director.CreateChild("PlayGamesManager").AddComponent<Managers::PlayGamesManager>();
    director.CreateChild("AdsManager").AddComponent<Managers::AdsManager>();

    Engine::SceneObject& screens = _scene.CreateRoot("PracticeScreensDirector");
    screens.AddComponent<PracticeScreensDirector>();
    Engine::SceneObject& canvas = screens.CreateChild("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();

    Engine::SceneObject& screenObject = Widgets::Fill(canvas, "PracticeScreen");
    auto& screen = screenObject.AddComponent<PracticeScreen>();
    Engine::SceneObject& background = Widgets::Fill(screenObject, "Background");
    Widgets::Shape(background, Colors::ColoredType::BACKGROUND, 0.0f).SetRaycastTarget(false);

    UIControllers::Practice::PracticeArea area = UIControllers::Practice::PracticeAreaBuilder::Build(screenObject);
    screen.SetPracticeUIC(&area.practiceUIC);
    area.backButton.OnClick().Bind("PracticeScreen.OnUIBackPressed", [&screen] { screen.OnUIBackPressed(); });
    area.practiceUIC.GetBackEvent().Bind("PracticeScreen.OnEndGameEvent", [&screen] { screen.OnEndGameEvent(); });
}

} // namespace Numora::App
