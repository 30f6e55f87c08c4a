// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/classroom/ClassroomBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/Widgets.h"
#include "game/ui/classroom/AssignmentLineUIE.h"
#include "game/ui/classroom/ClassButtonUIE.h"
#include "game/ui/classroom/ClassroomUIC.h"

#include <string>

namespace Numora::UIControllers::Classroom {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using UIElements::Widgets;

namespace {

constexpr Engine::Vector2 TOP{0.5f, 1.0f};
constexpr float WIDTH = 980.0f;

SceneObject& Key(SceneObject& _screen, const std::string& _name, Engine::Vector2 _position, Engine::Vector2 _size,
                 const std::string& _caption, float _textSize)
{
    SceneObject& object = Widgets::Box(_screen, _name, TOP, _position, _size, TOP);
    Widgets::ThemedButton(object, 28.0f);
    SceneObject& caption = Widgets::Fill(object, "Text");
    Widgets::Label(caption, _caption, _textSize, Widgets::Weight::BOLD).SetMinFontSize(Widgets::ADDED_SCREEN_TEXT_SIZE);
    return object;
}

SceneObject& Wide(SceneObject& _screen, const char* _name, Engine::Vector2 _position, Engine::Vector2 _size,
                  const char* _textKey, bool _isAccent)
{
    SceneObject& object = Widgets::Box(_screen, _name, TOP, _position, _size, TOP);
    if (_isAccent) {
        Widgets::FilledButton(object, ColoredType::TASK_INDICATOR, _size.y * 0.5f);
    } else {
        Widgets::ThemedButton(object, _size.y * 0.5f);
    }
    SceneObject& caption = Widgets::Fill(object, "Text");
    const Widgets::Ink ink = _isAccent ? Widgets::Ink::OWN : Widgets::Ink::THEMED;
    // Without a key the owner sets the caption.
    Engine::Text& text = _textKey != nullptr ? Widgets::Caption(caption, _textKey, 48.0f, Widgets::Weight::BOLD, ink)
                                             : Widgets::Label(caption, "", 48.0f, Widgets::Weight::BOLD, ink);
    text.SetMinFontSize(Widgets::ADDED_SCREEN_TEXT_SIZE);
    if (_isAccent) {
        text.SetColor(Widgets::AccentInk());
    }
    return object;
}

Engine::Button& ButtonOf(SceneObject& _object) { return *_object.GetComponent<Engine::Button>(); }

} // namespace

ClassroomUIC& ClassroomBuilder::Build(SceneObject& _area)
{
    SceneObject& screen = Widgets::Fill(_area, "classroomScreen");
    auto& ui = screen.AddComponent<ClassroomUIC>();
    // Opaque and a raycast target: the records screen below neither shows nor takes presses.
    Widgets::Shape(Widgets::Fill(screen, "Background"), ColoredType::BACKGROUND, 0.0f);
    Widgets::BackButton(screen, Widgets::ADDED_SCREEN_TEXT_SIZE).OnClick().Bind("ClassroomUIC.OnBackPressed", [&ui] {
        ui.OnBackPressed();
    });
    SceneObject& title = Widgets::Box(screen, "Title", TOP, {0.0f, -60.0f}, {560.0f, 120.0f}, TOP);
    Widgets::Caption(title, ResLocaleKeys::Class_Title, 72.0f, Widgets::Weight::BOLD);

    ClassroomUIC::Parts parts;
    SceneObject& prompt = Widgets::Box(screen, "promptText", TOP, {0.0f, -200.0f}, {WIDTH, 150.0f}, TOP);
    parts.prompt = &Widgets::Label(prompt, "", 48.0f, Widgets::Weight::REGULAR);
    parts.prompt->SetWrapping(true);
    parts.prompt->SetMinFontSize(Widgets::ADDED_SCREEN_TEXT_SIZE);

    SceneObject& field = Widgets::Box(screen, "Field", TOP, {0.0f, -370.0f}, {760.0f, 140.0f}, TOP);
    Widgets::Shape(field, ColoredType::FIELD, 36.0f).SetRaycastTarget(false);
    SceneObject& fieldText = Widgets::Fill(field, "fieldText", 20.0f);
    parts.fieldText = &Widgets::Label(fieldText, "", 72.0f, Widgets::Weight::BOLD);
    parts.fieldText->SetMinFontSize(Widgets::ADDED_SCREEN_TEXT_SIZE);
    parts.field = &field;

    SceneObject& note = Widgets::Box(screen, "noteText", TOP, {0.0f, -530.0f}, {WIDTH, 140.0f}, TOP);
    parts.note = &Widgets::Label(note, "", Widgets::ADDED_SCREEN_TEXT_SIZE, Widgets::Weight::BOLD);
    parts.note->SetWrapping(true);

    // The join code's letters, eight a row; the PIN's digits take the first ten.
    for (std::size_t i = 0; i < ClassroomUIC::KEYS; ++i) {
        const float column = static_cast<float>(i % 8);
        const float row = static_cast<float>(i / 8);
        SceneObject& key = Key(screen, "Key_" + std::to_string(i), {-427.0f + 122.0f * column, -700.0f - 126.0f * row},
                               {110.0f, 110.0f}, "", 56.0f);
        ButtonOf(key).OnClick().Bind("ClassroomUIC.OnKeyPressed_" + std::to_string(i), [&ui, i] { ui.OnKeyPressed(i); });
        parts.keys[i] = &key;
    }
    SceneObject& erase = Key(screen, "EraseBtn", {-340.0f, -1220.0f}, {280.0f, 120.0f}, "⌫", 56.0f);
    ButtonOf(erase).OnClick().Bind("ClassroomUIC.OnErasePressed", [&ui] { ui.OnErasePressed(); });
    parts.erase = &erase;

    // The class list, a page at a time: one a row, wide enough for the longest name.
    for (std::size_t i = 0; i < ClassroomUIC::NAMES; ++i) {
        const float row = static_cast<float>(i);
        SceneObject& name = Key(screen, "Name_" + std::to_string(i), {0.0f, -700.0f - 124.0f * row}, {900.0f, 110.0f},
                                "", 48.0f);
        ButtonOf(name).OnClick().Bind("ClassroomUIC.OnNamePressed_" + std::to_string(i), [&ui, i] { ui.OnNamePressed(i); });
        parts.names[i] = &name;
    }
    SceneObject& more = Wide(screen, "MoreNamesBtn", {0.0f, -1580.0f}, {900.0f, 110.0f}, ResLocaleKeys::Class_MoreNames,
                             false);
    ButtonOf(more).OnClick().Bind("ClassroomUIC.OnMoreNamesPressed", [&ui] { ui.OnMoreNamesPressed(); });
    parts.moreNames = &more;
    SceneObject& typeName = Wide(screen, "TypeNameBtn", {0.0f, -1710.0f}, {900.0f, 110.0f},
                                 ResLocaleKeys::Class_TypeName, false);
    ButtonOf(typeName).OnClick().Bind("ClassroomUIC.OnTypeNamePressed", [&ui] { ui.OnTypeNamePressed(); });
    parts.typeName = &typeName;

    SceneObject& ok = Wide(screen, "OkBtn", {150.0f, -1220.0f}, {580.0f, 120.0f}, nullptr, true);
    ButtonOf(ok).OnClick().Bind("ClassroomUIC.OnOkPressed", [&ui] { ui.OnOkPressed(); });
    ok.AddComponent<Engine::PrimaryFocus>(Engine::PrimaryFocus::Takes::EVERY_SHOWING);
    parts.ok = &ok;
    parts.okText = ok.Find("Text")->GetComponent<Engine::Text>();

    SceneObject& leave = Wide(screen, "LeaveBtn", {0.0f, -760.0f}, {780.0f, 130.0f}, ResLocaleKeys::Class_Leave, false);
    ButtonOf(leave).OnClick().Bind("ClassroomUIC.OnLeavePressed", [&ui] { ui.OnLeavePressed(); });
    parts.leave = &leave;
    SceneObject& cancel = Wide(screen, "CancelBtn", {0.0f, -930.0f}, {780.0f, 130.0f}, ResLocaleKeys::Btn_Cancel, false);
    ButtonOf(cancel).OnClick().Bind("ClassroomUIC.OnCancelPressed", [&ui] { ui.OnCancelPressed(); });
    parts.cancel = &cancel;

    ui.SetParts(parts);
    screen.SetActive(false);
    return ui;
}

void ClassroomBuilder::AddOpenButton(SceneObject& _card, ClassroomUIC& _screen)
{
    SceneObject& button = Widgets::Box(_card, "ClassBtn", {0.0f, 0.0f}, {40.0f, 30.0f}, {480.0f, 120.0f});
    Widgets::ThemedButton(button, 60.0f).OnClick().Bind("ClassroomUIC.Show", [&_screen] { _screen.Show(); });
    SceneObject& caption = Widgets::Fill(button, "Text");
    Engine::Text& text = Widgets::Label(caption, "", 44.0f, Widgets::Weight::BOLD);
    text.SetMinFontSize(Widgets::ADDED_SCREEN_TEXT_SIZE);
    button.AddComponent<ClassButtonUIE>().SetText(text);
}

void ClassroomBuilder::AddAssignmentLine(SceneObject& _area, MainMenu::MainMenuUIC& _menu)
{
    // In the tagline's place, which it hides while shown: clear of the title above and the
    // score card below.
    SceneObject& card = Widgets::Box(_area, "AssignmentBtn", TOP, {0.0f, -350.0f}, {900.0f, 150.0f}, TOP);
    // On the area, which is active whenever the menu is: the card itself shows only with an assignment.
    auto& line = _area.AddComponent<AssignmentLineUIE>();
    Widgets::ThemedButton(card, 40.0f).OnClick().Bind("AssignmentLineUIE.OnPressed", [&line] { line.OnPressed(); });
    SceneObject& first = Widgets::Box(card, "assignmentText", TOP, {0.0f, -14.0f}, {860.0f, 62.0f}, TOP);
    Engine::Text& firstText = Widgets::Label(first, "", 44.0f, Widgets::Weight::BOLD);
    firstText.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    SceneObject& second = Widgets::Box(card, "goalText", {0.5f, 0.0f}, {0.0f, 14.0f}, {860.0f, 58.0f}, {0.5f, 0.0f});
    Engine::Text& secondText = Widgets::Label(second, "", Widgets::MIN_TEXT_SIZE, Widgets::Weight::REGULAR);
    line.SetParts(_menu, card, firstText, secondText, _area.Find("Tagline"));
}

} // namespace Numora::UIControllers::Classroom
