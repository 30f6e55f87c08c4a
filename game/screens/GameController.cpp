// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/GameController.h"

#include "engine/core/Application.h"
#include "framework/components/CanvasSafeZone.h"
#include "game/colors/IColorTuner.h"
#include "game/data/UserSocialAnswer.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/screens/ScreenStateRouter.h"
#include "game/ui/mainmenu/MainMenuUIC.h"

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
}

void GameController::AddMode(ModeHooks _mode)
{
    if (_mode.area == nullptr || !_mode.prepare || !_mode.start || !_mode.back) {
        throw std::logic_error("GameController on '" + Object().Path() + "' needs a mode with its area and hooks");
    }
    for (const ModeHooks& mode : modes) {
        if (mode.gameMode == _mode.gameMode) {
            throw std::logic_error("GameController on '" + Object().Path() + "' has mode " + _mode.name + " already");
        }
    }
    modes.push_back(std::move(_mode));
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
    if (!Managers::PlayGamesManager::Instance().IsAuthenticated() &&
        GameInfo::SocialAnswer() == Data::UserSocialAnswer::YES) {
        Managers::PlayGamesManager::Instance().LogIn();
    }
    for (ScreenStateRouter* router : screenAnimator->GetBehaviours<ScreenStateRouter>()) {
        router->SetListener([this](GameScreenState _state) { OnAnimatorStateEnter(_state); });
    }
    ApplyColorProfile(GameInfo::ColorThemeType());
    mainMenuUIC->SetActive(true);
    for (const ModeHooks& mode : modes) {
        // Only the Quiz, the mode the screen comes back to first, is switched off here.
        if (mode.gameMode == Data::GameMode::QUIZ) {
            mode.area->SetActive(false);
        }
    }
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

std::vector<UIController*> GameController::Areas() const
{
    std::vector<UIController*> areas{&mainMenuUIC.Get()};
    for (const ModeHooks& mode : modes) {
        areas.push_back(mode.area);
    }
    return areas;
}

const ModeHooks& GameController::Mode() const
{
    for (const ModeHooks& mode : modes) {
        if (mode.gameMode == gameMode) {
            return mode;
        }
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
        AnalyticsManager::SendEvent(AnalyticsEvents::MN_SHOW);
        AnalyticsManager::SendUserData();
        for (const ModeHooks& mode : modes) {
            mode.area->SetActive(false);
        }
        mainMenuUIC->SetTakesInput(true);
        return;
    }
    mainMenuUIC->SetActive(false);
    const ModeHooks& mode = Mode();
    mode.area->SetTakesInput(true);
    AnalyticsManager::SendEvent(mode.showEvent);
    mode.start();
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
    for (const ModeHooks& mode : modes) {
        mode.area->SetActive(mode.gameMode == _gameMode);
    }
    Mode().prepare();
    TransitionTo(GameScreenState::GAME);
}

void GameController::OnEndGameEvent()
{
    mainMenuUIC->SetActive(true);
    TransitionTo(GameScreenState::MENU);
}

void GameController::OnRequestNewColors()
{
    const Colors::ColorThemeType next = Colors::Toggled(GameInfo::ColorThemeType());
    GameInfo::SetTheme(next);
    // A setting is kept the moment it changes, not at the next save point.
    GameInfo::Save();
    ApplyColorProfile(next);
    Managers::AnalyticsParams& params = AnalyticsManager::EmptyDictionary();
    params.Set("Theme", std::string(Colors::ToString(GameInfo::ColorThemeType())));
    AnalyticsManager::SendEvent(AnalyticsEvents::MN_EV_SET_THEME, params);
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
        Mode().back(_isSystem);
        return;
    }
    if (!mainMenuUIC->OnBackPressed()) {
        AnalyticsManager::SendEvent(AnalyticsEvents::MN_B_SYS_BACK);
        Engine::Application::Instance().Quit();
    }
}

} // namespace Numora::Screens
