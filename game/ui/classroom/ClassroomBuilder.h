// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {
class SceneObject;
}

namespace Numora::UIControllers::MainMenu {
class MainMenuUIC;
}

namespace Numora::UIControllers::Classroom {

class ClassroomUIC;

// Builds the class's parts of the menu: the class screen ("classroomScreen", over the
// records screen), the button on the records screen's shared card that opens it
// ("ClassBtn"), and the assignment line between the score card and the mode buttons
// ("AssignmentBtn"), which shows only while the pupil has an assignment.
class ClassroomBuilder {
public:
    static ClassroomUIC& Build(Engine::SceneObject& _area);
    // _card: the records screen's shared card.
    static void AddOpenButton(Engine::SceneObject& _card, ClassroomUIC& _screen);
    static void AddAssignmentLine(Engine::SceneObject& _area, MainMenu::MainMenuUIC& _menu);
};

} // namespace Numora::UIControllers::Classroom
