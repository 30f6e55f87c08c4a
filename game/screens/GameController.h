// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/SceneRef.h"
#include "framework/ScreenController.h"
#include "game/colors/ColorThemeType.h"
#include "game/colors/ColorsMeta.h"
#include "game/data/GameMode.h"
#include "game/screens/GameScreenState.h"
#include "game/screens/ModeHooks.h"

#include <optional>
#include <vector>

namespace Groundwork::Components {
class CanvasSafeZone;
}
namespace Numora {
class UIController;
}
namespace Numora::UIControllers {
namespace MainMenu {
class MainMenuUIC;
}
} // namespace Numora::UIControllers

namespace Numora::Screens {

// The one screen of the game scene. It switches between the menu and a running game
// through its animator ("State": 0 menu, 1 game), prepares a mode before the move and
// starts it once the game state is entered, routes the back key and toggles the theme.
// Back presses while the screen moves are dropped, and no area takes a tap then.
class GameController final : public Groundwork::ScreenController {
public:
    static constexpr const char* LOG_KEY = "GameController";
    static constexpr int INT_STATE = Engine::Animator::StringToHash("State");

    struct Parts {
        Groundwork::Components::CanvasSafeZone* canvasSafe = nullptr;
        Engine::Animator* screenAnimator = nullptr;
        UIControllers::MainMenu::MainMenuUIC* mainMenuUIC = nullptr;
    };
    // Scene configuration.
    void SetParts(const Parts& _parts);
    // One mode's area and how to drive it, once per mode.
    void AddMode(ModeHooks _mode);
    // The colour themes, an asset of the scene.
    void SetColorsMeta(Colors::ColorsMeta _colorsMeta) { colorsMeta = std::move(_colorsMeta); }
    // The themes set in the scene; throws when none were.
    const Colors::ColorsMeta& Themes() const;

    void Show() override;
    void OnUserBackPressed() override;
    void OnUIBackPressed();
    void OnMenuRouteEvent(Data::GameMode _gameMode);
    void OnRequestNewColors();
    void OnEndGameEvent();

    GameScreenState ScreenState() const { return screenState; }
    bool IsInTransition() const { return isInTransition; }

protected:
    void OnCreate() override;

private:
    void ApplyColorProfile(Colors::ColorThemeType _type);
    void TransitionTo(GameScreenState _state);
    void OnAnimatorStateEnter(GameScreenState _screenState);
    void CheckShowAdbanner();
    void Back(bool _isSystem);
    std::vector<UIController*> Areas() const;
    // The hooks of gameMode.
    const ModeHooks& Mode() const;

    Engine::SceneRef<Groundwork::Components::CanvasSafeZone> canvasSafe{*this, "its safe zone"};
    Engine::SceneRef<Engine::Animator> screenAnimator{*this, "its screen animator"};
    Engine::SceneRef<UIControllers::MainMenu::MainMenuUIC> mainMenuUIC{*this, "its main menu"};
    std::vector<ModeHooks> modes;
    std::optional<Colors::ColorsMeta> colorsMeta;
    GameScreenState screenState = GameScreenState::MENU;
    Data::GameMode gameMode = Data::GameMode::QUIZ;
    bool isInTransition = false;
};

} // namespace Numora::Screens
