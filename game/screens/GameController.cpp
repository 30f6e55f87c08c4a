#include "game/screens/GameController.h"

#include "engine/core/Application.h"
#include "framework/components/CanvasSafeZone.h"
#include "game/colors/IColorTuner.h"
#include "game/data/UserSocialAnswer.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/screens/ScreenStateRouter.h"
#include "game/ui/mainmenu/MainMenuUIC.h"
#include "game/ui/marathon/MarathonUIC.h"
#include "game/ui/practice/PracticeUIC.h"
#include "game/ui/quiz/QuizUIC.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Numora::Screens {

using Managers::AnalyticsManager;
using Managers::GameInfo;

void GameController::SetParts(const Parts& _parts)
{
    canvasSafe.Set(_parts.canvasSafe);
    screenAnimator.Set(_parts.screenAnimator);
    mainMenuUIC.Set(_parts.mainMenuUIC);
    quizUIC.Set(_parts.quizUIC);
    practiceUIC.Set(_parts.practiceUIC);
    marathonUIC.Set(_parts.marathonUIC);
}

const Colors::ColorsMeta& GameController::Themes() const
{
    if (!colorsMeta) {
        throw std::logic_error("GameController on '" + Object().Path() + "' needs its colour themes set in the scene");
    }
    return *colorsMeta;
}

void GameController::Show()
{
    ScreenController::Show();
    if (!Managers::PlayGamesManager::Instance()->IsAuthenticated() &&
        GameInfo::SocialAnswer() == Data::UserSocialAnswer::YES) {
        Managers::PlayGamesManager::Instance()->LogIn();
    }
    for (ScreenStateRouter* router : screenAnimator->GetBehaviours<ScreenStateRouter>()) {
        router->SetListener([this](GameScreenState _state) { OnAnimatorStateEnter(_state); });
    }
    ApplyColorProfile(GameInfo::ColorThemeType());
    mainMenuUIC->SetActive(true);
    quizUIC->SetActive(false);
    mainMenuUIC->SetTakesInput(true);
    isInTransition = false;
}

void GameController::OnCreate()
{
    ScreenController::OnCreate();
    // The scene is drawn once before its director starts and shows the screen: themed and
    // captioned already, that first frame is in the player's theme and language, and the
    // buttons, whose tints snap to their colours when they are enabled right after this,
    // have nothing to fade from. Show() does both again.
    ApplyColorProfile(GameInfo::ColorThemeType());
    RefreshStaticLocalization();
}

void GameController::ApplyColorProfile(Colors::ColorThemeType _type)
{
    const Colors::ColorsTheme* profile = Themes()[_type];
    if (profile == nullptr) {
        throw std::logic_error(std::string("The colour themes have no ") + Colors::ToString(_type) + " theme");
    }
    Colors::ApplyProfileToTree(Object(), *profile);
}

std::array<UIController*, 4> GameController::Areas() const
{
    return {&mainMenuUIC.Get(), &quizUIC.Get(), &practiceUIC.Get(), &marathonUIC.Get()};
}

UIController& GameController::ModeArea() const
{
    switch (gameMode) {
    case Data::GameMode::QUIZ: return *quizUIC;
    case Data::GameMode::PRACTICE: return *practiceUIC;
    case Data::GameMode::MARATHON: return *marathonUIC;
    }
    throw std::logic_error("GameController has no area for mode " + std::to_string(static_cast<int>(gameMode)));
}

void GameController::TransitionTo(GameScreenState _state)
{
    isInTransition = true;
    // While the screen moves, neither the area that leaves nor the one that comes takes
    // a tap: a mode chosen, an answer scored or a popup opened now would act on a screen
    // the player is leaving or cannot use yet.
    for (UIController* area : Areas()) {
        area->SetTakesInput(false);
    }
    screenAnimator->SetInteger(INT_STATE, static_cast<int>(_state));
}

void GameController::OnAnimatorStateEnter(GameScreenState _screenState)
{
    screenState = _screenState;
    isInTransition = false;
    CheckShowAdbanner();
    if (_screenState == GameScreenState::MENU) {
        AnalyticsManager::SendEvent("MN_Show");
        AnalyticsManager::SendUserData();
        quizUIC->SetActive(false);
        practiceUIC->SetActive(false);
        marathonUIC->SetActive(false);
        mainMenuUIC->SetTakesInput(true);
        return;
    }
    mainMenuUIC->SetActive(false);
    ModeArea().SetTakesInput(true);
    switch (gameMode) {
    case Data::GameMode::QUIZ:
        AnalyticsManager::SendEvent("QZ_Show");
        quizUIC->StartInitGame();
        break;
    case Data::GameMode::PRACTICE:
        AnalyticsManager::SendEvent("PRCTC_Show");
        practiceUIC->StartGame();
        break;
    case Data::GameMode::MARATHON:
        AnalyticsManager::SendEvent("MRTHN_Show");
        marathonUIC->StartGame();
        break;
    }
}

void GameController::CheckShowAdbanner() { canvasSafe->ApplyBannerOffset(0, false); }

void GameController::OnMenuRouteEvent(Data::GameMode _gameMode)
{
    // A mode is chosen only from the menu at rest; the shield over a moving menu keeps its
    // buttons from getting here, this keeps the screen's state whole if anything else does.
    if (isInTransition || screenState != GameScreenState::MENU) {
        return;
    }
    gameMode = _gameMode;
    CheckShowAdbanner();
    quizUIC->SetActive(_gameMode == Data::GameMode::QUIZ);
    practiceUIC->SetActive(_gameMode == Data::GameMode::PRACTICE);
    marathonUIC->SetActive(_gameMode == Data::GameMode::MARATHON);
    switch (_gameMode) {
    case Data::GameMode::MARATHON: marathonUIC->PrepareGame(); break;
    case Data::GameMode::PRACTICE: practiceUIC->PrepareGame(); break;
    case Data::GameMode::QUIZ: quizUIC->PrepareInitGame(); break;
    }
    TransitionTo(GameScreenState::GAME);
}

void GameController::OnEndGameEvent()
{
    mainMenuUIC->SetActive(true);
    TransitionTo(GameScreenState::MENU);
}

void GameController::OnRequestNewColors()
{
    const Colors::ColorThemeType next =
        GameInfo::ColorThemeType() == Colors::ColorThemeType::DARK ? Colors::ColorThemeType::LIGHT : Colors::ColorThemeType::DARK;
    GameInfo::SetTheme(next);
    ApplyColorProfile(next);
    Managers::AnalyticsParams& params = AnalyticsManager::EmptyDictionary();
    params.Set("Theme", std::string(Colors::ToString(GameInfo::ColorThemeType())));
    AnalyticsManager::SendEvent("MN_EV_SetTheme", params);
}

void GameController::OnUserBackPressed()
{
    if (isInTransition) {
        return;
    }
    ScreenController::OnUserBackPressed();
    Back(true);
}

void GameController::OnUIBackPressed()
{
    if (isInTransition) {
        return;
    }
    Back(false);
}

void GameController::Back(bool _isSystem)
{
    if (screenState == GameScreenState::GAME) {
        switch (gameMode) {
        case Data::GameMode::QUIZ: quizUIC->BackEvent(_isSystem); break;
        case Data::GameMode::PRACTICE: practiceUIC->BackEvent(_isSystem); break;
        case Data::GameMode::MARATHON: marathonUIC->BackGame(_isSystem); break;
        }
        return;
    }
    if (!mainMenuUIC->OnBackPressed()) {
        AnalyticsManager::SendEvent("MN_B_SysBack");
        Engine::Application::Instance().Quit();
    }
}

} // namespace Numora::Screens
