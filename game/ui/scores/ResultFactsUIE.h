// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "game/data/Pace.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Numora::UIElements::Scores {

// The line under a result popup's score ("Level 3 · Best 120") and the card's height: a
// popup that leaves out a button row closes the card up around the rest instead of
// leaving a gap (the buttons sit on the card's bottom, the score at its top). A run at a
// pace other than normal gets a second line, saying its score stays off the shared
// boards, and the card grows by PACE_ROW to hold it.
class ResultFactsUIE final : public Engine::Component {
public:
    // Scene configuration: the line, and the card and its shadow that shrink together.
    void SetParts(Engine::Text& _factsText, Engine::RectTransform& _card, Engine::RectTransform& _shadow);
    // The pace line, which lies PACE_ROW below the facts line; optional.
    void SetPaceText(Engine::Text& _paceText) { paceText.Set(&_paceText); }
    static constexpr float PACE_ROW = 64.0f;

    // _reachedKey's text and _reached ("Level" 3, "Tasks done" 48), then the best score.
    void ShowFacts(const char* _reachedKey, int _reached, int _bestScores);
    // The card _missing units shorter than built (0: as built), and PACE_ROW taller while
    // the pace line shows.
    void CloseUp(float _missing);
    // Shows the pace line for _pace (none at NORMAL) and sizes the card for it.
    void ShowPaceNote(Data::Pace _pace);

private:
    Engine::SceneRef<Engine::Text> factsText{*this, "its facts text"};
    Engine::SceneRef<Engine::RectTransform> card{*this, "its card"};
    Engine::SceneRef<Engine::RectTransform> shadow{*this, "its shadow"};
    Engine::SceneRef<Engine::Text> paceText{*this, "its pace text"};
    Engine::Vector2 cardMin, cardMax, shadowMin, shadowMax;
    float missing = 0.0f;
    bool showsPace = false;

    void ApplyHeight();
};

} // namespace Numora::UIElements::Scores
