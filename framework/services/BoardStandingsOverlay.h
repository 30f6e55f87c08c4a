// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/services/GameServices.h"

#include <string>
#include <vector>

namespace Engine {
class Runtime;
} // namespace Engine

namespace Groundwork::Services {

// The Records screen when a leaderboard server is used: one board at a time with its top
// ten (rank, name, score), the player's own rank and the board's size, with arrows to go
// through the boards. Drawn in the colours the game passes (its theme). A tap outside the
// card, its Close button or the back key closes it. Lives on a root of its own above
// the game's canvas, like the local leaderboard screen.
class BoardStandingsOverlay : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "BoardStandingsOverlay";
    static constexpr int SORT_ORDER = 900;
    static constexpr std::size_t ROWS = 10;

    struct Palette {
        Engine::Color card = Engine::Color::FromHex("#1E2230");
        Engine::Color row = Engine::Color::FromHex("#2A3042");
        Engine::Color ink = Engine::Color::FromHex("#F2F4F8");
        Engine::Color accent = Engine::Color::FromHex("#3D8BF2");
    };
    struct Texts {
        std::string close = "Close";
        // "Your place" before the player's rank; "players" after a board's size.
        std::string yourPlace = "Your place";
        std::string players = "players";
        // Instead of the list when the server did not answer for the board.
        std::string unavailable = "The server did not answer";
    };
    struct Board {
        std::string title;
        Engine::GameServices::BoardView view;
    };

    static BoardStandingsOverlay& Show(Engine::Runtime& _runtime, const Texts& _texts, const Palette& _palette,
                                       std::vector<Board> _boards);
    static BoardStandingsOverlay* Find(Engine::Runtime& _runtime);

    std::size_t ShownBoard() const { return shown; }
    void ShowBoard(std::size_t _index);
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();

    Texts texts;
    Palette palette;
    std::vector<Board> boards;
    std::size_t shown = 0;
    Engine::SceneObject* card = nullptr;
    Engine::Subscription keyHook;
};

} // namespace Groundwork::Services
