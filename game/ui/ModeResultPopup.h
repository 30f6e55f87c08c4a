// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/data/Pace.h"
#include "game/screens/BasePopup.h"

namespace Numora {
struct ModeDependencies;
}
namespace Numora::Data {
class StatsData;
}
namespace Numora::UIElements::Scores {
class ResultFactsUIE;
class ScoresUIE;
} // namespace Numora::UIElements::Scores

namespace Numora::UIElements {

// What every mode's result popup does alike: it opens on the finished run's record and
// commits it (CommitResult), ignores a tap outside the dialog, and leaves through Restart,
// End or a back press, each reported under the mode's own event name. The mode's popup
// adds its own analytics on opening and whatever buttons only it has.
class ResultPopupBase : public BasePopup {
public:
    // The analytics events of the buttons every result popup has; each mode names its own.
    struct ButtonEvents {
        const char* restart;
        const char* end;
        const char* back; // a back press, which ends the run as End does
    };

    // Scene configuration.
    void SetScoresUIE(Scores::ScoresUIE* _scoresUIE) { scoresUIE.Set(_scoresUIE); }
    // The line under the score; a popup built without it shows none.
    void SetFactsUIE(Scores::ResultFactsUIE* _factsUIE) { factsUIE.Set(_factsUIE); }
    // The mode's record and analytics sink (they outlive the scene).
    void SetDependencies(const ModeDependencies& _dependencies) { dependencies = &_dependencies; }

    void OnRaycastBlockPressed() override;

    // The pace the run shown next was played at; set before Show. At any pace but normal
    // the run's best stays on its pace's own record, goes to no leaderboard, and the card
    // says so in one line under the score.
    void SetPace(Data::Pace _pace) { pace = _pace; }
    Data::Pace Pace() const { return pace; }

protected:
    explicit ResultPopupBase(ButtonEvents _events) : events(_events) {}

    // Shows the popup and commits _statsData, the finished run's record.
    void Open(Data::StatsData& _statsData);
    Scores::ResultFactsUIE* Facts() const { return factsUIE.Find(); }
    const ButtonEvents& Events() const { return events; }
    void Report(const char* _event) const;
    // What the popup was given; throws when it was built without it.
    const ModeDependencies& Deps() const;

private:
    Engine::SceneRef<Scores::ScoresUIE> scoresUIE{*this, "its score counter"};
    Engine::SceneRef<Scores::ResultFactsUIE> factsUIE{*this, "its result facts"};
    ButtonEvents events;
    Data::Pace pace = Data::Pace::NORMAL;
    const ModeDependencies* dependencies = nullptr;
};

// A result popup whose choice is a Choice (an enumeration with at least RESTART and END,
// numbered as the mode wants). The choice goes out through GetResultEvent() right after
// the hide animation has started.
template <class Choice>
class ModeResultPopup : public ResultPopupBase {
public:
    class ResultEvent : public Groundwork::TypedEvent<Choice> {};
    ResultEvent& GetResultEvent() { return resultEvent; }

    // The popup's buttons.
    void OnRestartPressed() { Choose(Events().restart, Choice::RESTART); }
    void OnEndPressed() { Choose(Events().end, Choice::END); }
    // A back press (system key or on-screen button) while the popup is shown: End, or
    // nothing while the popup is already closing.
    void OnBackPressed()
    {
        // Already closing with a choice: the back press is spent on the popup, it chooses nothing.
        if (!TakesInput()) {
            return;
        }
        Choose(Events().back, Choice::END);
    }

protected:
    using ResultPopupBase::ResultPopupBase;

    void Choose(const char* _event, Choice _choice)
    {
        Report(_event);
        Close(_choice);
    }
    // Starts the hide animation, then hands the choice on.
    void Close(Choice _choice)
    {
        Hide();
        resultEvent.Invoke(_choice);
    }

private:
    ResultEvent resultEvent;
};

} // namespace Numora::UIElements
