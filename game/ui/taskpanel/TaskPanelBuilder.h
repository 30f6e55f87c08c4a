// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/GameMode.h"

namespace Engine {
class SceneObject;
}

namespace Numora::UIElements::TaskPanel {

class TaskPanelUIE;

// Builds the task panel of a mode area for a portrait phone screen: the countdown pill,
// the task card with its points flash, the four answer buttons in a 2 × 2 grid (keys 1–4)
// with the blocker over them, and the Next button below (Enter or Space). The panel's own
// wiring (buttons, timer and Next to the panel) is bound here; the mode binds the panel's
// result and next events. The object is named "taskPanel" and fills _parent, whose top
// ~300 units are left free for the area's score and level.
class TaskPanelBuilder {
public:
    // _mode names the games the panel records in the history.
    static TaskPanelUIE& Build(Engine::SceneObject& _parent, Data::GameMode _mode);
};

} // namespace Numora::UIElements::TaskPanel
