#pragma once
#include "engine/core/Vector2.h"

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
};

} // namespace Numora::UIElements::Scores
