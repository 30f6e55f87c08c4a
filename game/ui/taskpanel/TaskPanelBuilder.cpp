// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/TaskPanelBuilder.h"

#include "game/history/TaskHistory.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AccessibleView.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/HideWhilePaused.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/colors/OutlineColorTuner.h"
#include "game/colors/TextColorTuner.h"
#include "game/ui/taskpanel/AddScoresUIE.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "game/ui/taskpanel/KeyShortcut.h"
#include "game/ui/taskpanel/NextUIE.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/taskpanel/TaskTimerUIE.h"
#include "game/ui/taskpanel/TypedAnswerUIE.h"
#include "game/ui/Widgets.h"

#include <array>
#include <string>

namespace Numora::UIElements::TaskPanel {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Vector2;

namespace {

constexpr Vector2 TOP{0.5f, 1.0f};
constexpr float CARD_WIDTH = 960.0f;
constexpr float CARD_CORNER = 48.0f;
constexpr float TIMER_TOP = -320.0f;
constexpr float CARD_TOP = -490.0f;
constexpr float CARD_HEIGHT = 470.0f;
constexpr float GRID_TOP = -1010.0f;
constexpr float ANSWER_WIDTH = 460.0f;
constexpr float ANSWER_HEIGHT = 260.0f;
constexpr float GAP = 40.0f;
constexpr float NEXT_TOP = -1650.0f;

TaskTimerUIE& BuildTimer(SceneObject& _panel)
{
    SceneObject& object = Widgets::Box(_panel, "taskTimer", TOP, {0.0f, TIMER_TOP}, {420.0f, 110.0f});
    // On BUTTON rather than FIELD: the warning red reads at 4.5:1 on it in both themes.
    Widgets::Shape(object, ColoredType::BUTTON, 55.0f).SetRaycastTarget(false);
    auto& timer = object.AddComponent<TaskTimerUIE>();

    SceneObject& title = Widgets::Box(object, "titleText", {0.0f, 0.5f}, {44.0f, 0.0f}, {170.0f, 80.0f});
    timer.SetTitleText(&Widgets::Caption(title, ResLocaleKeys::Timer_Time, Widgets::MIN_TEXT_SIZE, Widgets::Weight::REGULAR, Widgets::Ink::OWN, TextAnchor::MiddleLeft));
    SceneObject& value = Widgets::Box(object, "timerText", {1.0f, 0.5f}, {-48.0f, 0.0f}, {170.0f, 90.0f});
    timer.SetTimerText(&Widgets::Label(value, "", 64.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN, TextAnchor::MiddleRight));

    // The sleep mark: a small badge on the pill's edge while the first task waits.
    SceneObject& zz = Widgets::Box(object, "zzObj", {1.0f, 1.0f}, {34.0f, 26.0f}, {76.0f, 76.0f});
    Widgets::Shape(zz, ColoredType::TASK_INDICATOR, 0.0f).SetShape(Engine::ImageShape::Circle);
    zz.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    SceneObject& zzText = Widgets::Fill(zz, "Text");
    Widgets::Label(zzText, "zz", Widgets::MIN_TEXT_SIZE, Widgets::Weight::BOLD, Widgets::Ink::OWN).SetColor(Widgets::AccentInk());
    timer.SetZzObj(&zz);

    SceneObject& timeUp = Widgets::Box(object, "timeUpText", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 90.0f});
    // The theme's text colour: it lies on the pill's BUTTON colour, as the timer's digits do.
    Widgets::Caption(timeUp, ResLocaleKeys::Timer_TimeUp, 50.0f, Widgets::Weight::BOLD, Widgets::Ink::THEMED);
    timeUp.SetActive(false);
    timer.SetTimeUpObj(&timeUp);
    // Under the pill, in the gap above the task card.
    SceneObject& sleep = Widgets::Box(object, "sleepText", {0.5f, 0.0f}, {0.0f, -65.0f}, {900.0f, 60.0f});
    Widgets::Caption(sleep, ResLocaleKeys::Timer_Sleep, 38.0f, Widgets::Weight::REGULAR);
    Widgets::Mute(sleep, 0.75f);
    sleep.SetActive(false);
    timer.SetSleepCaptionObj(&sleep);
    return timer;
}

AddScoresUIE& BuildFlash(SceneObject& _panel)
{
    SceneObject& object =
        Widgets::Box(_panel, "addScoresUIE", TOP, {CARD_WIDTH * 0.5f - 150.0f, CARD_TOP - 20.0f}, {280.0f, 120.0f});
    auto& flash = object.AddComponent<AddScoresUIE>();
    SceneObject& textObject = Widgets::Fill(object, "scoresText");
    auto& group = textObject.AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    Engine::Text& scoresText = Widgets::Label(textObject, "", 72.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN);
    scoresText.SetMinFontSize(40.0f);
    flash.SetScoresText(&scoresText);
    flash.SetScoresAnimator(&object.AddComponent<Engine::Animator>(AddScoresUIE::BuildController("scoresText")));
    return flash;
}

AnswerBtn& BuildAnswer(SceneObject& _grid, int _index)
{
    const float x = (_index % 2 == 0) ? -(ANSWER_WIDTH + GAP) * 0.5f : (ANSWER_WIDTH + GAP) * 0.5f;
    const float y = (_index < 2) ? 0.0f : -(ANSWER_HEIGHT + GAP);
    SceneObject& object = Widgets::Box(_grid, std::to_string(_index), TOP, {x, y}, {ANSWER_WIDTH, ANSWER_HEIGHT});
    auto& image = object.AddComponent<Engine::Image>();
    image.SetRounded(44.0f);
    auto& button = object.AddComponent<Engine::Button>();
    Engine::ColorBlock colors = button.Colors();
    colors.pressedColor = Engine::Color{0.78f, 0.78f, 0.78f, 1.0f};
    colors.disabledColor = Engine::Color{1.0f, 1.0f, 1.0f, 0.45f};
    colors.fadeDuration = 0.12f;
    button.SetColors(colors);
    object.AddComponent<Colors::OutlineColorTuner>();
    auto& answer = object.AddComponent<AnswerBtn>();
    answer.SetButton(&button);
    answer.SetStatesData({StateData(AnswerBtnState::NORMAL, {}), StateData(AnswerBtnState::RED, {}),
                          StateData(AnswerBtnState::GREEN, {}), StateData(AnswerBtnState::BLUE, {})});
    static constexpr std::array<Engine::Key, 4> KEYS{Engine::Key::Num1, Engine::Key::Num2, Engine::Key::Num3,
                                                     Engine::Key::Num4};
    object.AddComponent<KeyShortcut>(std::vector<Engine::Key>{KEYS[static_cast<std::size_t>(_index)]});
    if (_index == 0) {
        // A new task puts the keyboard on its first answer, even after a closed popup.
        object.AddComponent<Engine::PrimaryFocus>(Engine::PrimaryFocus::Takes::EVERY_SHOWING);
    }
    SceneObject& textObject = Widgets::Fill(object, "btnText", 16.0f);
    answer.SetBtnText(&Widgets::Label(textObject, "", 84.0f, Widgets::Weight::BOLD));
    SceneObject& mark = Widgets::Box(object, "answerMark", {1.0f, 1.0f}, {-50.0f, -50.0f}, {80.0f, 80.0f});
    answer.SetMarkText(&Widgets::Label(mark, AnswerBtn::MARK_RIGHT, 76.0f, Widgets::Weight::BOLD));
    mark.SetActive(false);
    button.OnClick().Bind("AnswerBtn.OnBtnPressed", [&answer] { answer.OnBtnPressed(); });
    return answer;
}

// The field over three rows of keys where the four answers stand: 1–5, 6–0, then −, ⌫
// and a wide OK.
constexpr float FIELD_HEIGHT = 120.0f;
constexpr float KEY_WIDTH = 176.0f;
constexpr float KEY_HEIGHT = 120.0f;
constexpr float KEY_GAP = 20.0f;

Engine::Button& BuildKey(SceneObject& _pad, const std::string& _name, int _column, int _row, int _span,
                         const std::string& _label, bool _isAccent)
{
    const float width = KEY_WIDTH * static_cast<float>(_span) + KEY_GAP * static_cast<float>(_span - 1);
    const float left = -CARD_WIDTH * 0.5f + (KEY_WIDTH + KEY_GAP) * static_cast<float>(_column);
    const float y = -(FIELD_HEIGHT + KEY_GAP) - (KEY_HEIGHT + KEY_GAP) * static_cast<float>(_row);
    SceneObject& object = Widgets::Box(_pad, _name, TOP, {left + width * 0.5f, y}, {width, KEY_HEIGHT});
    Engine::Button& button = _isAccent ? Widgets::FilledButton(object, ColoredType::TASK_INDICATOR, 36.0f)
                                       : Widgets::ThemedButton(object, 36.0f);
    SceneObject& caption = Widgets::Fill(object, "Text");
    Engine::Text& text = _isAccent ? Widgets::Caption(caption, _label, 56.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN)
                                   : Widgets::Label(caption, _label, 64.0f, Widgets::Weight::BOLD);
    if (_isAccent) {
        text.SetColor(Widgets::AccentInk());
    }
    return button;
}

TypedAnswerUIE& BuildTypedAnswer(SceneObject& _panel, float _height)
{
    SceneObject& object = Widgets::Box(_panel, "typedAnswer", TOP, {0.0f, GRID_TOP}, {CARD_WIDTH, _height});
    object.AddComponent<Engine::HideWhilePaused>();
    auto& typed = object.AddComponent<TypedAnswerUIE>();

    SceneObject& field = Widgets::Box(object, "field", TOP, {0.0f, 0.0f}, {CARD_WIDTH, FIELD_HEIGHT});
    Widgets::Shape(field, ColoredType::BUTTON, 36.0f).SetRaycastTarget(false);
    typed.SetFieldAccess(&field.AddComponent<Engine::AccessibleInfo>(Engine::AccessibleRole::TextEntry));
    SceneObject& entry = Widgets::Box(field, "fieldText", {0.5f, 0.5f}, {-230.0f, 0.0f}, {460.0f, 100.0f});
    Engine::Text& entryText = Widgets::Label(entry, "", 72.0f, Widgets::Weight::BOLD);
    entryText.SetMinFontSize(40.0f);
    typed.SetFieldText(&entryText);
    SceneObject& right = Widgets::Box(field, "rightText", {0.5f, 0.5f}, {230.0f, 0.0f}, {460.0f, 100.0f});
    Engine::Text& rightText = Widgets::Label(right, "", 72.0f, Widgets::Weight::BOLD);
    rightText.SetMinFontSize(40.0f);
    right.SetActive(false);
    typed.SetRightText(&rightText);

    for (int digit = 0; digit <= 9; ++digit) {
        // 1 to 5 on the first row, 6 to 9 and 0 on the second, as on a phone's number row.
        const int slot = digit == 0 ? 9 : digit - 1;
        const std::string label = std::to_string(digit);
        Engine::Button& key = BuildKey(object, "Key" + label, slot % 5, slot / 5, 1, label, false);
        key.OnClick().Bind("TypedAnswerUIE.Type" + label, [&typed, label] { typed.Type(label); });
    }
    BuildKey(object, "KeyMinus", 0, 2, 1, TypedAnswerUIE::MINUS, false)
        .OnClick()
        .Bind("TypedAnswerUIE.TypeMinus", [&typed] { typed.Type("-"); });
    BuildKey(object, "KeyErase", 1, 2, 1, TypedAnswerUIE::ERASE, false)
        .OnClick()
        .Bind("TypedAnswerUIE.Erase", [&typed] { typed.Erase(); });
    Engine::Button& ok = BuildKey(object, "KeyOk", 2, 2, 3, ResLocaleKeys::Btn_Ok, true);
    ok.OnClick().Bind("TypedAnswerUIE.Submit", [&typed] { typed.Submit(); });
    // A new task puts the keyboard on OK, even after a closed popup.
    ok.Object().AddComponent<Engine::PrimaryFocus>(Engine::PrimaryFocus::Takes::EVERY_SHOWING);
    typed.SetOkShortcut(&ok.Object().AddComponent<KeyShortcut>());
    object.SetActive(false);
    return typed;
}

NextUIE& BuildNext(SceneObject& _panel)
{
    SceneObject& object = Widgets::Box(_panel, "nextUIE", TOP, {0.0f, NEXT_TOP}, {640.0f, 150.0f});
    auto& next = object.AddComponent<NextUIE>();
    SceneObject& buttonObject = Widgets::Fill(object, "NextBtn");
    auto& group = buttonObject.AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    Engine::Button& button = Widgets::FilledButton(buttonObject, ColoredType::TASK_INDICATOR, 75.0f);
    buttonObject.AddComponent<KeyShortcut>(std::vector<Engine::Key>{Engine::Key::Return, Engine::Key::Space});
    buttonObject.AddComponent<Engine::PrimaryFocus>();
    SceneObject& caption = Widgets::Fill(buttonObject, "Text");
    Widgets::Caption(caption, ResLocaleKeys::Btn_Ok, 56.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN).SetColor(Widgets::AccentInk());
    button.OnClick().Bind("NextUIE.OnBtnPressed", [&next] { next.OnBtnPressed(); });
    next.SetBtnAnimator(&object.AddComponent<Engine::Animator>(NextUIE::BuildController("NextBtn")));
    return next;
}

} // namespace

TaskPanelUIE& TaskPanelBuilder::Build(SceneObject& _parent, Data::GameMode _mode)
{
    SceneObject& object = Widgets::Fill(_parent, "taskPanel");
    auto& panel = object.AddComponent<TaskPanelUIE>();
    auto& history = object.AddComponent<History::TaskHistory>();
    history.SetMode(_mode);
    panel.SetHistory(&history);

    TaskTimerUIE& timer = BuildTimer(object);

    Widgets::CardShadow(object, "TaskCardShadow", TOP, {0.0f, CARD_TOP}, {CARD_WIDTH, CARD_HEIGHT}, TOP, CARD_CORNER);
    SceneObject& card = Widgets::Box(object, "TaskCard", TOP, {0.0f, CARD_TOP}, {CARD_WIDTH, CARD_HEIGHT});
    Widgets::Shape(card, ColoredType::BUTTON, CARD_CORNER).SetRaycastTarget(false);
    card.AddComponent<Engine::HideWhilePaused>();
    SceneObject& textObject = Widgets::Fill(card, "taskText", 40.0f);
    Engine::Text& taskText = Widgets::Label(textObject, "", TaskPanelUIE::FONT_SIZE, Widgets::Weight::BOLD);
    // One line, shrunk to fit, broken once only between operations; drawn with a real minus.
    taskText.SetMinFontSize(TaskPanelUIE::FONT_SIZE * TaskPanelUIE::MIN_FONT_SHARE);
    taskText.SetBreakingOutsideBrackets(true);
    taskText.SetMathMinus(true);

    AddScoresUIE& flash = BuildFlash(object);

    const float gridHeight = ANSWER_HEIGHT * 2.0f + GAP;
    SceneObject& grid = Widgets::Box(object, "buttons", TOP, {0.0f, GRID_TOP}, {CARD_WIDTH, gridHeight});
    grid.AddComponent<Engine::HideWhilePaused>();
    std::array<AnswerBtn*, TaskPanelUIE::BUTTONS_COUNT> buttons{};
    for (int i = 0; i < TaskPanelUIE::BUTTONS_COUNT; ++i) {
        buttons[static_cast<std::size_t>(i)] = &BuildAnswer(grid, i);
    }
    TypedAnswerUIE& typed = BuildTypedAnswer(object, gridHeight);
    // Drawn after the buttons and the keypad, so it lies over them and takes their presses.
    SceneObject& blocker = Widgets::Box(object, "blockerObj", TOP, {0.0f, GRID_TOP}, {CARD_WIDTH, gridHeight});
    blocker.AddComponent<Engine::Image>().SetColor(Engine::Color{0.0f, 0.0f, 0.0f, 0.0f});

    NextUIE& next = BuildNext(object);

    panel.SetTaskText(&taskText);
    panel.SetButtons(buttons);
    panel.SetTaskTimer(&timer);
    panel.SetAddScoresUIE(&flash);
    panel.SetNextUIE(&next);
    panel.SetBlockerObj(&blocker);
    panel.SetButtonsObj(&grid);
    panel.SetTypedAnswer(&typed);
    typed.GetSubmitEvent().Bind("TaskPanelUIE.OnTypedAnswer", [&panel](std::int32_t _value) { panel.OnTypedAnswer(_value); });
    for (AnswerBtn* button : buttons) {
        button->GetAnswerBtnEvent().Bind("TaskPanelUIE.OnAnswerBtnSelect",
                                         [&panel](AnswerBtn& _button) { panel.OnAnswerBtnSelect(_button); });
    }
    timer.GetTimerEvent().Bind("TaskPanelUIE.OnTimerEvent", [&panel] { panel.OnTimerEvent(); });
    next.GetNextEvent().Bind("TaskPanelUIE.OnNextEvent", [&panel] { panel.OnNextEvent(); });
    return panel;
}

} // namespace Numora::UIElements::TaskPanel
