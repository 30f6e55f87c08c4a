// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Vector2.h"

namespace Engine {
class SceneObject;
}

namespace Numora::UIElements::Scores {

class ScoresUIE;

// Builds a score counter named "scoresUIE": the number (bold, _fontSize) in a box placed
// as RectTransform::Place, its "Changed" animator, and the best tip (a small accent pill
// captioned GameScores_BestTip) just below the number, hidden until a refresh shows it.
class ScoresBuilder {
public:
    // The counter at the top of a mode: narrow enough to keep clear of the Back button
    // and the mode's info on the right; the number shrinks to fit it.
    static constexpr Engine::Vector2 COUNTER_SIZE{360.0f, 150.0f};
    static ScoresUIE& Build(Engine::SceneObject& _parent, Engine::Vector2 _anchor, Engine::Vector2 _position,
                            Engine::Vector2 _size, float _fontSize);
};

} // namespace Numora::UIElements::Scores
