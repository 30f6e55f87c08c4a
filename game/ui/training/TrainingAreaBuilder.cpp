// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/ModeAreas.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/screens/PopupAnimator.h"
#include "game/ui/ModeAreaBuilder.h"
#include "game/ui/Widgets.h"
#include "game/ui/training/TrainingEndPopup.h"
#include "game/ui/training/TrainingFocus.h"
#include "game/ui/training/TrainingHistory.h"
#include "game/ui/training/TrainingSetPicker.h"
#include "game/ui/training/TrainingSetPickerBuilder.h"
#include "game/ui/training/TrainingUIC.h"

namespace Numora::UIControllers::Training {

using Colors::ColoredType;
using Engine::SceneObject;
using UIElements::Widgets;

namespace {

constexpr float DIALOG_HEIGHT = 1230.0f;

Engine::Text& Line(SceneObject& _dialog, const char* _name, float _y, float _size, Widgets::Weight _weight)
{
    SceneObject& object = Widgets::Box(_dialog, _name, {0.5f, 1.0f}, {0.0f, _y}, {800.0f, _size + 20.0f});
    Engine::Text& text = Widgets::Label(object, "", _size, _weight);
    text.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    return text;
}

TrainingEndPopup& BuildEndPopup(SceneObject& _area)
{
    SceneObject& object = Widgets::Fill(_area, "endPopup");
    object.AddComponent<Engine::CanvasGroup>();
    // Full-screen and drawn first: it dims the session behind and takes every tap outside.
    SceneObject& blocker = Widgets::Fill(object, "Blocker", -Widgets::SHADE_BLEED);
    Widgets::Shape(blocker, ColoredType::POPUP_SHADOW, 0.0f);
    Engine::Button& blockerButton = Widgets::StillButton(blocker);

    const Engine::Vector2 size{900.0f, DIALOG_HEIGHT};
    Widgets::CardShadow(object, "DialogShadow", {0.5f, 0.5f}, {0.0f, 0.0f}, size, {0.5f, 0.5f}, 60.0f);
    SceneObject& dialog = Widgets::Box(object, "Dialog", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Widgets::Shape(dialog, ColoredType::BUTTON, 60.0f);

    SceneObject& title = Widgets::Box(dialog, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 70.0f});
    Widgets::Caption(title, ResLocaleKeys::Result_Title, 46.0f, Widgets::Weight::BOLD, Widgets::Ink::THEMED,
                     Engine::TextAnchor::MiddleCenter, Widgets::Letters::CAPS);
    Widgets::Mute(title);

    TrainingEndPopup::Parts parts;
    parts.right = &Line(dialog, "rightText", -170.0f, 120.0f, Widgets::Weight::BOLD);
    parts.mastered = &Line(dialog, "masteredText", -320.0f, 48.0f, Widgets::Weight::REGULAR);
    parts.due = &Line(dialog, "dueText", -400.0f, 48.0f, Widgets::Weight::REGULAR);
    parts.stage = &Line(dialog, "stageText", -480.0f, 48.0f, Widgets::Weight::REGULAR);
    // The stage's bar: a track in the field colour, filled in the accent across its share.
    SceneObject& bar = Widgets::Box(dialog, "StageBar", {0.5f, 1.0f}, {0.0f, -560.0f}, {720.0f, 36.0f});
    Widgets::Shape(bar, ColoredType::FIELD, 18.0f);
    SceneObject& fill = Widgets::Fill(bar, "Fill");
    Widgets::Shape(fill, ColoredType::TASK_INDICATOR, 18.0f);
    parts.barFill = &fill.RequireComponent<Engine::RectTransform>();
    parts.streak = &Line(dialog, "streakText", -620.0f, 48.0f, Widgets::Weight::REGULAR);

    SceneObject& again = Widgets::DialogButton(dialog, "AgainBtn", 220.0f, ColoredType::TASK_INDICATOR,
                                               ResLocaleKeys::Training_Again, true);
    again.AddComponent<Engine::PrimaryFocus>();
    SceneObject& end =
        Widgets::DialogButton(dialog, "EndBtn", 60.0f, ColoredType::FIELD, ResLocaleKeys::Popup_End, false);
    SceneObject& sets =
        Widgets::DialogButton(dialog, "SetsBtn", 380.0f, ColoredType::FIELD, ResLocaleKeys::Training_Sets, false);

    auto& animator = object.AddComponent<Engine::Animator>(PopupAnimator::Build("Dialog"));
    auto& popup = object.AddComponent<TrainingEndPopup>();
    popup.SetPopupAnimator(&animator);
    popup.SetParts(parts);
    blockerButton.OnClick().Bind("TrainingEndPopup.OnRaycastBlockPressed", [&popup] { popup.OnRaycastBlockPressed(); });
    again.RequireComponent<Engine::Button>().OnClick().Bind("TrainingEndPopup.OnAgainPressed",
                                                            [&popup] { popup.OnAgainPressed(); });
    end.RequireComponent<Engine::Button>().OnClick().Bind("TrainingEndPopup.OnEndPressed",
                                                          [&popup] { popup.OnEndPressed(); });
    sets.RequireComponent<Engine::Button>().OnClick().Bind("TrainingEndPopup.OnSetsPressed",
                                                           [&popup] { popup.OnSetsPressed(); });
    object.SetActive(false);
    return popup;
}

} // namespace

TrainingArea TrainingAreaBuilder::Build(SceneObject& _parent)
{
    // A new game starts on the path: a set chosen in an earlier game (of a test in the same
    // process) is not this one's.
    TrainingFocus::OfGame().ChoosePath();
    return Build(_parent, ModeDependencies::OfGame(), TrainingHistory::OfGame());
}

TrainingArea TrainingAreaBuilder::Build(SceneObject& _parent, const ModeDependencies& _dependencies,
                                        TrainingHistory& _history)
{
    TrainingArea area = UIElements::ModeAreaBuilder::Build<TrainingUIC>(
        _parent, {.gameMode = Data::GameMode::TRAINING, .name = "Training", .showEvent = AnalyticsEvents::TRN_SHOW,
                  .objectName = "trainingUIC", .controllerName = "TrainingUIC",
                  .howToKey = ResLocaleKeys::HowTo_Training, .howToSeenKey = "HOWTO_SEEN_TRAINING",
                  .prepare = &TrainingUIC::PrepareGame, .start = &TrainingUIC::StartGame,
                  .back = &TrainingUIC::BackEvent, .endEvent = &TrainingUIC::GetBackEvent,
                  .isClosing = &TrainingUIC::IsClosing, .dependencies = &_dependencies});
    TrainingUIC& training = area.controller;
    training.SetHistory(_history);
    // Last, so that the card lies over the panel and takes presses.
    TrainingEndPopup& popup = BuildEndPopup(area.object);
    training.SetEndPopup(&popup);
    popup.GetResultEvent().Bind("TrainingUIC.OnEndPopupEvent",
                                [&training](TrainingEndPopup::Result _result) { training.OnEndPopupEvent(_result); });
    // Over the end card, which it opens from.
    TrainingSetPicker& picker = TrainingSetPickerBuilder::Build(area.object, _dependencies.text);
    training.SetSetPicker(&picker);
    picker.GetResultEvent().Bind("TrainingUIC.OnSetPickerEvent", [&training](bool _chosen) { training.OnSetPickerEvent(_chosen); });
    return area;
}

} // namespace Numora::UIControllers::Training
