// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible view of a scene: roles, names from captions, states, what is left out.
#include "UiTestScene.h"

#include "engine/ui/AccessibleView.h"
#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::AccessibleNode;
using Engine::AccessibleRole;
using EngineTest::UiTestScene;

// Adds a child box holding a Text and returns the Text, so a caller can go on changing it, as the
// transparent caption below does. Every caption gets the same 100 by 50 box, because the checks on
// captions read names and values, not sizes.
Engine::Text& Caption(UiTestScene& _ui, Engine::SceneObject& _parent, const std::string& _name, const std::string& _text)
{
    auto& text = _ui.Box(_parent, _name, {0, 0, 100, 50}).AddComponent<Engine::Text>();
    text.SetContent(_text);
    return text;
}

// Builds a fresh view from the live scene on each call, so a test can change the scene and call it
// again. Pointers into one result must not outlive that temporary vector.
std::vector<AccessibleNode> View(UiTestScene& _ui) { return Engine::BuildAccessibleView(_ui.runtime.Scenes(), {1080, 1920}); }

// Role and name of each node, children indented by two spaces.
void Describe(const std::vector<AccessibleNode>& _nodes, const std::string& _indent, std::vector<std::string>& _out)
{
    for (const AccessibleNode& node : _nodes) {
        std::string line = _indent + Engine::AccessibleRoleName(node.role) + " '" + node.name + "'";
        // A value is written only when there is one: the answer field reads "text 'Answer' text
        // '-42'", while a plain button ends after its name.
        if (!node.text.empty()) {
            line += " text '" + node.text + "'";
        }
        // The order of the pairs fixes the order of the state words in the expected strings.
        // Enabled is inverted, so the usual state adds nothing and a locked button gains "
        // disabled". Each pair must deduce to the same type for the braced list to compile.
        for (const auto& [flag, word] : {std::pair{node.focused, " focused"}, std::pair{node.pressed, " pressed"},
                                         std::pair{node.checked, " checked"}, std::pair{!node.enabled, " disabled"}}) {
            if (flag) {
                line += word;
            }
        }
        // The parent goes in before its children, so the flat list reads top down and the indent
        // alone shows the depth.
        _out.push_back(line);
        Describe(node.children, _indent + "  ", _out);
    }
}

std::vector<std::string> Describe(const std::vector<AccessibleNode>& _nodes)
{
    std::vector<std::string> lines;
    Describe(_nodes, "", lines);
    return lines;
}

// Expects four nodes from eight objects placed on the canvas. Captions are folded into the control
// that holds them, so no button has a label child, and object names such as "Quiz" never reach the
// result.
TEST(AccessibleViewTest, ControlsAreNamedByTheirCaptionsAndHiddenOnesLeftOut)
{
    UiTestScene ui;
    Caption(ui, *ui.canvas, "Title", "Numora");
    auto& quiz = ui.ButtonAt(*ui.canvas, "Quiz", {100, 1500, 400, 100});
    // Three captions under one button: the two with content are joined by a space in child order,
    // giving '★ Records', and the empty one adds neither a word nor a second space.
    Caption(ui, quiz.Object(), "Icon", "★");
    Caption(ui, quiz.Object(), "Text", "Records");
    Caption(ui, quiz.Object(), "Empty", "");
    auto& off = ui.ButtonAt(*ui.canvas, "Off", {100, 1300, 400, 100});
    Caption(ui, off.Object(), "Text", "Gone");
    // Three ways of being hidden are covered: an inactive object here, a group alpha of 0 on the
    // next button, and a text colour with alpha 0 at the end. The first two take the button's
    // caption away with it.
    off.Object().SetActive(false);
    auto& faded = ui.ButtonAt(*ui.canvas, "Faded", {100, 1100, 400, 100});
    faded.Object().AddComponent<Engine::CanvasGroup>().SetAlpha(0.0f);
    Caption(ui, faded.Object(), "Text", "Faded");
    auto& locked = ui.ButtonAt(*ui.canvas, "Locked", {100, 900, 400, 100});
    Caption(ui, locked.Object(), "Text", "Locked");
    // Unlike the hidden buttons, a locked one stays in the view and is reported as disabled.
    locked.SetInteractable(false);
    auto& sound = ui.Box(*ui.canvas, "Sound", {600, 900, 200, 100});
    sound.AddComponent<Engine::Image>();
    sound.AddComponent<Engine::Toggle>().SetIsOn(true);
    Caption(ui, sound, "Text", "Sound");
    Caption(ui, *ui.canvas, "Invisible", "not drawn").SetColor({1, 1, 1, 0});
    ui.Frame();

    EXPECT_EQ(Describe(View(ui)), (std::vector<std::string>{"label 'Numora'", "push button '★ Records'",
                                                             "push button 'Locked' disabled",
                                                             "toggle button 'Sound' checked"}));
}

TEST(AccessibleViewTest, MarkedObjectsTakeTheirRoleAndADialogHidesTheScreenUnderIt)
{
    UiTestScene ui;
    auto& under = ui.ButtonAt(*ui.canvas, "Under", {100, 1700, 400, 100});
    Caption(ui, under.Object(), "Text", "Under the popup");
    auto& backdrop = ui.ButtonAt(*ui.canvas, "Blocker", {0, 0, 1080, 1920});
    // Role None removes the full-screen button itself but not what is inside it, so the dialog
    // below moves up to the top level of the view.
    backdrop.Object().AddComponent<Engine::AccessibleInfo>(AccessibleRole::None);
    auto& dialog = ui.Box(backdrop.Object(), "Dialog", {100, 500, 800, 800});
    dialog.AddComponent<Engine::Image>();
    dialog.AddComponent<Engine::AccessibleInfo>(AccessibleRole::Dialog);
    Caption(ui, dialog, "Title", "Result");
    auto& field = ui.Box(dialog, "Field", {150, 900, 600, 100});
    field.AddComponent<Engine::Image>();
    // An explicit name wins over the caption. The caption inside the field then becomes its text
    // value, so '-42' is reported beside 'Answer' instead of replacing it.
    field.AddComponent<Engine::AccessibleInfo>(AccessibleRole::TextEntry, "Answer");
    Caption(ui, field, "Typed", "-42");
    auto& again = ui.ButtonAt(dialog, "Again", {150, 600, 600, 100});
    Caption(ui, again.Object(), "Text", "Restart");
    ui.Frame();

    // The title is used twice: it names the dialog and also stays as a label inside it. The button
    // under the popup is gone although it is still active.
    EXPECT_EQ(Describe(View(ui)), (std::vector<std::string>{"dialog 'Result'", "  label 'Result'",
                                                             "  text 'Answer' text '-42'", "  push button 'Restart'"}));
    // The ids are the objects, so a platform layer keeps one object per control.
    EXPECT_EQ(View(ui)[0].children[2].id, &again.Object());

    // A second popup over the first hides the first one too.
    auto& over = ui.Box(*ui.canvas, "Over", {200, 600, 600, 600});
    over.AddComponent<Engine::Image>();
    over.AddComponent<Engine::AccessibleInfo>(AccessibleRole::Dialog);
    Caption(ui, over, "Title", "Settings");
    ui.Frame();
    EXPECT_EQ(Describe(View(ui)), (std::vector<std::string>{"dialog 'Settings'", "  label 'Settings'"}));
    // No frame runs between these two switches and the check, so the view has to take the active
    // state straight from the scene. The first dialog is a child of the backdrop and goes with it,
    // which brings the covered button back.
    over.SetActive(false);

    backdrop.Object().SetActive(false);
    EXPECT_EQ(Describe(View(ui)), (std::vector<std::string>{"push button 'Under the popup'"}));
}

TEST(AccessibleViewTest, TheFocusIsTheNavigatorsAndBoundsAreFromTheTop)
{
    UiTestScene ui;
    auto& navigator = ui.canvas->CreateChild("Focus").AddComponent<Engine::FocusNavigator>();
    auto& first = ui.ButtonAt(*ui.canvas, "First", {100, 1700, 400, 100});
    Caption(ui, first.Object(), "Text", "First");
    first.Object().AddComponent<Engine::PrimaryFocus>();
    auto& second = ui.ButtonAt(*ui.canvas, "Second", {100, 1500, 400, 100});
    Caption(ui, second.Object(), "Text", "Second");
    ui.Frame();
    // Stops here if the navigator did not settle on the object marked PrimaryFocus, since the
    // flags below would then be compared with the wrong button.
    ASSERT_EQ(navigator.Focused(), &first.Object());

    const std::vector<AccessibleNode> view = View(ui);
    // Guards the indexing below, and shows that the object carrying the navigator gives no node of
    // its own.
    ASSERT_EQ(view.size(), 2u);
    EXPECT_TRUE(view[0].focused);
    EXPECT_FALSE(view[1].focused);
    // 1700 from the bottom of a 1920-high screen, 100 high: 120 from the top.
    EXPECT_EQ(view[0].bounds, (Engine::Rect{100, 120, 400, 100}));
}

} // namespace
