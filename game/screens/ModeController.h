// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "game/screens/UIController.h"

namespace Numora::UIElements::TaskPanel {
class TaskPanelUIE;
}
namespace Numora::UIElements::Scores {
class ScoresUIE;
}

namespace Numora {

// A game mode's controller: it runs its tasks on a task panel and counts the run's points
// on a score counter, both given by the mode's area builder (ModeAreaBuilder).
class ModeController : public UIController {
public:
    // Scene configuration.
    void SetTaskPanel(UIElements::TaskPanel::TaskPanelUIE* _taskPanel) { taskPanel.Set(_taskPanel); }
    void SetScoresUIE(UIElements::Scores::ScoresUIE* _scoresUIE) { scoresUIE.Set(_scoresUIE); }

protected:
    ModeController() = default;

    Engine::SceneRef<UIElements::TaskPanel::TaskPanelUIE> taskPanel{*this, "its task panel"};
    Engine::SceneRef<UIElements::Scores::ScoresUIE> scoresUIE{*this, "its score counter"};
};

} // namespace Numora
