// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/TrainingSetPickerBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/screens/PopupAnimator.h"
#include "game/ui/Widgets.h"
#include "game/ui/training/TrainingSetPicker.h"

#include <functional>
#include <string>

namespace Numora::UIControllers::Training {

using Colors::ColoredType;
using Engine::SceneObject;
using UIElements::Widgets;

namespace {

// Builds the set picker's objects in code and hands the picker the texts it will write to. Build
// makes the full-area blocker, then the card's shadow, then the card with its buttons, and binds
// each button to a method of the picker. On the way it gathers the changing captions and the saved
// sets' buttons in a Parts value, which SetParts checks and stores near the end. Those captions
// start empty and get their words from the picker's Refresh, while fixed ones take their string
// key here.
constexpr float DIALOG_HEIGHT = 1800.0f;
// The middle of the card's top edge. Offsets from it have a negative y, and a larger drop means a
// lower place on the card.
constexpr Engine::Vector2 TOP{0.5f, 1.0f};
constexpr float CAPTION = 44.0f;

// A button of the card, top-anchored, with a caption the picker writes.
Engine::Text& PickButton(SceneObject& _dialog, const std::string& _name, float _x, float _y, Engine::Vector2 _size,
                         std::function<void()> _onClick, const char* _handler)
{
    SceneObject& object = Widgets::Box(_dialog, _name, TOP, {_x, _y}, _size);
    Widgets::ThemedButton(object, 30.0f).OnClick().Bind(_handler, std::move(_onClick));
    Engine::Text& text = Widgets::Label(Widgets::Fill(object, "Text", 16.0f), "", CAPTION, Widgets::Weight::BOLD);
    text.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    // A set of several parts takes two lines.
    text.SetWrapping(true);
    // Only the text is returned. Code that needs the button itself finds it in the dialog by name,
    // as is done below for the saved sets and PathBtn.
    return text;
}

} // namespace

// The picker returned has no focus yet: SetFocus must be called before Show, which throws without
// one. The handlers hold a reference to the picker, so they may run only while the component
// lives.
TrainingSetPicker& TrainingSetPickerBuilder::Build(SceneObject& _area, std::string (*_text)(const std::string& _key))
{
    SceneObject& object = Widgets::Fill(_area, "setPicker");
    object.AddComponent<Engine::CanvasGroup>();
    SceneObject& blocker = Widgets::Fill(object, "Blocker", -Widgets::SHADE_BLEED);
    Widgets::Shape(blocker, ColoredType::POPUP_SHADOW, 0.0f);
    Engine::Button& blockerButton = Widgets::StillButton(blocker);

    const Engine::Vector2 size{900.0f, DIALOG_HEIGHT};
    Widgets::CardShadow(object, "DialogShadow", {0.5f, 0.5f}, {0.0f, 0.0f}, size, {0.5f, 0.5f}, 60.0f);
    SceneObject& dialog = Widgets::Box(object, "Dialog", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Widgets::Shape(dialog, ColoredType::BUTTON, 60.0f);
    // Added before the card's buttons, because their handlers capture it by reference.
    auto& picker = object.AddComponent<TrainingSetPicker>();

    SceneObject& title = Widgets::Box(dialog, "Title", TOP, {0.0f, -40.0f}, {800.0f, 70.0f});
    Widgets::Caption(title, ResLocaleKeys::Sets_Title, 46.0f, Widgets::Weight::BOLD, Widgets::Ink::THEMED,
                     Engine::TextAnchor::MiddleCenter, Widgets::Letters::CAPS);
    Widgets::Mute(title);

    TrainingSetPicker::Parts parts;
    // With x as a button's middle, this one spans -400 to -5 and the placement button 5 to 400,
    // which together match the 800 wide saved buttons below.
    parts.path = &PickButton(dialog, "PathBtn", -202.5f, -130.0f, {395.0f, 110.0f}, [&picker] { picker.OnPathPressed(); },
                             "TrainingSetPicker.OnPathPressed");
    // Made without PickButton, as its caption is fixed and has no place in Parts.
    SceneObject& placement = Widgets::Box(dialog, "PlacementBtn", TOP, {202.5f, -130.0f}, {395.0f, 110.0f});
    Widgets::ThemedButton(placement, 30.0f).OnClick().Bind("TrainingSetPicker.OnPlacementPressed",
                                                           [&picker] { picker.OnPlacementPressed(); });
    Widgets::Caption(Widgets::Fill(placement, "Text", 16.0f), ResLocaleKeys::Sets_Placement, CAPTION, Widgets::Weight::BOLD)
        .SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    for (std::size_t i = 0; i < TrainingSets::MAX_SETS; ++i) {
        // The step of 145 is the height of 130 and a gap of 15, so four buttons start at -260,
        // -405, -550 and -695. The last ends at -825, just above the heading at -845; a larger
        // MAX_SETS would run into it. The index is captured by value, so each button keeps its
        // own.
        parts.saved[i] = &PickButton(dialog, "SavedBtn_" + std::to_string(i), 0.0f, -260.0f - 145.0f * static_cast<float>(i),
                                     {800.0f, 130.0f}, [&picker, i] { picker.OnSavedPressed(i); },
                                     "TrainingSetPicker.OnSavedPressed");
        parts.savedButtons[i] = dialog.Find("SavedBtn_" + std::to_string(i));
    }
    SceneObject& heading = Widgets::Box(dialog, "NewTitle", TOP, {0.0f, -845.0f}, {800.0f, 64.0f});
    Widgets::Caption(heading, ResLocaleKeys::Sets_New, CAPTION, Widgets::Weight::BOLD);
    Widgets::Mute(heading);
    for (int table = 1; table <= TrainingSetPicker::TABLES; ++table) {
        // Five toggles to a row: table 7 gets column 1 and row 1, which puts it at x -146 and y
        // -1045.
        const int column = (table - 1) % 5;
        const int row = (table - 1) / 5;
        parts.tables[static_cast<std::size_t>(table - 1)] =
            &PickButton(dialog, "TableBtn_" + std::to_string(table), -292.0f + 146.0f * static_cast<float>(column),
                        -925.0f - 120.0f * static_cast<float>(row), {136.0f, 100.0f},
                        [&picker, table] { picker.OnTablePressed(table); }, "TrainingSetPicker.OnTablePressed");
    }
    // The sign in front of each row of tables.
    for (int row = 0; row < 2; ++row) {
        // The two rows follow from TABLES being 10 with five to a row. A change to either has to
        // change this loop and the offsets further down as well.
        SceneObject& sign = Widgets::Box(dialog, "TimesSign_" + std::to_string(row), TOP,
                                         {-405.0f, -925.0f - 120.0f * static_cast<float>(row)}, {60.0f, 100.0f});
        Widgets::Label(sign, "×", CAPTION, Widgets::Weight::BOLD);
    }
    // The two range buttons span -360 to 360 together, the same width as the five toggles above.
    parts.add = &PickButton(dialog, "AddBtn", -182.5f, -1165.0f, {355.0f, 100.0f}, [&picker] { picker.OnAddPressed(); },
                            "TrainingSetPicker.OnAddPressed");
    parts.sub = &PickButton(dialog, "SubBtn", 182.5f, -1165.0f, {355.0f, 100.0f}, [&picker] { picker.OnSubPressed(); },
                            "TrainingSetPicker.OnSubPressed");
    SceneObject& draft = Widgets::Box(dialog, "draftText", TOP, {0.0f, -1285.0f}, {800.0f, 120.0f});
    parts.draft = &Widgets::Label(draft, "", CAPTION, Widgets::Weight::REGULAR);
    parts.draft->SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    parts.draft->SetWrapping(true);

    SceneObject& save = Widgets::DialogButton(dialog, "SaveBtn", 200.0f, ColoredType::TASK_INDICATOR,
                                              ResLocaleKeys::Sets_SaveTrain, true);
    save.RequireComponent<Engine::Button>().OnClick().Bind("TrainingSetPicker.OnSaveTrainPressed",
                                                           [&picker] { picker.OnSaveTrainPressed(); });
    SceneObject& cancel =
        Widgets::DialogButton(dialog, "CancelBtn", 50.0f, ColoredType::FIELD, ResLocaleKeys::Btn_Cancel, false);
    cancel.RequireComponent<Engine::Button>().OnClick().Bind("TrainingSetPicker.OnCancelPressed",
                                                             [&picker] { picker.OnCancelPressed(); });
    dialog.Find("PathBtn")->AddComponent<Engine::PrimaryFocus>();

    auto& animator = object.AddComponent<Engine::Animator>(PopupAnimator::Build("Dialog"));
    picker.SetPopupAnimator(&animator);
    // Called once every field of Parts is filled, since it throws on a null pointer. A field added
    // to Parts and checked there has to be set above this line.
    picker.SetParts(parts, _text);
    blockerButton.OnClick().Bind("TrainingSetPicker.OnRaycastBlockPressed", [&picker] { picker.OnRaycastBlockPressed(); });
    object.SetActive(false);
    return picker;
}

} // namespace Numora::UIControllers::Training
