// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/ModeAreaBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/Widgets.h"
#include "game/ui/scores/ScoresBuilder.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/HowToUIE.h"
#include "game/ui/taskpanel/TaskPanelBuilder.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

namespace Numora::UIElements {

ModeAreaParts ModeAreaBuilder::BuildParts(Engine::SceneObject& _area, const ModeAreaSpec& _spec,
                                          std::function<void(bool, float)> _onTaskResult, std::function<void()> _onTaskNext)
{
    Engine::Button& back = Widgets::BackButton(_area);
    auto& scores = Scores::ScoresBuilder::Build(_area, {0.5f, 1.0f}, {0.0f, -40.0f}, Scores::ScoresBuilder::COUNTER_SIZE, 120.0f);
    if (_spec.addTopRight) {
        _spec.addTopRight(_area);
    }
    auto& panel = TaskPanel::TaskPanelBuilder::Build(_area, _spec.gameMode);
    TaskPanel::HowToUIE::Build(panel, _spec.howToKey, _spec.howToSeenKey);
    panel.GetResultEvent().Bind(_spec.controllerName + ".OnTaskResultEvent", std::move(_onTaskResult));
    panel.GetNextEvent().Bind(_spec.controllerName + ".OnTaskNextEvent", std::move(_onTaskNext));
    return {back, scores, panel};
}

} // namespace Numora::UIElements
