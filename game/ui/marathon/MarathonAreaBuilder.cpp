// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/ModeAreas.h"

#include "engine/core/SceneObject.h"
#include "game/ResLocaleKeys.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/ui/ModeAreaBuilder.h"
#include "game/ui/marathon/MarathonUIC.h"
#include "game/ui/marathon/ResultPopup.h"
#include "game/ui/marathon/TasksInfoUIE.h"

namespace Numora::UIControllers::Marathon {

using Colors::ColoredType;
using Engine::SceneObject;

namespace {

TasksInfoUIE& BuildTasksInfo(SceneObject& _area)
{
    const auto card = UIElements::ModeAreaBuilder::BuildTopRightCard<TasksInfoUIE>(
        _area, {.name = "tasksInfoUIE", .height = 150.0f, .captionName = "TasksCaption",
                .captionKey = ResLocaleKeys::Marathon_TasksInfo, .valueName = "counterText", .initialValue = "1/48",
                .valueSize = 64.0f});
    card.info.SetCounterText(&card.value);
    return card.info;
}

ResultPopup& BuildResultPopup(SceneObject& _area, const ModeDependencies& _dependencies)
{
    auto& popup = UIElements::ModeAreaBuilder::BuildResultPopup<ResultPopup>(
        _area, {.dialogHeight = 920.0f, .restartRole = ColoredType::TASK_INDICATOR, .isRestartBold = true});
    popup.SetDependencies(_dependencies);
    return popup;
}

} // namespace

MarathonArea MarathonAreaBuilder::Build(SceneObject& _parent, const ModeDependencies& _dependencies)
{
    MarathonArea area = UIElements::ModeAreaBuilder::Build<MarathonUIC>(
        _parent, {.gameMode = Data::GameMode::MARATHON, .name = "Marathon", .showEvent = AnalyticsEvents::MRTHN_SHOW,
                  .objectName = "marathonUIC", .controllerName = "MarathonUIC",
                  .howToKey = ResLocaleKeys::HowTo_Marathon, .howToSeenKey = "HOWTO_SEEN_MARATHON",
                  .prepare = &MarathonUIC::PrepareGame, .start = &MarathonUIC::StartGame, .back = &MarathonUIC::BackGame,
                  .endEvent = &MarathonUIC::GetBackEvent,
                  .addTopRight = [](SceneObject& _area, MarathonUIC& _marathon) {
                      _marathon.SetTasksInfoUIE(&BuildTasksInfo(_area));
                  },
                  .dependencies = &_dependencies});
    UIElements::ModeAreaBuilder::AttachResultPopup(area.controller, BuildResultPopup(area.object, _dependencies),
                                                   "MarathonUIC.OnResultPopupEvent");
    return area;
}

} // namespace Numora::UIControllers::Marathon
