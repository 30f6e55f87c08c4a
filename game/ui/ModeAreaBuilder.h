// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/GameMode.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Numora::UIElements::Scores {
class ScoresUIE;
}
namespace Numora::UIElements::TaskPanel {
class TaskPanelUIE;
}

namespace Numora::UIElements {

// The parts every mode area has: back button and score at the top, the task panel with its
// first-time line in the middle.
struct ModeAreaParts {
    Engine::Button& backButton;
    Scores::ScoresUIE& scores;
    TaskPanel::TaskPanelUIE& panel;
};

// What a mode's area builder tells the shared one.
struct ModeAreaSpec {
    Data::GameMode gameMode = Data::GameMode::QUIZ;
    const char* howToKey = "";    // the first-time line's string
    const char* howToSeenKey = ""; // the preference that remembers it was seen
    // The controller's name for its handlers: "QuizUIC".
    std::string controllerName;
    // Adds the mode's own piece at the top right (level info, task counter), between the
    // score and the task panel; may be empty.
    std::function<void(Engine::SceneObject& _area)> addTopRight;
};

// Builds what all mode areas repeat under _area (the area object, with its controller on
// it already) and binds the panel's result and Next to the controller.
class ModeAreaBuilder {
public:
    // Sets the controller's score counter and task panel and binds its OnTaskResultEvent and
    // OnTaskNextEvent as "<controllerName>.OnTaskResultEvent" and "….OnTaskNextEvent".
    template <class Controller>
    static ModeAreaParts Build(Engine::SceneObject& _area, Controller& _controller, const ModeAreaSpec& _spec)
    {
        const ModeAreaParts parts = BuildParts(
            _area, _spec,
            [&_controller](bool _result, float _remainingTime) { _controller.OnTaskResultEvent(_result, _remainingTime); },
            [&_controller] { _controller.OnTaskNextEvent(); });
        _controller.SetScoresUIE(&parts.scores);
        _controller.SetTaskPanel(&parts.panel);
        return parts;
    }

private:
    static ModeAreaParts BuildParts(Engine::SceneObject& _area, const ModeAreaSpec& _spec,
                                    std::function<void(bool, float)> _onTaskResult, std::function<void()> _onTaskNext);
};

} // namespace Numora::UIElements
