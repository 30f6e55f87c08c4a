// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/screens/ModeDependencies.h"
#include "game/screens/UIController.h"

#include <string>

namespace Numora::UIElements::TaskPanel {
class TaskPanelUIE;
}
namespace Numora::UIElements::Scores {
class ScoresUIE;
}

namespace Numora {

// A game mode's controller: it runs its tasks on a task panel and counts the run's points
// on a score counter, both given by the mode's area builder (ModeAreaBuilder), with the
// record, scorer and analytics it uses (ModeDependencies).
//
// The analytics every mode sends alike are sent here under the mode's event prefix
// ("PRCTC"): <prefix>_B_SysBack or <prefix>_B_Back for a back press, <prefix>_B_Ok for
// the panel's Next, <prefix>_EV_FirstMove on a game's first answer and
// <prefix>_EV_SilentBack when a game ends before any answer.
class ModeController : public UIController {
public:
    // Scene configuration.
    void SetTaskPanel(UIElements::TaskPanel::TaskPanelUIE* _taskPanel) { taskPanel.Set(_taskPanel); }
    void SetScoresUIE(UIElements::Scores::ScoresUIE* _scoresUIE) { scoresUIE.Set(_scoresUIE); }
    void SetDependencies(const ModeDependencies& _dependencies) { dependencies.Set(&_dependencies); }

protected:
    explicit ModeController(const char* _eventPrefix) : eventPrefix(_eventPrefix) {}

    const ModeDependencies& Deps() const { return *dependencies; }
    void Send(const char* _suffix) const { Deps().analytics.Send(eventPrefix + _suffix); }

    // A new game: no answer yet.
    void ResetMoves() { isFirstTaskDone = false; }
    bool HasMoved() const { return isFirstTaskDone; }
    // On every answer; the first of a game sends FirstMove.
    void NoteMove();
    void SendBack(bool _isSystem) const
    {
        Send(_isSystem ? AnalyticsEvents::SYS_BACK_SUFFIX : AnalyticsEvents::BACK_SUFFIX);
    }
    void SendNext() const { Send(AnalyticsEvents::NEXT_SUFFIX); }
    // At a game's end.
    void SendSilentBackIfNoMove() const;

    Engine::SceneRef<UIElements::TaskPanel::TaskPanelUIE> taskPanel{*this, "its task panel"};
    Engine::SceneRef<UIElements::Scores::ScoresUIE> scoresUIE{*this, "its score counter"};

private:
    Engine::SceneRef<const ModeDependencies> dependencies{*this, "its record, scorer and analytics"};
    std::string eventPrefix;
    bool isFirstTaskDone = false;
};

} // namespace Numora
