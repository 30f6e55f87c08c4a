// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/ModeAreas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "game/ResLocaleKeys.h"
#include "game/colors/OutlineColorTuner.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/ui/ModeAreaBuilder.h"
#include "game/ui/Widgets.h"
#include "game/ui/quiz/LevelInfoUIE.h"
#include "game/ui/quiz/QuizUIC.h"
#include "game/ui/quiz/ResultPopup.h"

#include <string>
#include <vector>

namespace Numora::UIControllers::Quiz {

using Colors::ColoredType;
using Engine::SceneObject;
using UIElements::Widgets;

namespace {

constexpr int TASKS_PER_LEVEL = 4;

LevelInfoUIE& BuildLevelInfo(SceneObject& _area)
{
    const auto card = UIElements::ModeAreaBuilder::BuildTopRightCard<LevelInfoUIE>(
        _area, {.name = "levelInfoUIE", .height = 200.0f, .captionName = "LevelCaption", .captionKey = ResLocaleKeys::Quiz_Level,
                .valueName = "infoText", .initialValue = "1-1", .valueSize = 72.0f});
    LevelInfoUIE& levelInfo = card.info;
    levelInfo.SetInfoText(&card.value);

    SceneObject& strip = Widgets::Box(levelInfo.Object(), "tasksImages", {0.5f, 0.0f}, {0.0f, 14.0f}, {200.0f, 34.0f});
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

ResultPopup& BuildResultPopup(SceneObject& _area, const ModeDependencies& _dependencies)
{
    SceneObject* revive = nullptr;
    auto addRevive = [&revive](SceneObject& _dialog) {
        revive = &Widgets::DialogButton(_dialog, "reviveBtnObj", 380.0f, ColoredType::ANSWER_GREEN,
                                        ResLocaleKeys::Popup_Revive, false);
        // Revive when it is offered (it sits above), else Restart, takes the keyboard first.
        revive->AddComponent<Engine::PrimaryFocus>();
    };
    auto& popup = UIElements::ModeAreaBuilder::BuildResultPopup<ResultPopup>(
        _area, {.dialogHeight = 1080.0f, .restartRole = ColoredType::FIELD, .addAbove = addRevive});
    popup.SetReviveBtnObj(revive);
    popup.SetDependencies(_dependencies);
    revive->RequireComponent<Engine::Button>().OnClick().Bind("ResultPopup.OnRevivePressed",
                                                              [&popup] { popup.OnRevivePressed(); });
    return popup;
}

} // namespace

QuizArea QuizAreaBuilder::Build(SceneObject& _parent, const ModeDependencies& _dependencies)
{
    QuizArea area = UIElements::ModeAreaBuilder::Build<QuizUIC>(
        _parent, {.gameMode = Data::GameMode::QUIZ, .name = "Quiz", .showEvent = AnalyticsEvents::QZ_SHOW,
                  .objectName = "quizUIC", .controllerName = "QuizUIC",
                  .howToKey = ResLocaleKeys::HowTo_Quiz, .howToSeenKey = "HOWTO_SEEN_QUIZ",
                  .prepare = &QuizUIC::PrepareInitGame, .start = &QuizUIC::StartInitGame, .back = &QuizUIC::BackEvent,
                  // Back presses wait while the result popup still hides.
                  .endEvent = &QuizUIC::GetCloseEvent, .isClosing = &QuizUIC::IsShowPopup,
                  .addTopRight = [](SceneObject& _area, QuizUIC& _quiz) { _quiz.SetLevelInfoUIE(&BuildLevelInfo(_area)); },
                  .dependencies = &_dependencies});
    UIElements::ModeAreaBuilder::AttachResultPopup(area.controller, BuildResultPopup(area.object, _dependencies), "QuizUIC.OnResultPopupEvent");
    return area;
}

} // namespace Numora::UIControllers::Quiz
