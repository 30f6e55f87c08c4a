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

const GameController::Parts& GameController::Require() const
{
    if (parts.canvasSafe == nullptr || !colorsMeta || parts.screenAnimator == nullptr ||
        parts.mainMenuUIC == nullptr || parts.quizUIC == nullptr || parts.practiceUIC == nullptr ||
        parts.marathonUIC == nullptr) {
        throw std::logic_error("GameController needs every part set in the scene");
    }
    return parts;
}

void GameController::Show()
{
    const Parts& p = Require();
    ScreenController::Show();
    if (!Managers::PlayGamesManager::Instance()->IsAuthenticated() &&
        GameInfo::SocialAnswer() == Data::UserSocialAnswer::YES) {
        Managers::PlayGamesManager::Instance()->LogIn();
    }
    for (ScreenStateRouter* router : p.screenAnimator->GetBehaviours<ScreenStateRouter>()) {
        router->SetListener([this](GameScreenState _state) { OnAnimatorStateEnter(_state); });
    }
    ApplyColorProfile(GameInfo::ColorThemeType());
    p.mainMenuUIC->SetActive(true);
    p.quizUIC->SetActive(false);
    p.mainMenuUIC->SetTakesInput(true);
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
    Require();
    const Colors::ColorsTheme* profile = (*colorsMeta)[_type];
    if (profile == nullptr) {
        throw std::logic_error(std::string("The colour themes have no ") + Colors::ToString(_type) + " theme");
    }
    Colors::ApplyProfileToTree(Object(), *profile);
}

std::array<UIController*, 4> GameController::Areas() const
{
    const Parts& p = Require();
    return {p.mainMenuUIC, p.quizUIC, p.practiceUIC, p.marathonUIC};
}

UIController& GameController::ModeArea() const
{
    const Parts& p = Require();
    switch (gameMode) {
    case Data::GameMode::QUIZ: return *p.quizUIC;
    case Data::GameMode::PRACTICE: return *p.practiceUIC;
    case Data::GameMode::MARATHON: return *p.marathonUIC;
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
    Require().screenAnimator->SetInteger(INT_STATE, static_cast<int>(_state));
}

void GameController::OnAnimatorStateEnter(GameScreenState _screenState)
{
    const Parts& p = Require();
    screenState = _screenState;
    isInTransition = false;
    CheckShowAdbanner();
    if (_screenState == GameScreenState::MENU) {
        AnalyticsManager::SendEvent("MN_Show");
        AnalyticsManager::SendUserData();
        p.quizUIC->SetActive(false);
        p.practiceUIC->SetActive(false);
        p.marathonUIC->SetActive(false);
        p.mainMenuUIC->SetTakesInput(true);
        return;
    }
    p.mainMenuUIC->SetActive(false);
    ModeArea().SetTakesInput(true);
    switch (gameMode) {
    case Data::GameMode::QUIZ:
        AnalyticsManager::SendEvent("QZ_Show");
        p.quizUIC->StartInitGame();
        break;
    case Data::GameMode::PRACTICE:
        AnalyticsManager::SendEvent("PRCTC_Show");
        p.practiceUIC->StartGame();
        break;
    case Data::GameMode::MARATHON:
        AnalyticsManager::SendEvent("MRTHN_Show");
        p.marathonUIC->StartGame();
        break;
    }
}

void GameController::CheckShowAdbanner() { Require().canvasSafe->ApplyBannerOffset(0, false); }

void GameController::OnMenuRouteEvent(Data::GameMode _gameMode)
{
    const Parts& p = Require();
    // A mode is chosen only from the menu at rest; the shield over a moving menu keeps its
    // buttons from getting here, this keeps the screen's state whole if anything else does.
    if (isInTransition || screenState != GameScreenState::MENU) {
        return;
    }
    gameMode = _gameMode;
    CheckShowAdbanner();
    p.quizUIC->SetActive(_gameMode == Data::GameMode::QUIZ);
    p.practiceUIC->SetActive(_gameMode == Data::GameMode::PRACTICE);
    p.marathonUIC->SetActive(_gameMode == Data::GameMode::MARATHON);
    switch (_gameMode) {
    case Data::GameMode::MARATHON: p.marathonUIC->PrepareGame(); break;
    case Data::GameMode::PRACTICE: p.practiceUIC->PrepareGame(); break;
    case Data::GameMode::QUIZ: p.quizUIC->PrepareInitGame(); break;
    }
    TransitionTo(GameScreenState::GAME);
}

void GameController::OnEndGameEvent()
{
    Require().mainMenuUIC->SetActive(true);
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
    const Parts& p = Require();
    if (screenState == GameScreenState::GAME) {
        switch (gameMode) {
        case Data::GameMode::QUIZ: p.quizUIC->BackEvent(_isSystem); break;
        case Data::GameMode::PRACTICE: p.practiceUIC->BackEvent(_isSystem); break;
        case Data::GameMode::MARATHON: p.marathonUIC->BackGame(_isSystem); break;
        }
        return;
    }
    if (!p.mainMenuUIC->OnBackPressed()) {
        AnalyticsManager::SendEvent("MN_B_SysBack");
        Engine::Application::Instance().Quit();
    }
}

} // namespace Numora::Screens
