// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/screens/ModeHooks.h"

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Numora::UIControllers::Quiz {

class QuizUIC;

// What a screen needs of a built Quiz area.
struct QuizArea {
    Engine::SceneObject& object;
    QuizUIC& quizUIC;
    // The on-screen back button; the screen binds it (its press is a back press with
    // _isSystem false on the road through the screen).
    Engine::Button& backButton;
    // How a host screen drives the mode.
    ModeHooks hooks;
};

// Builds the whole Quiz area under _parent (a rectangle under a canvas, filled by the
// area): score, level and back button at the top, the task panel in the middle and the
// result popup over everything, themed and with captions bound to the string table.
// Every object carries the name of the field that refers to it, and every listener the
// area needs is bound here by its handler's name (task panel and popup to the quiz).
// The area object, named "quizUIC", starts active; the screen decides when it shows.
class QuizAreaBuilder {
public:
    static QuizArea Build(Engine::SceneObject& _parent);
};

} // namespace Numora::UIControllers::Quiz
