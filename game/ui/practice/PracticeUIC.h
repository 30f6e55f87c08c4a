// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/generators/ExpressionCombinator.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/screens/ModeController.h"

#include <optional>

namespace Numora::Data {
class StatsData;
}

namespace Numora::UIControllers::Practice {

class SettingsUIE;

// Runs the Practice mode: untimed tasks built from the player's own settings, for as
// long as the player likes. A right answer adds the task's points and a wrong one
// subtracts them, so the total is one signed number. It lives in two records of the
// player record: PRACTICE holds it while it is zero or positive, PRACTICE_ANTIRECORD
// while it is negative; the other one is 0. Only the total at the end of a game (a back
// press, the only way out) reaches the best scores and the leaderboards.
//
// Flow: PrepareGame (first task shown, answers blocked) → StartGame → answers; a wrong
// one waits for the panel's Next; a settings change at any time replaces the task on
// screen without touching the total; BackEvent ends the game and raises GetBackEvent().
class PracticeUIC : public ModeController {
public:
    PracticeUIC() : ModeController(AnalyticsEvents::PRACTICE_PREFIX) {}

    // Scene configuration.
    void SetSettingsUIE(SettingsUIE* _settingsUIE) { settingsUIE.Set(_settingsUIE); }
    // Raised when Practice ends; the game screen returns to the menu.
    Groundwork::SimpleEvent& GetBackEvent() { return backEvent; }

    // Called by the game screen when Practice is chosen, before the screen transition.
    void PrepareGame();
    // Called when the game screen has entered its game state.
    void StartGame();
    // The system back key (true) or the on-screen back button (false).
    void BackEvent(bool _isSystem);

    // Bound to the task panel's result and next events and to the settings' change.
    void OnTaskResultEvent(bool _result, float _remainingTime);
    void OnTaskNextEvent();
    void OnConfigChangedEvent();

private:
    // The signed total: read from whichever record holds it; written into the right one,
    // the other set to 0, and the score counter switched to the record that holds it.
    int Scores() const;
    void SetScores(int _value);
    void SetDefaults();
    void PrepareNextTask();
    void EndGame();

    Engine::SceneRef<SettingsUIE> settingsUIE{*this, "its settings panel"};
    Groundwork::SimpleEvent backEvent;
    // Refers to the player record's Practice settings, which the settings panel edits.
    std::optional<Generators::ExpressionCombinator::Config> config;
    Data::StatsData* practiceData = nullptr;
    Data::StatsData* practiceAntiData = nullptr;
};

} // namespace Numora::UIControllers::Practice
