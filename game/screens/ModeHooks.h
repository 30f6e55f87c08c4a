// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Event.h"
#include "game/data/GameMode.h"
#include "game/screens/UIController.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
}

namespace Numora {

// One game mode as the screen that hosts it sees it: the calls the screen makes around a
// game and the event the mode raises once its game is over. Every mode's area builder
// returns one, so that the game screen and the development scenes drive the three modes
// the same way.
struct ModeHooks {
    Data::GameMode gameMode = Data::GameMode::QUIZ;
    std::string name;      // "Quiz": names a development scene's roots, screen and handlers
    std::string showEvent; // sent once the screen has moved in and the game starts
    UIController* area = nullptr;
    // The on-screen back button; the host binds it to its back handling (_isSystem false).
    Engine::Button* backButton = nullptr;
    // Before the screen moves in: the first task shown, answers blocked.
    std::function<void()> prepare;
    // Once the screen has moved in.
    std::function<void()> start;
    // The system back key (true) or the on-screen back button (false).
    std::function<void(bool _isSystem)> back;
    // After a game ended, back presses wait while this holds (a result popup still hiding).
    std::function<bool()> isClosing = [] { return false; };
    // Raised once when a game is over.
    Engine::Event<>* endEvent = nullptr;

    // The hooks of _area's controller, from its own methods (each mode keeps its names).
    template <class Controller>
    static ModeHooks Of(Controller& _area, Data::GameMode _gameMode, std::string _name, std::string _showEvent,
                        Engine::Button& _backButton, Engine::Event<>& _endEvent, void (Controller::*_prepare)(),
                        void (Controller::*_start)(), void (Controller::*_back)(bool))
    {
        ModeHooks hooks;
        hooks.gameMode = _gameMode;
        hooks.name = std::move(_name);
        hooks.showEvent = std::move(_showEvent);
        hooks.area = &_area;
        hooks.backButton = &_backButton;
        hooks.prepare = [&_area, _prepare] { (_area.*_prepare)(); };
        hooks.start = [&_area, _start] { (_area.*_start)(); };
        hooks.back = [&_area, _back](bool _isSystem) { (_area.*_back)(_isSystem); };
        hooks.endEvent = &_endEvent;
        return hooks;
    }
};

} // namespace Numora
