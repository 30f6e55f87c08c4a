// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Numora::UIElements::Scores {

// The line under a result popup's score ("Level 3 · Best 120") and the card's height: a
// popup that leaves out a button row closes the card up around the rest instead of
// leaving a gap (the buttons sit on the card's bottom, the score at its top).
class ResultFactsUIE final : public Engine::Component {
public:
    // Scene configuration: the line, and the card and its shadow that shrink together.
    void SetParts(Engine::Text& _factsText, Engine::RectTransform& _card, Engine::RectTransform& _shadow);

    // _reachedKey's text and _reached ("Level" 3, "Tasks done" 48), then the best score.
    void ShowFacts(const char* _reachedKey, int _reached, int _bestScores);
    // The card _missing units shorter than built (0: as built).
    void CloseUp(float _missing);

private:
    Engine::SceneRef<Engine::Text> factsText{*this, "its facts text"};
    Engine::SceneRef<Engine::RectTransform> card{*this, "its card"};
    Engine::SceneRef<Engine::RectTransform> shadow{*this, "its shadow"};
    Engine::Vector2 cardMin, cardMax, shadowMin, shadowMax;
};

} // namespace Numora::UIElements::Scores
