// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/HistoryRecords.h"
#include "game/screens/UIController.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIControllers::Records {

// The records screen over the menu, which opens with or without a network: the player's
// own best of each mode (from the player record), the last finished games (from the
// history), and the shared boards as a part of their own: a button that opens them while
// the player is signed in to the game services, else a line saying why they cannot be
// shown. Opening it while signed out starts a sign-in, as the Records button always did.
class RecordsUIC final : public UIController {
public:
    static constexpr int BESTS = 4;       // the four score records
    static constexpr int RECENT_GAMES = 10;

    struct Parts {
        std::array<Engine::Text*, BESTS> bests{};
        std::array<Engine::Text*, RECENT_GAMES> games{};
        Engine::Text* noGames = nullptr;
        Engine::Text* sharedState = nullptr;
        Engine::SceneObject* sharedButton = nullptr;
    };
    // Scene configuration, once; throws when a part is missing.
    void SetParts(const Parts& _parts);

    // Reads the record and the history and shows the screen.
    void Show();
    void Hide();
    bool IsShown() const { return IsActive(); }
    // Bound in the scene.
    void OnBackPressed();
    void OnSharedPressed();

    // "Quiz  ·  120  ·  2026-12-31 14:05" for one finished game, in the current language.
    static std::string GameLine(const History::FinishedGame& _game);

protected:
    void OnFrame() override;

private:
    // What the shared part says: signed in, signing in, or unavailable.
    enum class Shared { SIGNED_IN, SIGNING_IN, UNAVAILABLE };
    void ShowShared(Shared _state);

    // Set once by SetParts, all or none; children of this screen.
    Parts parts;
    Shared shared = Shared::UNAVAILABLE;
    // Set by a sign-in's completion, which may come after the screen is gone.
    std::shared_ptr<int> signInAnswer;
};

} // namespace Numora::UIControllers::Records
