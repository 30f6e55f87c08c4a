// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/quiz/QuizAreaBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/colors/OutlineColorTuner.h"
#include "game/ui/quiz/LevelInfoUIE.h"
#include "game/ui/quiz/QuizUIC.h"
#include "game/ui/quiz/ResultPopup.h"
#include "game/ui/scores/ResultDialogBuilder.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/ModeAreaBuilder.h"
#include "game/ui/Widgets.h"

#include <string>
#include <vector>

namespace Numora::UIControllers::Quiz {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using UIElements::Widgets;

namespace {

constexpr int TASKS_PER_LEVEL = 4;

LevelInfoUIE& BuildLevelInfo(SceneObject& _area)
{
    SceneObject& object = Widgets::Box(_area, "levelInfoUIE", {1.0f, 1.0f}, {-48.0f, -44.0f}, {260.0f, 200.0f});
    auto& levelInfo = object.AddComponent<LevelInfoUIE>();
    SceneObject& caption = Widgets::Box(object, "LevelCaption", {0.5f, 1.0f}, {0.0f, 0.0f}, {260.0f, 48.0f});
    Widgets::Caption(caption, ResLocaleKeys::Quiz_Level, Widgets::MIN_TEXT_SIZE, false, true, TextAnchor::MiddleCenter, true);
    Widgets::Mute(caption);
    SceneObject& info = Widgets::Box(object, "infoText", {0.5f, 1.0f}, {0.0f, -46.0f}, {260.0f, 90.0f});
    levelInfo.SetInfoText(&Widgets::Label(info, "1-1", 72.0f, true));

    SceneObject& strip = Widgets::Box(object, "tasksImages", {0.5f, 0.0f}, {0.0f, 14.0f}, {200.0f, 34.0f});
    std::vector<Engine::Image*> images;
    for (int i = 0; i < TASKS_PER_LEVEL; ++i) {
        const float x = -75.0f + 50.0f * static_cast<float>(i);
        SceneObject& dot = Widgets::Box(strip, std::to_string(i), {0.5f, 0.5f}, {x, 0.0f}, {30.0f, 30.0f});
        auto& image = dot.AddComponent<Engine::Image>();
        image.SetShape(Engine::ImageShape::Circle);
        image.SetRaycastTarget(false);
        // The ring keeps every dot 3:1 from the page, whatever its state's fill.
        dot.AddComponent<Colors::OutlineColorTuner>();
        images.push_back(&image);
    }
    levelInfo.SetTasksImages(std::move(images));
    return levelInfo;
}

ResultPopup& BuildResultPopup(SceneObject& _area)
{
    const auto frame = UIElements::Scores::ResultDialogBuilder::Build(_area, 1080.0f);
    SceneObject& dialog = frame.dialog;

    SceneObject& revive = Widgets::DialogButton(dialog, "reviveBtnObj", 380.0f, ColoredType::ANSWER_GREEN,
                                      ResLocaleKeys::Popup_Revive, false);
    SceneObject& restart =
        Widgets::DialogButton(dialog, "RestartBtn", 220.0f, ColoredType::FIELD, ResLocaleKeys::Popup_Restart, false);
    SceneObject& end = Widgets::DialogButton(dialog, "EndBtn", 60.0f, ColoredType::FIELD, ResLocaleKeys::Popup_End, false);
    // Revive when it is offered (it sits above), else Restart, takes the keyboard first.
    revive.AddComponent<Engine::PrimaryFocus>();
    restart.AddComponent<Engine::PrimaryFocus>();

    auto& popup = UIElements::Scores::ResultDialogBuilder::AddPopup<ResultPopup>(frame, restart, end);
    popup.SetReviveBtnObj(&revive);
    revive.RequireComponent<Engine::Button>().OnClick().Bind("ResultPopup.OnRevivePressed",
                                                             [&popup] { popup.OnRevivePressed(); });
    frame.object.SetActive(false);
    return popup;
}

} // namespace

QuizArea QuizAreaBuilder::Build(SceneObject& _parent)
{
    SceneObject& object = Widgets::Area(_parent, "quizUIC");
    auto& quiz = object.AddComponent<QuizUIC>();

    const UIElements::ModeAreaSpec spec{Data::GameMode::QUIZ, ResLocaleKeys::HowTo_Quiz, "HOWTO_SEEN_QUIZ", "QuizUIC",
                                        [&quiz](SceneObject& _area) { quiz.SetLevelInfoUIE(&BuildLevelInfo(_area)); }};
    const UIElements::ModeAreaParts parts = UIElements::ModeAreaBuilder::Build(object, quiz, spec);
    ResultPopup& popup = BuildResultPopup(object);

    quiz.SetResultPopup(&popup);
    popup.GetResultEvent().Bind("QuizUIC.OnResultPopupEvent",
                                [&quiz](ResultPopup::Result _result) { quiz.OnResultPopupEvent(_result); });

    ModeHooks hooks = ModeHooks::Of(quiz, Data::GameMode::QUIZ, "Quiz", "QZ_Show", parts.backButton, quiz.GetCloseEvent(),
                                   &QuizUIC::PrepareInitGame, &QuizUIC::StartInitGame, &QuizUIC::BackEvent);
    hooks.isClosing = [&quiz] { return quiz.IsShowPopup(); };
    return {object, quiz, parts.backButton, std::move(hooks)};
}

} // namespace Numora::UIControllers::Quiz
