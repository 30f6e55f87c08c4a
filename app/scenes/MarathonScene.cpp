#include "app/scenes/MarathonScene.h"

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
#include "game/ui/marathon/MarathonAreaBuilder.h"
#include "game/ui/marathon/MarathonUIC.h"
#include "game/ui/taskpanel/Widgets.h"

#include <stdexcept>

namespace Numora::App {

using Colors::ColorThemeType;
using Managers::AnalyticsManager;
using Managers::GameInfo;
using UIElements::TaskPanel::Widgets;

void MarathonSceneDirector::OnStart()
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

void MarathonScreen::Show()
{
    ScreenController::Show();
    ApplyColorProfile();
    StartMarathon();
}

void MarathonScreen::StartMarathon()
{
    Marathon().PrepareGame();
    AnalyticsManager::SendEvent("MRTHN_Show");
    Marathon().StartGame();
}

void MarathonScreen::OnUserBackPressed() { Marathon().BackGame(true); }

void MarathonScreen::OnUIBackPressed() { Marathon().BackGame(false); }

void MarathonScreen::OnEndGameEvent() { StartMarathon(); }

void MarathonScreen::OnFrame()
{
    if (!Engine::Input::KeyDown(Engine::Key::Tab)) {
        return;
    }
    GameInfo::SetTheme(GameInfo::ColorThemeType() == ColorThemeType::DARK ? ColorThemeType::LIGHT
                                                                          : ColorThemeType::DARK);
    ApplyColorProfile();
}

void MarathonScreen::ApplyColorProfile()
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

UIControllers::Marathon::MarathonUIC& MarathonScreen::Marathon() const
{
    if (marathonUIC == nullptr) {
        throw std::logic_error("The marathon screen needs its Marathon area set");
    }
    return *marathonUIC;
}

void MarathonScreensDirector::OnStart()
{
    SceneDirector::OnStart();
    SetCurrentController<MarathonScreen>().Show();
}

void BuildMarathonScene(Engine::Scene& _scene)
{
    Engine::SceneObject& director = _scene.CreateRoot("MarathonSceneDirector");
    director.AddComponent<MarathonSceneDirector>();
    director.CreateChild("FilesManager").AddComponent<Groundwork::Managers::FilesManager>();
    director.CreateChild("Preferences").AddComponent<Groundwork::Managers::Preferences>();
    director.CreateChild("SecurePreferences").AddComponent<Groundwork::Managers::SecurePreferences>();
    director.CreateChild("Localization").AddComponent<Groundwork::Managers::Localization>();
    director.CreateChild("GameInfo").AddComponent<GameInfo>();
    director.CreateChild("AnalyticsManager").AddComponent<AnalyticsManager>();
    director.CreateChild("PlayGamesManager").AddComponent<Managers::PlayGamesManager>();
    director.CreateChild("AdsManager").AddComponent<Managers::AdsManager>();

    Engine::SceneObject& screens = _scene.CreateRoot("MarathonScreensDirector");
    screens.AddComponent<MarathonScreensDirector>();
    Engine::SceneObject& canvas = screens.CreateChild("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();

    Engine::SceneObject& screenObject = Widgets::Fill(canvas, "MarathonScreen");
    auto& screen = screenObject.AddComponent<MarathonScreen>();
    Engine::SceneObject& background = Widgets::Fill(screenObject, "Background");
    Widgets::Shape(background, Colors::ColoredType::BACKGROUND, 0.0f).SetRaycastTarget(false);

    UIControllers::Marathon::MarathonArea area = UIControllers::Marathon::MarathonAreaBuilder::Build(screenObject);
    screen.SetMarathonUIC(&area.marathonUIC);
    area.backButton.OnClick().Bind("MarathonScreen.OnUIBackPressed", [&screen] { screen.OnUIBackPressed(); });
    area.marathonUIC.GetBackEvent().Bind("MarathonScreen.OnEndGameEvent", [&screen] { screen.OnEndGameEvent(); });
}

} // namespace Numora::App
