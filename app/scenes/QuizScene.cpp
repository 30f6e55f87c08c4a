#include "app/scenes/QuizScene.h"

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
#include "game/colors/ColorsMeta.h"
#include "game/colors/IColorTuner.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/ui/quiz/QuizAreaBuilder.h"
#include "game/ui/quiz/QuizUIC.h"
#include "game/ui/taskpanel/Widgets.h"

#include <stdexcept>

namespace Numora::App {

using Colors::ColorThemeType;
using Managers::AnalyticsManager;
using Managers::GameInfo;

void QuizSceneDirector::OnStart()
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

void QuizScreen::Show()
{
    ScreenController::Show();
    ApplyColorProfile();
    StartQuiz();
}

void QuizScreen::StartQuiz()
{
    Quiz().PrepareInitGame();
    AnalyticsManager::SendEvent("QZ_Show");
    Quiz().StartInitGame();
}

void QuizScreen::OnUserBackPressed()
{
    if (!isInTransition) {
        Quiz().BackEvent(true);
    }
}

void QuizScreen::OnUIBackPressed()
{
    if (!isInTransition) {
        Quiz().BackEvent(false);
    }
}

void QuizScreen::OnEndGameEvent()
{
    isInTransition = true;
    StartQuiz();
}

void QuizScreen::OnFrame()
{
    if (isInTransition && !Quiz().IsShowPopup()) {
        isInTransition = false;
    }
    if (!Engine::Input::KeyDown(Engine::Key::Tab)) {
        return;
    }
    GameInfo::SetTheme(GameInfo::ColorThemeType() == ColorThemeType::DARK ? ColorThemeType::LIGHT
                                                                          : ColorThemeType::DARK);
    ApplyColorProfile();
}

void QuizScreen::ApplyColorProfile()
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

UIControllers::Quiz::QuizUIC& QuizScreen::Quiz() const
{
    if (quizUIC == nullptr) {
        throw std::logic_error("The quiz screen needs its Quiz area set");
    }
    return *quizUIC;
}

void QuizScreensDirector::OnStart()
{
    SceneDirector::OnStart();
    SetCurrentController<QuizScreen>().Show();
}

void BuildQuizScene(Engine::Scene& _scene)
{
    Engine::SceneObject& director = _scene.CreateRoot("QuizSceneDirector");
    director.AddComponent<QuizSceneDirector>();
    director.CreateChild("FilesManager").AddComponent<Groundwork::Managers::FilesManager>();
    director.CreateChild("Preferences").AddComponent<Groundwork::Managers::Preferences>();
    director.CreateChild("SecurePreferences").AddComponent<Groundwork::Managers::SecurePreferences>();
    director.CreateChild("Localization").AddComponent<Groundwork::Managers::Localization>();
    director.CreateChild("GameInfo").AddComponent<GameInfo>();
    director.CreateChild("AnalyticsManager").AddComponent<AnalyticsManager>();
    director.CreateChild("PlayGamesManager").AddComponent<Managers::PlayGamesManager>();
    director.CreateChild("AdsManager").AddComponent<Managers::AdsManager>();

    Engine::SceneObject& screens = _scene.CreateRoot("QuizScreensDirector");
    screens.AddComponent<QuizScreensDirector>();
    Engine::SceneObject& canvas = screens.CreateChild("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();

    Engine::SceneObject& screenObject = UIElements::TaskPanel::Widgets::Fill(canvas, "QuizScreen");
    auto& screen = screenObject.AddComponent<QuizScreen>();
    Engine::SceneObject& background = UIElements::TaskPanel::Widgets::Fill(screenObject, "Background");
    UIElements::TaskPanel::Widgets::Shape(background, Colors::ColoredType::BACKGROUND, 0.0f).SetRaycastTarget(false);

    UIControllers::Quiz::QuizArea area = UIControllers::Quiz::QuizAreaBuilder::Build(screenObject);
    screen.SetQuizUIC(&area.quizUIC);
    area.backButton.OnClick().Bind("QuizScreen.OnUIBackPressed", [&screen] { screen.OnUIBackPressed(); });
    area.quizUIC.GetCloseEvent().Bind("QuizScreen.OnEndGameEvent", [&screen] { screen.OnEndGameEvent(); });
}

} // namespace Numora::App
