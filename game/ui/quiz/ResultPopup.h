// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "game/ui/ModeResultPopup.h"

namespace Engine {
class SceneObject;
}

namespace Numora::Data {
class StatsData;
}

namespace Numora::UIControllers::Quiz {

// The quiz popup's own numbering of its choices.
enum class ResultChoice { REVIVE = 0, RESTART = 1, END = 2 };

// Closes a quiz run: shows its score (with the best tip when it beat the stored best),
// commits the best score, reports it to the leaderboard when signed in, prompts the
// sign-in after a run with points unless the player declined before, and offers Revive
// (once per game, only for a run with points), Restart and End. The choice goes out
// through GetResultEvent() right after the hide animation has started. A tap outside the
// dialog does nothing; a back press counts as End.
class ResultPopup : public UIElements::ModeResultPopup<ResultChoice> {
public:
    using Result = ResultChoice;

    ResultPopup();

    // Scene configuration.
    void SetReviveBtnObj(Engine::SceneObject* _reviveBtnObj) { reviveBtnObj.Set(_reviveBtnObj); }
    // Without Revive the card closes up by REVIVE_ROW.
    static constexpr float REVIVE_ROW = 160.0f;

    using ModeResultPopup::Show;
    // Opens the popup for a finished run: _segmentId is the quiz's 0-based segment,
    // _statsData its QUIZ record.
    void Show(int _segmentId, Data::StatsData& _statsData);

    // The button only the quiz has; Restart, End and back are the shared ones.
    void OnRevivePressed();

private:
    Engine::SceneRef<Engine::SceneObject> reviveBtnObj{*this, "its revive button"};
};

} // namespace Numora::UIControllers::Quiz
