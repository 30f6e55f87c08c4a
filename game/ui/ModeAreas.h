// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimatorController.h"
#include "game/ui/ModeAreaBuilder.h"
#include "game/ui/taskpanel/ShowHideAnimator.h"

#include <string>

// The four modes' areas. ModeAreaBuilder makes what they share; each mode's builder (in
// its own folder) adds what only that mode has and names its objects and handlers.
namespace Numora::UIControllers {

namespace Quiz {

class QuizUIC;

using QuizArea = UIElements::ModeArea<QuizUIC>;

// The Quiz area ("quizUIC"): the level at the top right and the result popup, with
// Revive, over everything; the popup's choice goes to the quiz.
class QuizAreaBuilder {
public:
    // With the running game's record, scorer and analytics unless others are given.
    static QuizArea Build(Engine::SceneObject& _parent, const ModeDependencies& _dependencies = ModeDependencies::OfGame());
};

} // namespace Quiz

namespace Marathon {

class MarathonUIC;

using MarathonArea = UIElements::ModeArea<MarathonUIC>;

// The Marathon area ("marathonUIC") with the task counter at the top right and the
// result popup over everything.
class MarathonAreaBuilder {
public:
    // With the running game's record, scorer and analytics unless others are given.
    static MarathonArea Build(Engine::SceneObject& _parent, const ModeDependencies& _dependencies = ModeDependencies::OfGame());
};

} // namespace Marathon

namespace Practice {

class PracticeUIC;

using PracticeArea = UIElements::ModeArea<PracticeUIC>;

// The Practice area ("practiceUIC"): the settings toggle at the top right and, over the
// panel, the row of the three setting buttons below it (where the timed modes have their
// countdown); the settings report changes to the controller.
class PracticeAreaBuilder {
public:
    static constexpr const char* STATE_HIDDEN = UIElements::TaskPanel::ShowHideAnimator::STATE_HIDDEN;
    static constexpr const char* STATE_SHOWN = UIElements::TaskPanel::ShowHideAnimator::STATE_SHOWN;
    static constexpr const char* STATE_HIDING = UIElements::TaskPanel::ShowHideAnimator::STATE_HIDING;
    static constexpr float SHOW_DURATION = UIElements::TaskPanel::ShowHideAnimator::SHOW_DURATION;

    // With the running game's record, scorer and analytics unless others are given.
    static PracticeArea Build(Engine::SceneObject& _parent, const ModeDependencies& _dependencies = ModeDependencies::OfGame());

    // The settings panel's animator: the row at _rowPath is off while hidden, slides down
    // and fades in when "IsShow" goes true, fades out when it goes false.
    static Engine::AnimatorController BuildSettingsController(const std::string& _rowPath);
};

} // namespace Practice

namespace Training {

class TrainingUIC;
class TrainingHistory;

using TrainingArea = UIElements::ModeArea<TrainingUIC>;

// The Training area ("trainingUIC"): the task panel with the plan's countdown and, over
// everything, the end card of a session with Again and End.
class TrainingAreaBuilder {
public:
    // With the running game's record, scorer, analytics and history unless others are given.
    static TrainingArea Build(Engine::SceneObject& _parent);
    static TrainingArea Build(Engine::SceneObject& _parent, const ModeDependencies& _dependencies,
                              TrainingHistory& _history);
};

} // namespace Training

} // namespace Numora::UIControllers
