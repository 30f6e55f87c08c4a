#include "game/ui/marathon/MarathonAreaBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/screens/PopupAnimator.h"
#include "game/ui/marathon/MarathonUIC.h"
#include "game/ui/marathon/ResultPopup.h"
#include "game/ui/marathon/TasksInfoUIE.h"
#include "game/ui/scores/ResultDialogBuilder.h"
#include "game/ui/scores/ScoresBuilder.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/HowToUIE.h"
#include "game/ui/taskpanel/TaskPanelBuilder.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/taskpanel/Widgets.h"

#include <string>

namespace Numora::UIControllers::Marathon {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Vector2;
using UIElements::TaskPanel::Widgets;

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
    SceneObject& object = frame.object;
    SceneObject& dialog = frame.dialog;
    Engine::Button& blockerButton = frame.blockerButton;
    auto& scores = frame.scores;

    SceneObject& restart = Widgets::DialogButton(dialog, "RestartBtn", 220.0f, ColoredType::TASK_INDICATOR,
                                       ResLocaleKeys::Popup_Restart, true);
    SceneObject& end = Widgets::DialogButton(dialog, "EndBtn", 60.0f, ColoredType::FIELD, ResLocaleKeys::Popup_End, false);
    restart.AddComponent<Engine::PrimaryFocus>();

    auto& animator = object.AddComponent<Engine::Animator>(PopupAnimator::Build("Dialog"));
    auto& popup = object.AddComponent<ResultPopup>();
    popup.SetPopupAnimator(&animator);
    popup.SetScoresUIE(&scores);
    popup.SetFactsUIE(&frame.facts);

    blockerButton.OnClick().Bind("ResultPopup.OnRaycastBlockPressed", [&popup] { popup.OnRaycastBlockPressed(); });
    restart.GetComponent<Engine::Button>()->OnClick().Bind("ResultPopup.OnRestartPressed",
                                                           [&popup] { popup.OnRestartPressed(); });
    end.GetComponent<Engine::Button>()->OnClick().Bind("ResultPopup.OnEndPressed", [&popup] { popup.OnEndPressed(); });

    object.SetActive(false);
    return popup;
}

} // namespace

MarathonArea MarathonAreaBuilder::Build(SceneObject& _parent)
{
    SceneObject& object = Widgets::Area(_parent, "marathonUIC");
    auto& marathon = object.AddComponent<MarathonUIC>();

    Engine::Button& back = Widgets::BackButton(object);
    auto& scores = UIElements::Scores::ScoresBuilder::Build(object, {0.5f, 1.0f}, {0.0f, -40.0f}, UIElements::Scores::ScoresBuilder::COUNTER_SIZE,
                                                            120.0f);
    TasksInfoUIE& tasksInfo = BuildTasksInfo(object);
    auto& panel = UIElements::TaskPanel::TaskPanelBuilder::Build(object, Data::GameMode::MARATHON);
    UIElements::TaskPanel::HowToUIE::Build(panel, ResLocaleKeys::HowTo_Marathon, "HOWTO_SEEN_MARATHON");
    ResultPopup& popup = BuildResultPopup(object);

    marathon.SetResultPopup(&popup);
    marathon.SetTaskPanel(&panel);
    marathon.SetScoresUIE(&scores);
    marathon.SetTasksInfoUIE(&tasksInfo);
    panel.GetResultEvent().Bind("MarathonUIC.OnTaskResultEvent", [&marathon](bool _result, float _remainingTime) {
        marathon.OnTaskResultEvent(_result, _remainingTime);
    });
    panel.GetNextEvent().Bind("MarathonUIC.OnTaskNextEvent", [&marathon] { marathon.OnTaskNextEvent(); });
    popup.GetResultEvent().Bind("MarathonUIC.OnResultPopupEvent",
                                [&marathon](ResultPopup::Result _result) { marathon.OnResultPopupEvent(_result); });
    return {object, marathon, back};
}

} // namespace Numora::UIControllers::Marathon
