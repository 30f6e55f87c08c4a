// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "game/screens/PopupAnimator.h"

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Numora::UIElements::Scores {

class ResultFactsUIE;
class ScoresUIE;

// The parts of a mode's result popup that every mode shares.
struct ResultDialog {
    Engine::SceneObject& object;   // "resultPopup", with its canvas group; the popup component goes here
    Engine::SceneObject& dialog;   // the card; the mode adds its buttons to it
    Engine::Button& blockerButton; // the full-screen shade behind the card
    ScoresUIE& scores;             // the result and best-score counter under the title
    ResultFactsUIE& facts;         // the line under the score, and the card's close-up
};

// Builds the frame of a result popup under _area: the shade that takes every tap outside,
// a card of _dialogHeight with its shadow, the "Result_Title" caption and the score.
class ResultDialogBuilder {
public:
    static ResultDialog Build(Engine::SceneObject& _area, float _dialogHeight);

    // Puts the mode's popup component on _frame with its show-and-hide animator, its score
    // and its facts line, and binds the shade, Restart and End to it by handler name. The
    // mode adds what only it has and switches the popup off.
    template <class Popup>
    static Popup& AddPopup(const ResultDialog& _frame, Engine::SceneObject& _restart, Engine::SceneObject& _end)
    {
        auto& animator = _frame.object.AddComponent<Engine::Animator>(PopupAnimator::Build("Dialog"));
        auto& popup = _frame.object.AddComponent<Popup>();
        popup.SetPopupAnimator(&animator);
        popup.SetScoresUIE(&_frame.scores);
        popup.SetFactsUIE(&_frame.facts);
        _frame.blockerButton.OnClick().Bind("ResultPopup.OnRaycastBlockPressed", [&popup] { popup.OnRaycastBlockPressed(); });
        _restart.RequireComponent<Engine::Button>().OnClick().Bind("ResultPopup.OnRestartPressed",
                                                                   [&popup] { popup.OnRestartPressed(); });
        _end.RequireComponent<Engine::Button>().OnClick().Bind("ResultPopup.OnEndPressed", [&popup] { popup.OnEndPressed(); });
        return popup;
    }
};

} // namespace Numora::UIElements::Scores
