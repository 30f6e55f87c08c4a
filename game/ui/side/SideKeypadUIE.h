// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/screens/UIElement.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Numora::UIElements::TaskPanel {
class KeyShortcut;
class TaskPanelUIE;
class TypedAnswerUIE;
} // namespace Numora::UIElements::TaskPanel

namespace Numora::UIElements::Side {

// The typed-answer keypad beside the column of a wide window, so that the column keeps
// the answer field where the four answers stand and nothing else. Its keys edit the field
// of the game on screen; its blocker follows the column's, so the keys take presses only
// while the task runs, as the column's own keypad does.
class SideKeypadUIE : public UIElement {
public:
    // Scene configuration.
    void SetBlockerObj(Engine::SceneObject* _blocker) { blocker = _blocker; }
    void SetOkShortcut(TaskPanel::KeyShortcut* _okShortcut) { okShortcut = _okShortcut; }
    TaskPanel::KeyShortcut* OkShortcut() const { return okShortcut; }

    // The panel whose field the keys edit; null while no game is on screen.
    void SetTarget(TaskPanel::TaskPanelUIE* _panel);
    TaskPanel::TypedAnswerUIE* Field() const;

    // Bound to the keys.
    void Type(const char* _text);
    void Erase();
    void Submit();

protected:
    void OnLateFrame() override;

private:
    Engine::SceneObject* blocker = nullptr;
    TaskPanel::KeyShortcut* okShortcut = nullptr;
    TaskPanel::TaskPanelUIE* panel = nullptr;
    Engine::SceneObject* panelBlocker = nullptr;
};

} // namespace Numora::UIElements::Side
