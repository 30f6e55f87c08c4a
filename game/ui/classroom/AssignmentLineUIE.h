// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/services/ClassroomClient.h"
#include "game/screens/UIElement.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIControllers::MainMenu {
class MainMenuUIC;
}

namespace Numora::UIControllers::Classroom {

// The class's part of the menu, on the menu area. Each time the menu shows (at start-up
// and after every game of any mode) it queues the facts answered since the last batch
// for the class and asks for the current assignment. While there is one, a card in the
// tagline's place says it ("Assignment: × 7") and the day's progress toward its goal
// with the due date, counted from today's Training answers in the history; pressing the card trains
// the assignment's set.
class AssignmentLineUIE final : public UIElement {
public:
    // What the card's first line holds at its font.
    static constexpr std::size_t TITLE_CHARACTERS = 30;

    void SetParts(MainMenu::MainMenuUIC& _menu, Engine::SceneObject& _card, Engine::Text& _title, Engine::Text& _goal,
                  Engine::SceneObject* _tagline);
    void OnPressed();
    // Shows the card for _assignment (none: the tagline again) with _done toward its goal.
    void Show(const std::optional<Engine::ClassroomClient::Assignment>& _assignment, std::int64_t _done);
    // Points Training at the assignment's set, or back at the path when there is none (and
    // the focus is still the assignment's); true when Training now trains the assignment.
    static bool FocusOn(const std::optional<Engine::ClassroomClient::Assignment>& _assignment);

    // The card's two lines for an assignment and the day's progress (_done answers or minutes).
    static std::string TitleLine(const Engine::ClassroomClient::Assignment& _assignment);
    static std::string GoalLine(const Engine::ClassroomClient::Assignment& _assignment, std::int64_t _done);
    // Today's Training answers (or whole minutes of answering) in the history, since the
    // assignment was set: the pupil's own count, offline too.
    static std::int64_t DoneToday(const Engine::ClassroomClient::Assignment& _assignment);
    // A set code as the pupil reads it: "m3,9/a20" as "× 3,9 · + 20".
    static std::string SetText(const std::string& _set);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Refresh();

    MainMenu::MainMenuUIC* menu = nullptr;
    Engine::SceneObject* card = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* goal = nullptr;
    Engine::SceneObject* tagline = nullptr;
    std::optional<Engine::ClassroomClient::Assignment> shown;
    int seenVersion = -1;
};

} // namespace Numora::UIControllers::Classroom
