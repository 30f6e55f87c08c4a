// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/screens/BasePopup.h"

namespace Engine {
class SceneObject;
}

namespace Numora::Data {
class StatsData;
}

namespace Numora::UIElements::Scores {
class ResultFactsUIE;
class ScoresUIE;
}

namespace Numora::UIControllers::Quiz {

// Closes a quiz run: shows its score (with the best tip when it beat the stored best),
// commits the best score, reports it to the leaderboard when signed in, prompts the
// sign-in after a run with points unless the player declined before, and offers Revive
// (once per game, only for a run with points), Restart and End. The choice goes out
// through GetResultEvent() right after the hide animation has started. A tap outside the
// dialog does nothing; a back press counts as End.
class ResultPopup : public BasePopup {
public:
    enum class Result { REVIVE = 0, RESTART = 1, END = 2 };
    class ResultEvent : public Groundwork::TypedEvent<Result> {};

    // Scene configuration.
    void SetScoresUIE(UIElements::Scores::ScoresUIE* _scoresUIE) { scoresUIE.Set(_scoresUIE); }
    void SetReviveBtnObj(Engine::SceneObject* _reviveBtnObj) { reviveBtnObj.Set(_reviveBtnObj); }
    // The level and best line; without Revive the card closes up by REVIVE_ROW.
    void SetFactsUIE(UIElements::Scores::ResultFactsUIE* _factsUIE) { factsUIE.Set(_factsUIE); }
    static constexpr float REVIVE_ROW = 160.0f;
    ResultEvent& GetResultEvent() { return resultEvent; }

    void OnRaycastBlockPressed() override;
    void Show() override;
    void Hide() override;

    // Opens the popup for a finished run: _segmentId is the quiz's 0-based segment,
    // _statsData its QUIZ record.
    void Show(int _segmentId, Data::StatsData& _statsData);

    // The popup's buttons.
    void OnRevivePressed();
    void OnRestartPressed();
    void OnEndPressed();
    // A back press (system key or on-screen button) while the popup is shown: End, or
    // nothing while the popup is already closing.
    void OnBackPressed();

private:
    void Hide(Result _result);

    Engine::SceneRef<UIElements::Scores::ScoresUIE> scoresUIE{*this, "its score counter"};
    Engine::SceneRef<Engine::SceneObject> reviveBtnObj{*this, "its revive button"};
    Engine::SceneRef<UIElements::Scores::ResultFactsUIE> factsUIE{*this, "its result facts"};
    ResultEvent resultEvent;
};

} // namespace Numora::UIControllers::Quiz
