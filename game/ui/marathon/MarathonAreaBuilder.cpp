// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/marathon/MarathonAreaBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/marathon/MarathonUIC.h"
#include "game/ui/marathon/ResultPopup.h"
#include "game/ui/marathon/TasksInfoUIE.h"
#include "game/ui/scores/ResultDialogBuilder.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/ModeAreaBuilder.h"
#include "game/ui/Widgets.h"

#include <string>

namespace Numora::UIControllers::Marathon {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using UIElements::Widgets;

namespace {

TasksInfoUIE& BuildTasksInfo(SceneObject& _area)
{
    SceneObject& object = Widgets::Box(_area, "tasksInfoUIE", {1.0f, 1.0f}, {-48.0f, -44.0f}, {260.0f, 150.0f});
    auto& tasksInfo = object.AddComponent<TasksInfoUIE>();
    SceneObject& caption = Widgets::Box(object, "TasksCaption", {0.5f, 1.0f}, {0.0f, 0.0f}, {260.0f, 48.0f});
    Widgets::Caption(caption, ResLocaleKeys::Marathon_TasksInfo, Widgets::MIN_TEXT_SIZE, false, true, TextAnchor::MiddleCenter, true);
    Widgets::Mute(caption);
    SceneObject& counter = Widgets::Box(object, "counterText", {0.5f, 1.0f}, {0.0f, -46.0f}, {260.0f, 90.0f});
    tasksInfo.SetCounterText(&Widgets::Label(counter, "1/48", 64.0f, true));
    return tasksInfo;
}

ResultPopup& BuildResultPopup(SceneObject& _area)
{
    const auto frame = UIElements::Scores::ResultDialogBuilder::Build(_area, 920.0f);
    SceneObject& dialog = frame.dialog;

    SceneObject& restart = Widgets::DialogButton(dialog, "RestartBtn", 220.0f, ColoredType::TASK_INDICATOR,
                                       ResLocaleKeys::Popup_Restart, true);
    SceneObject& end = Widgets::DialogButton(dialog, "EndBtn", 60.0f, ColoredType::FIELD, ResLocaleKeys::Popup_End, false);
    restart.AddComponent<Engine::PrimaryFocus>();

    auto& popup = UIElements::Scores::ResultDialogBuilder::AddPopup<ResultPopup>(frame, restart, end);
    frame.object.SetActive(false);
    return popup;
}

} // namespace

MarathonArea MarathonAreaBuilder::Build(SceneObject& _parent)
{
    SceneObject& object = Widgets::Area(_parent, "marathonUIC");
    auto& marathon = object.AddComponent<MarathonUIC>();

    const UIElements::ModeAreaSpec spec{Data::GameMode::MARATHON, ResLocaleKeys::HowTo_Marathon, "HOWTO_SEEN_MARATHON", "MarathonUIC",
                                        [&marathon](SceneObject& _area) { marathon.SetTasksInfoUIE(&BuildTasksInfo(_area)); }};
    const UIElements::ModeAreaParts parts = UIElements::ModeAreaBuilder::Build(object, marathon, spec);
    ResultPopup& popup = BuildResultPopup(object);

    marathon.SetResultPopup(&popup);
    popup.GetResultEvent().Bind("MarathonUIC.OnResultPopupEvent",
                                [&marathon](ResultPopup::Result _result) { marathon.OnResultPopupEvent(_result); });

    ModeHooks hooks = ModeHooks::Of(marathon, Data::GameMode::MARATHON, "Marathon", "MRTHN_Show", parts.backButton, marathon.GetBackEvent(),
                                   &MarathonUIC::PrepareGame, &MarathonUIC::StartGame, &MarathonUIC::BackGame);
    return {object, marathon, parts.backButton, std::move(hooks)};
}

} // namespace Numora::UIControllers::Marathon
