// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/side/SideBuilder.h"

#include "game/ui/side/KeyLegendUIE.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HideWhilePaused.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/Widgets.h"
#include "game/ui/progress/FactMapBuilder.h"
#include "game/ui/progress/FactMapUIE.h"
#include "game/ui/side/AnswerStripUIE.h"
#include "game/ui/side/ProgressSummaryUIE.h"
#include "game/ui/side/SideKeypadUIE.h"
#include "game/ui/side/WideSidesUIC.h"
#include "game/ui/taskpanel/KeyShortcut.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/taskpanel/TypedAnswerUIE.h"

#include <string>

namespace Numora::UIElements::Side {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Vector2;

namespace {

// Builds the objects that stand on both sides of the main column and wires them to their
// controllers. SideBuilder::Build makes the root, the controller, the answer strip and the two
// canvases at once, but leaves the panels to a lambda that the controller calls when it first
// needs them. The helpers each fill one panel and return what the controller or the strip works
// with later. Positions are offsets from an anchor, and a more negative y lies lower.
constexpr Vector2 TOP{0.5f, 1.0f};
// A side's panels are laid out for this width and scaled down as one piece on a narrower
// side; a wider one centres them.
constexpr float PANEL_WIDTH = 600.0f;
constexpr float PANEL_HEIGHT = Engine::Canvas::DEFAULT_REFERENCE_SIZE.y;
constexpr float INNER_WIDTH = 540.0f;
constexpr float TITLE_SIZE = 56.0f;
constexpr float TEXT_SIZE = Widgets::ADDED_SCREEN_TEXT_SIZE;

// The canvas is created switched off; the controller turns it on when the window becomes wide.
SceneObject& SideCanvas(SceneObject& _root, const char* _name, Engine::CanvasArea _area)
{
    SceneObject& side = _root.CreateChild(_name, false);
    side.AddComponent<Engine::RectTransform>();
    auto& canvas = side.AddComponent<Engine::Canvas>();
    canvas.SetArea(_area);
    // Under the column's canvas: a popup's shade, which reaches past the column, dims the
    // sides too and takes their presses.
    canvas.SetSortOrder(-1);
    // The page's colour under everything, so the side reads as part of the screen.
    Widgets::Shape(Widgets::Fill(side, "Background"), ColoredType::BACKGROUND, 0.0f).SetRaycastTarget(false);
    return side;
}

// A panel over the whole side, laid out for PANEL_WIDTH x PANEL_HEIGHT.
SceneObject& Panel(SceneObject& _side, const char* _name, Vector2 _fitSize = {PANEL_WIDTH, PANEL_HEIGHT})
{
    SceneObject& panel = Widgets::Fill(_side, _name);
    panel.GetComponent<Engine::RectTransform>()->SetFitSize(_fitSize);
    return panel;
}

// _key is a locale key, not text: Caption takes keys, while Label takes the words themselves.
Engine::Text& Title(SceneObject& _panel, const char* _key)
{
    SceneObject& object = Widgets::Box(_panel, "Title", TOP, {0.0f, -80.0f}, {INNER_WIDTH, 90.0f});
    Engine::Text& text = Widgets::Caption(object, _key, TITLE_SIZE, Widgets::Weight::BOLD);
    text.SetMinFontSize(TEXT_SIZE);
    return text;
}

// The text starts empty and is filled through the returned reference, by the strip or by the
// summary.
Engine::Text& Line(SceneObject& _panel, const std::string& _name, float _top, float _size, Widgets::Weight _weight)
{
    SceneObject& object = Widgets::Box(_panel, _name, TOP, {0.0f, _top}, {INNER_WIDTH, 70.0f});
    Engine::Text& text = Widgets::Label(object, "", _size, _weight);
    text.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    return text;
}

AnswerStripUIE::Parts BuildStrip(SceneObject& _side)
{
    SceneObject& panel = Panel(_side, "answers");
    Title(panel, ResLocaleKeys::Side_Answers);
    AnswerStripUIE::Parts parts;
    parts.score = &Line(panel, "scoreText", -190.0f, TEXT_SIZE, Widgets::Weight::BOLD);
    parts.best = &Line(panel, "bestText", -260.0f, TEXT_SIZE, Widgets::Weight::REGULAR);
    Widgets::Mute(parts.best->Object());
    // Two columns, oldest first, read row by row.
    constexpr float CELL_WIDTH = 260.0f;
    constexpr float CELL_HEIGHT = 80.0f;
    constexpr float CELL_GAP = 12.0f;
    constexpr float GRID_TOP = -360.0f;
    const std::size_t rows = AnswerStripUIE::CELLS / 2;
    // The gap is counted once more than the rows, so it borders the grid at the top and at the
    // bottom: 16 rows give 16 * (80 + 12) + 12 = 1484.
    SceneObject& card = Widgets::Box(panel, "strip", TOP, {0.0f, GRID_TOP},
                                     {INNER_WIDTH, static_cast<float>(rows) * (CELL_HEIGHT + CELL_GAP) + CELL_GAP});
    Widgets::Shape(card, ColoredType::BUTTON, 36.0f).SetRaycastTarget(false);
    for (std::size_t i = 0; i < AnswerStripUIE::CELLS; ++i) {
        // The column centres lie half of 260 + 12 from the middle, at -136 and 136. Cell 5 falls
        // in the right column of the third row: x is 136 and y is -12 - 2 * 92 = -196.
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * (CELL_WIDTH + CELL_GAP);
        const float y = -CELL_GAP - static_cast<float>(i / 2) * (CELL_HEIGHT + CELL_GAP);
        SceneObject& cell = Widgets::Box(card, "answer_" + std::to_string(i), TOP, {x, y}, {CELL_WIDTH - 24.0f, CELL_HEIGHT});
        Engine::Text& text = Widgets::Label(cell, "", TEXT_SIZE, Widgets::Weight::BOLD);
        text.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
        // Hidden until AnswerStripUIE::Refresh has an answer for it.
        cell.SetActive(false);
        // The strip fills its cells in this order, so the cells have to be pushed in reading
        // order.
        parts.cells.push_back(&text);
    }
    return parts;
}

// A row of the key legend: the key on a small plate (named by the legend from the current
// bindings), what it does beside it.
void LegendRow(SceneObject& _panel, KeyLegendUIE& _legend, int _index, float _top, std::vector<std::string> _actions,
               const char* _whatKey)
{
    constexpr float ROW = 96.0f;
    constexpr float PLATE = 170.0f;
    // A rebound key's longer name shrinks on its plate rather than leave it.
    constexpr float PLATE_MIN_TEXT = 28.0f;
    // Rows are 96 apart and 80 high, which leaves 16 between them; with _top at -220 row 3 sits at
    // -508.
    const float y = _top - static_cast<float>(_index) * ROW;
    SceneObject& row = Widgets::Box(_panel, "key_" + std::to_string(_index), TOP, {0.0f, y}, {INNER_WIDTH, 80.0f});
    SceneObject& plate = Widgets::Box(row, "plate", {0.0f, 0.5f}, {0.0f, 0.0f}, {PLATE, 80.0f});
    Widgets::Shape(plate, ColoredType::BUTTON, 24.0f).SetRaycastTarget(false);
    SceneObject& keyText = Widgets::Fill(plate, "Text", 14.0f);
    Engine::Text& key = Widgets::Label(keyText, "", Widgets::MIN_TEXT_SIZE, Widgets::Weight::BOLD);
    key.SetMinFontSize(PLATE_MIN_TEXT);
    // AddRow refreshes the legend at once, so the plate has its caption from here on. The legend
    // keeps a pointer to the text, which lives in the same panel.
    _legend.AddRow(key, std::move(_actions));
    // Set against the right edge and 540 - 170 - 24 = 346 wide, so 24 stays free between the plate
    // and the words.
    SceneObject& what = Widgets::Box(row, "what", {1.0f, 0.5f}, {0.0f, 0.0f}, {INNER_WIDTH - PLATE - 24.0f, 80.0f});
    Widgets::Caption(what, _whatKey, Widgets::MIN_TEXT_SIZE, Widgets::Weight::REGULAR, Widgets::Ink::THEMED,
                     TextAnchor::MiddleLeft);
}

// Returns the panel and not the legend component, because the controller just switches it on and
// off; the legend reads the keys again by itself when it is enabled.
SceneObject& BuildLegend(SceneObject& _side)
{
    SceneObject& panel = Panel(_side, "keys");
    Title(panel, ResLocaleKeys::Side_Keys);
    auto& legend = panel.AddComponent<KeyLegendUIE>();
    struct Row {
        std::vector<std::string> actions;
        const char* what;
    };
    // The order here is the order on the panel. The action names are looked up in the key
    // bindings, so they have to match the names used there.
    const Row rows[] = {
        {{"answer_1", "answer_2", "answer_3", "answer_4"}, ResLocaleKeys::Side_KeyPick},
        {{"enter"}, ResLocaleKeys::Side_KeyNext},
        {{"back"}, ResLocaleKeys::Side_KeyBack},
        {{"focus_next"}, ResLocaleKeys::Side_KeyFocus},
        {{"pause"}, ResLocaleKeys::Side_KeyPause},
        {{"mute"}, ResLocaleKeys::Side_KeySound},
        {{"full_screen"}, ResLocaleKeys::Side_KeyFullScreen},
    };
    int index = 0;
    for (const Row& row : rows) {
        LegendRow(panel, legend, index++, -220.0f, row.actions, row.what);
    }
    return panel;
}

// The keypad as on a phone: 1 2 3 / 4 5 6 / 7 8 9 / − 0 ⌫, then a wide OK.
SideKeypadUIE& BuildKeypad(SceneObject& _side)
{
    constexpr float KEY_WIDTH = 170.0f;
    constexpr float KEY_HEIGHT = 140.0f;
    constexpr float KEY_GAP = 20.0f;
    constexpr float PAD_TOP = -220.0f;
    SceneObject& panel = Panel(_side, "keypad");
    Title(panel, ResLocaleKeys::Side_Keys);
    // Three columns with two gaps between them are 550 wide; five rows, each with its gap below,
    // are 800 high.
    const Vector2 padSize{3.0f * KEY_WIDTH + 2.0f * KEY_GAP, 5.0f * (KEY_HEIGHT + KEY_GAP)};
    SceneObject& pad = Widgets::Box(panel, "pad", TOP, {0.0f, PAD_TOP}, padSize);
    pad.AddComponent<Engine::HideWhilePaused>();
    auto& keypad = panel.AddComponent<SideKeypadUIE>();
    // A key _span columns wide from _column, in _row (0 on top), its centre placed on the pad.
    auto key = [&](const std::string& _name, int _column, int _row, int _span, const std::string& _label,
                   bool _isAccent) -> Engine::Button& {
        const float width = KEY_WIDTH * static_cast<float>(_span) + KEY_GAP * static_cast<float>(_span - 1);
        const float step = KEY_WIDTH + KEY_GAP;
        // Column 0 has its centre one step of 190 to the left of the pad's, and column 1 stands in
        // the middle. A wider key moves right by half of its extra width: OK spans three columns,
        // is 550 wide and lands at -190 + 0 + 190 = 0.
        const float x = -step + step * static_cast<float>(_column) + (width - KEY_WIDTH) * 0.5f;
        const float y = -(KEY_HEIGHT + KEY_GAP) * static_cast<float>(_row);
        SceneObject& object = Widgets::Box(pad, _name, TOP, {x, y}, {width, KEY_HEIGHT});
        Engine::Button& button = _isAccent ? Widgets::FilledButton(object, ColoredType::TASK_INDICATOR, 36.0f)
                                           : Widgets::ThemedButton(object, 36.0f);
        SceneObject& caption = Widgets::Fill(object, "Text");
        // The accent key's label is a locale key, so it goes through Caption; the other labels are
        // shown as they are.
        Engine::Text& text = _isAccent ? Widgets::Caption(caption, _label, 56.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN)
                                       : Widgets::Label(caption, _label, 64.0f, Widgets::Weight::BOLD);
        if (_isAccent) {
            text.SetColor(Widgets::AccentInk());
        }
        return button;
    };
    // Counting from digit - 1 fills the rows from the top left: 5 gives column 1 and row 1, 7
    // gives column 0 and row 2. The handler copies label, which ends with each pass of the loop,
    // and refers to the keypad, which stays.
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string label = std::to_string(digit);
        key("Key" + label, (digit - 1) % 3, (digit - 1) / 3, 1, label, false)
            .OnClick()
            .Bind("SideKeypadUIE.Type" + label, [&keypad, label] { keypad.Type(label.c_str()); });
    }
    // What the key shows and what it types are separate: the label is MINUS, but the field is
    // given a plain hyphen.
    key("KeyMinus", 0, 3, 1, TaskPanel::TypedAnswerUIE::MINUS, false)
        .OnClick()
        .Bind("SideKeypadUIE.TypeMinus", [&keypad] { keypad.Type("-"); });
    key("Key0", 1, 3, 1, "0", false).OnClick().Bind("SideKeypadUIE.Type0", [&keypad] { keypad.Type("0"); });
    key("KeyErase", 2, 3, 1, TaskPanel::TypedAnswerUIE::ERASE, false)
        .OnClick()
        .Bind("SideKeypadUIE.Erase", [&keypad] { keypad.Erase(); });
    Engine::Button& ok = key("KeyOk", 0, 4, 3, ResLocaleKeys::Btn_Ok, true);
    ok.OnClick().Bind("SideKeypadUIE.Submit", [&keypad] { keypad.Submit(); });
    // Kept on the keypad so that WideSidesUIC::PlaceKeypads can hand this shortcut to the answer
    // fields while the side's keys are in use.
    keypad.SetOkShortcut(&ok.Object().AddComponent<TaskPanel::KeyShortcut>());
    // Drawn over the keys, so it takes their presses while the column's answers are blocked.
    SceneObject& blocker = Widgets::Fill(pad, "blockerObj");
    // Fully transparent, as the image is there to catch presses and not to be seen.
    // SideKeypadUIE::OnLateFrame switches the object on and off.
    blocker.AddComponent<Engine::Image>().SetColor(Engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    keypad.SetBlockerObj(&blocker);
    return keypad;
}

ProgressSummaryUIE& BuildSummary(SceneObject& _side)
{
    SceneObject& panel = Panel(_side, "progress");
    auto& summary = panel.AddComponent<ProgressSummaryUIE>();
    Title(panel, ResLocaleKeys::Progress_Title);
    ProgressSummaryUIE::Parts parts;
    // Both periods and their titles hang under one object, so ProgressSummaryUIE::Show can hide
    // them in one call.
    parts.figures = &Widgets::Fill(panel, "figures");
    SceneObject& week = Widgets::Box(*parts.figures, "weekTitle", TOP, {0.0f, -220.0f}, {INNER_WIDTH, 70.0f});
    Widgets::Caption(week, ResLocaleKeys::Progress_Week, TEXT_SIZE, Widgets::Weight::BOLD);
    parts.week = &Line(*parts.figures, "weekText", -300.0f, TEXT_SIZE, Widgets::Weight::REGULAR);
    SceneObject& allTime = Widgets::Box(*parts.figures, "allTimeTitle", TOP, {0.0f, -420.0f}, {INNER_WIDTH, 70.0f});
    Widgets::Caption(allTime, ResLocaleKeys::Progress_AllTime, TEXT_SIZE, Widgets::Weight::BOLD);
    parts.allTime = &Line(*parts.figures, "allTimeText", -500.0f, TEXT_SIZE, Widgets::Weight::REGULAR);
    // Starts at the same height as the week's title, -220; Show makes just one of the two active,
    // so they don't overlap.
    parts.empty = &Widgets::Box(panel, "emptyText", TOP, {0.0f, -220.0f}, {INNER_WIDTH, 300.0f});
    Engine::Text& empty = Widgets::Caption(*parts.empty, ResLocaleKeys::Progress_Empty, TEXT_SIZE, Widgets::Weight::REGULAR);
    empty.SetWrapping(true);
    empty.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    summary.SetParts(parts);
    return summary;
}

UIControllers::Progress::FactMapUIE& BuildFactMap(SceneObject& _side)
{
    // The fact map as the Progress screen builds it, its back button left out: here it is
    // a view beside the menu, not a screen to leave.
    constexpr float MAP_HEIGHT = 1500.0f;
    // Laid out at the full reference width in place of PANEL_WIDTH, since the map is built here by
    // the same builder as the Progress screen's.
    SceneObject& panel = Panel(_side, "facts", {Engine::Canvas::DEFAULT_REFERENCE_SIZE.x, MAP_HEIGHT});
    auto* rect = panel.GetComponent<Engine::RectTransform>();
    // Spans the side's whole width and hangs from its top edge, reaching 1500 down.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -MAP_HEIGHT}, {0.0f, 0.0f});
    // The callback for going back does nothing, as there is no screen to leave.
    auto& map = UIControllers::Progress::FactMapBuilder::Build(panel, [] {});
    // Found by name, so this has to match the name the map's builder gives the button.
    if (SceneObject* back = map.Object().Find("BackBtn")) {
        back->SetActive(false);
    }
    return map;
}

} // namespace

WideSidesUIC& SideBuilder::Build(Engine::Scene& _scene, SceneObject& _modes, const Colors::ColorsMeta& _themes)
{
    SceneObject& root = _scene.CreateRoot("WideSides");
    auto& sides = root.AddComponent<WideSidesUIC>();
    sides.SetThemes(_themes);
    // The strip sits on the root and not inside a panel, so it can collect answers before its
    // cells are built.
    auto& strip = root.AddComponent<AnswerStripUIE>();
    SceneObject& left = SideCanvas(root, "left", Engine::CanvasArea::LeftOfColumn);
    SceneObject& right = SideCanvas(root, "right", Engine::CanvasArea::RightOfColumn);
    sides.SetSides(left, right);
    // SetPanels binds handlers that use the strip, so the strip has to be set before the first
    // history event arrives.
    sides.SetStrip(strip);
    // The argument true takes in panels that are inactive, as the modes not being played are.
    sides.SetPanels(_modes.GetComponentsInChildren<TaskPanel::TaskPanelUIE>(true));
    // left, right and strip are references, so the captures refer to the scene's own objects and
    // stay valid after Build returns, for as long as those objects live.
    sides.SetBuilder([&left, &right, &strip] {
        WideSidesUIC::Parts parts;
        parts.gameLeft = &Widgets::Fill(left, "game");
        // SetParts refreshes the strip, so answers given before this point appear at once.
        strip.SetParts(BuildStrip(*parts.gameLeft));
        parts.menuLeft = &Widgets::Fill(left, "menu");
        parts.summary = &BuildSummary(*parts.menuLeft);
        // The legend, the keypad and the menu's map share the right side; the controller shows one
        // of them at a time.
        parts.legend = &BuildLegend(right);
        parts.keypad = &BuildKeypad(right);
        parts.keypadPanel = &parts.keypad->Object();
        parts.menuRight = &Widgets::Fill(right, "menu");
        parts.factMap = &BuildFactMap(*parts.menuRight);
        return parts;
    });
    return sides;
}

} // namespace Numora::UIElements::Side
