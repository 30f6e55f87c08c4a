// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/screens/BasePopup.h"

namespace Numora::Data {
class StatsData;
}
namespace Numora::UIElements::Scores {
class ResultFactsUIE;
class ScoresUIE;
}

namespace Numora::UIControllers::Marathon {

// Closes a completed marathon: shows the run's score (with the best tip when it beat the
// stored best), commits the best score, reports it to the leaderboard when signed in,
// and offers Restart or End. The choice goes out through GetResultEvent() right after
// the hide animation has started. A tap outside the dialog does nothing; a back press
// counts as End.
class ResultPopup : public BasePopup {
public:
    // This popup's own numbering, not the quiz popup's.
    enum class Result { RESTART = 0, END = 1 };
    class ResultEvent : public Groundwork::TypedEvent<Result> {};

    // Scene configuration.
    void SetScoresUIE(UIElements::Scores::ScoresUIE* _scoresUIE) { scoresUIE.Set(_scoresUIE); }
    // The tasks-done and best line under the score.
    void SetFactsUIE(UIElements::Scores::ResultFactsUIE* _factsUIE) { factsUIE.Set(_factsUIE); }
    // How many tasks the run did, for that line; set before Show.
    void SetTasksDone(int _tasksDone) { tasksDone = _tasksDone; }
    ResultEvent& GetResultEvent() { return resultEvent; }

    void OnRaycastBlockPressed() override;
    void Show() override;
    void Hide() override;

    // Opens the popup for a finished run; _statsData is the MARATHON record.
    void Show(Data::StatsData& _statsData);

    // The popup's buttons.
    void OnRestartPressed();
    void OnEndPressed();
    // A back press (system key or on-screen button) while the popup is shown: End, or
    // nothing while the popup is already closing.
    void OnBackPressed();

private:
    void Hide(Result _result);

    Engine::SceneRef<UIElements::Scores::ScoresUIE> scoresUIE{*this, "its score counter"};
    Engine::SceneRef<UIElements::Scores::ResultFactsUIE> factsUIE{*this, "its result facts"};
    int tasksDone = 0;
    ResultEvent resultEvent;
};

} // namespace Numora::UIControllers::Marathon
