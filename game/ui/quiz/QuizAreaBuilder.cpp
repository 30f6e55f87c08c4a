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
#include "game/screens/PopupAnimator.h"
#include "game/ui/quiz/LevelInfoUIE.h"
#include "game/ui/quiz/QuizUIC.h"
#include "game/ui/quiz/ResultPopup.h"
#include "game/ui/scores/ResultDialogBuilder.h"
#include "game/ui/scores/ScoresBuilder.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/HowToUIE.h"
#include "game/ui/taskpanel/TaskPanelBuilder.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/taskpanel/Widgets.h"

#include <string>
#include <vector>

namespace Numora::UIControllers::Quiz {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Vector2;
using UIElements::TaskPanel::Widgets;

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
    SceneObject& object = frame.object;
    SceneObject& dialog = frame.dialog;
    Engine::Button& blockerButton = frame.blockerButton;
    auto& scores = frame.scores;

    SceneObject& revive = Widgets::DialogButton(dialog, "reviveBtnObj", 380.0f, ColoredType::ANSWER_GREEN,
                                      ResLocaleKeys::Popup_Revive, false);
    SceneObject& restart =
        Widgets::DialogButton(dialog, "RestartBtn", 220.0f, ColoredType::FIELD, ResLocaleKeys::Popup_Restart, false);
    SceneObject& end = Widgets::DialogButton(dialog, "EndBtn", 60.0f, ColoredType::FIELD, ResLocaleKeys::Popup_End, false);
    // Revive when it is offered (it sits above), else Restart, takes the keyboard first.
    revive.AddComponent<Engine::PrimaryFocus>();
    restart.AddComponent<Engine::PrimaryFocus>();

    auto& animator = object.AddComponent<Engine::Animator>(PopupAnimator::Build("Dialog"));
    auto& popup = object.AddComponent<ResultPopup>();
    popup.SetPopupAnimator(&animator);
    popup.SetScoresUIE(&scores);
    popup.SetReviveBtnObj(&revive);
    popup.SetFactsUIE(&frame.facts);

    blockerButton.OnClick().Bind("ResultPopup.OnRaycastBlockPressed", [&popup] { popup.OnRaycastBlockPressed(); });
    revive.GetComponent<Engine::Button>()->OnClick().Bind("ResultPopup.OnRevivePressed",
                                                          [&popup] { popup.OnRevivePressed(); });
    restart.GetComponent<Engine::Button>()->OnClick().Bind("ResultPopup.OnRestartPressed",
                                                           [&popup] { popup.OnRestartPressed(); });
    end.GetComponent<Engine::Button>()->OnClick().Bind("ResultPopup.OnEndPressed", [&popup] { popup.OnEndPressed(); });

    object.SetActive(false);
    return popup;
}

} // namespace

QuizArea QuizAreaBuilder::Build(SceneObject& _parent)
{
    SceneObject& object = Widgets::Area(_parent, "quizUIC");
    auto& quiz = object.AddComponent<QuizUIC>();

    Engine::Button& back = Widgets::BackButton(object);
    auto& scores = UIElements::Scores::ScoresBuilder::Build(object, {0.5f, 1.0f}, {0.0f, -40.0f}, UIElements::Scores::ScoresBuilder::COUNTER_SIZE,
                                                            120.0f);
    LevelInfoUIE& levelInfo = BuildLevelInfo(object);
    auto& panel = UIElements::TaskPanel::TaskPanelBuilder::Build(object, Data::GameMode::QUIZ);
    UIElements::TaskPanel::HowToUIE::Build(panel, ResLocaleKeys::HowTo_Quiz, "HOWTO_SEEN_QUIZ");
    ResultPopup& popup = BuildResultPopup(object);

    quiz.SetResultPopup(&popup);
    quiz.SetLevelInfoUIE(&levelInfo);
    quiz.SetScoresUIE(&scores);
    quiz.SetTaskPanel(&panel);
    panel.GetResultEvent().Bind("QuizUIC.OnTaskResultEvent",
                                [&quiz](bool _result, float _remainingTime) { quiz.OnTaskResultEvent(_result, _remainingTime); });
    panel.GetNextEvent().Bind("QuizUIC.OnTaskNextEvent", [&quiz] { quiz.OnTaskNextEvent(); });
    popup.GetResultEvent().Bind("QuizUIC.OnResultPopupEvent",
                                [&quiz](ResultPopup::Result _result) { quiz.OnResultPopupEvent(_result); });
    return {object, quiz, back};
}

} // namespace Numora::UIControllers::Quiz
