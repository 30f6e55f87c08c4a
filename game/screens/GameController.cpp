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
    isInTransition = false;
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

void GameController::TransitionTo(GameScreenState _state)
{
    isInTransition = true;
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
        return;
    }
    p.mainMenuUIC->SetActive(false);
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
