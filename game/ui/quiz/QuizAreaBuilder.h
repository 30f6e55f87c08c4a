// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/ui/ModeAreaBuilder.h"

namespace Numora::UIControllers::Quiz {

class QuizUIC;

using QuizArea = UIElements::ModeArea<QuizUIC>;

// The Quiz area ("quizUIC", see ModeAreaBuilder): the level at the top right and the
// result popup, with Revive, over everything; the popup's choice goes to the quiz.
class QuizAreaBuilder {
public:
    static QuizArea Build(Engine::SceneObject& _parent);
};

} // namespace Numora::UIControllers::Quiz
