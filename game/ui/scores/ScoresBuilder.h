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
    static ScoresUIE& Build(Engine::SceneObject& _parent, Engine::Vector2 _anchor, Engine::Vector2 _position,
                            Engine::Vector2 _size, float _fontSize);
};

} // namespace Numora::UIElements::Scores
