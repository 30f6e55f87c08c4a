// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/GalleryScene.h"
#include "app/scenes/GalleryKit.h"

#include "app/scenes/GalleryPopupAnimation.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <string>

namespace Numora::App {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Role = GalleryController::Role;

// Builds the widget gallery page and recolours it when the theme switches. BuildGalleryScene makes
// the object tree through Builder, which registers each theme-following image, text and button
// with GalleryController as it creates it; ApplyTheme later walks those lists and paints them from
// one palette. Registration and SetParts therefore come before the first ApplyTheme call, as an
// item added later keeps its built colours until the next switch. Presses reach the controller
// through bound handlers, while OnFrame slides the switch knob towards the toggle's state.
GalleryPalette GalleryPalette::Dark()
{
    return {Color::FromHex("#15171D"), Color::FromHex("#262B36"), Color::FromHex("#353C4B"),
            Color::FromHex("#F2F4F8"), Color::FromHex("#F2F4F8").WithAlpha(0.55f), Color::FromHex("#00000059")};
}

// The values fill GalleryPalette in field order, so reordering its fields would swap colours
// silently. Muted text is the text colour at 55 % alpha. The shadow is far weaker than in the dark
// palette: alpha 1A is 26/255, about 0.10, against 59, 89/255 or about 0.35.
GalleryPalette GalleryPalette::Light()
{
    return {Color::FromHex("#F3F4F7"), Color::FromHex("#FFFFFF"), Color::FromHex("#DFE3EC"),
            Color::FromHex("#1B1F2A"), Color::FromHex("#1B1F2A").WithAlpha(0.55f), Color::FromHex("#1B1F2A1A")};
}

// Must run before any press can arrive: the counter and popup handlers use their references
// unchecked, while OnFrame and ApplyTheme test theirs first.
void GalleryController::SetParts(Engine::Toggle& _themeToggle, Engine::RectTransform& _knob, Engine::Text& _counter,
                                 Engine::SceneObject& _popup)
{
    themeToggle.Set(&_themeToggle);
    knob.Set(&_knob);
    counter.Set(&_counter);
    popup.Set(&_popup);
}

// Repaints everything registered, in registration order. A text registered twice ends up with its
// later role, which the caption of the disabled button relies on.
void GalleryController::ApplyTheme(bool _isDark)
{
    dark = _isDark;
    const GalleryPalette palette = _isDark ? GalleryPalette::Dark() : GalleryPalette::Light();
    auto colorOf = [&](Role _role) {
        switch (_role) {
        case Role::Background: return palette.background;
        case Role::Button: return palette.button;
        case Role::Field: return palette.field;
        case Role::Text: return palette.text;
        case Role::MutedText: return palette.mutedText;
        case Role::Shadow: return palette.shadow;
        }
        // Reached only by a value outside the six roles; it gives the lambda a result on every
        // path.
        return palette.text;
    };
    for (const ImageRole& entry : images) {
        entry.image->SetColor(colorOf(entry.role));
    }
    for (const TextRole& entry : texts) {
        entry.text->SetColor(colorOf(entry.role));
    }
    // Themed buttons: normal, highlighted and selected take the button colour, pressed the
    // field colour; the disabled colour, multiplier and fade stay as built.
    for (Engine::Button* button : buttons) {
        // Starts from the button's current block, so the fields not assigned below survive each
        // theme switch.
        Engine::ColorBlock colors = button->Colors();
        colors.normalColor = palette.button;
        // The highlight lies 45 % of the way from button to field colour. In the dark theme its
        // red part goes from 38 towards 53 and stops near 45.
        colors.highlightedColor = Color::Lerp(palette.button, palette.field, 0.45f);
        colors.selectedColor = palette.button;
        colors.pressedColor = palette.field;
        button->SetColors(colors);
    }
    if (themeToggle.IsSet()) {
        // Brings the switch in line when the theme is set from code. A notifying setter would call
        // OnThemeChanged, which leads straight back into this method.
        themeToggle->SetIsOnWithoutNotify(_isDark);
    }
}

void GalleryController::OnCountPressed()
{
    ++taps;
    // The count is raised first, so the first press replaces the built "Taps: 0" with "Taps: 1".
    counter->SetContent("Taps: " + std::to_string(taps));
}

void GalleryController::OnPopupPressed() { popup->SetActive(true); }

// Switching the object off here would cut the exit animation; the animator's Hidden state does it
// instead.
void GalleryController::OnPopupClosePressed() { HideGalleryPopup(*popup); }

void GalleryController::OnThemeChanged(bool _isDark) { ApplyTheme(_isDark); }

// Keeps knobAt as a linear progress from 0 (off, left) to 1 (on, right), and derives the eased
// position from it anew on each frame.
void GalleryController::OnFrame()
{
    if (!knob.IsSet() || !themeToggle.IsSet()) {
        return;
    }
    // The knob eases towards its side: quick at first, settling softly.
    const float wanted = themeToggle->IsOn() ? 1.0f : 0.0f;
    if (knobAt != wanted) {
        // Unscaled time keeps the knob moving whatever the time scale is. A full slide takes 0.18
        // s, so a frame of 0.018 s adds 0.1.
        const float step = Engine::Runtime::Current().GetTime().UnscaledDeltaTime() / 0.18f;
        // The clamp makes the last step land exactly on 0 or 1, so the float comparison above
        // turns false and the slide ends.
        knobAt = wanted > knobAt ? std::min(wanted, knobAt + step) : std::max(wanted, knobAt - step);
        // Asks for another frame while the knob is under way, so the slide doesn't depend on other
        // activity to go on.
        Engine::Runtime::Current().RequestFrame();
    }
    // Each direction needs its own curve to start fast and settle slowly. Halfway, at knobAt 0.5,
    // a knob moving right is at 0.75 and one moving left is at 0.25, so both have covered three
    // quarters of the way.
    const float eased = 1.0f - (1.0f - knobAt) * (1.0f - knobAt);
    const float t = wanted > 0.5f ? eased : knobAt * knobAt;
    // The centre runs from 66 to 150. With a radius of 56 that leaves a margin of 10 at both ends
    // of the 216 wide track: 66 - 56 = 10 and 150 + 56 = 206. A change to the track or knob size
    // must be carried into these numbers.
    knob->Place({0.0f, 0.5f}, {10.0f + 56.0f + t * 84.0f, 0.0f}, {112.0f, 112.0f}, {0.5f, 0.5f});
}

namespace {

// Buttons and their shadows both use 0.8 of this, 28.8, so their outlines match.
constexpr float CORNER = 36.0f;

// Helpers that create an object, add its components and register what follows the theme. They work
// on the controller by reference, so it must exist before the first widget.
struct Builder {
    GalleryController& controller;

    SceneObject& Box(SceneObject& _parent, std::string _name, Vector2 _anchor, Vector2 _position, Vector2 _size,
                     Vector2 _pivot)
    {
        SceneObject& object = _parent.CreateChild(std::move(_name));
        object.AddComponent<Engine::RectTransform>().Place(_anchor, _position, _size, _pivot);
        return object;
    }

    SceneObject& Fill(SceneObject& _parent, std::string _name, float _inset = 0.0f)
    {
        SceneObject& object = _parent.CreateChild(std::move(_name));
        object.AddComponent<Engine::RectTransform>().Stretch(_inset);
        return object;
    }

    // Sets no colour itself: the image gets one when ApplyTheme looks up its role. A corner of 0
    // leaves the shape unrounded.
    Engine::Image& Shape(SceneObject& _object, Role _role, float _corner)
    {
        auto& image = _object.AddComponent<Engine::Image>();
        if (_corner > 0.0f) {
            image.SetRounded(_corner);
        }
        controller.AddImage(image, _role);
        return image;
    }

    // Registers the text under its role, so a colour set on it by hand would be overwritten by the
    // next ApplyTheme. Texts with a fixed colour are built without this helper.
    Engine::Text& Label(SceneObject& _object, std::string _content, float _size, Role _role, bool _isBold = false,
                        Engine::TextAnchor _alignment = Engine::TextAnchor::MiddleCenter)
    {
        auto& text = _object.AddComponent<Engine::Text>();
        text.SetContent(std::move(_content));
        text.SetFontSize(_size);
        text.SetBold(_isBold);
        text.SetAlignment(_alignment);
        controller.AddText(text, _role);
        return text;
    }

    // A section of the page: a heading over its content, straight on the background.
    SceneObject& Card(SceneObject& _parent, std::string _name, float _top, float _height)
    {
        // Anchor and pivot are both at the top centre, so _top is a negative offset from the
        // parent's top edge and the card grows downwards. The task card at -270 with height 760
        // ends at -1030, 10 above the next one at -1040.
        return Box(_parent, std::move(_name), {0.5f, 1.0f}, {0.0f, _top}, {960.0f, _height}, {0.5f, 1.0f});
    }

    // A button's box with a soft shadow a few units below it.
    SceneObject& Raised(SceneObject& _parent, std::string _name, Vector2 _anchor, Vector2 _position, Vector2 _size,
                        Vector2 _pivot)
    {
        // The shadow is created first so that, as the earlier sibling, it lies behind the box. It
        // also has to read _name before the last line moves it away.
        SceneObject& shadow = Box(_parent, _name + "Shadow", _anchor, {_position.x, _position.y - 8.0f}, _size, _pivot);
        // The shadow sticks out 8 units below the button; without this, that strip would take
        // presses itself.
        Shape(shadow, Role::Shadow, CORNER * 0.8f).SetRaycastTarget(false);
        return Box(_parent, std::move(_name), _anchor, _position, _size, _pivot);
    }

    SceneObject& Heading(SceneObject& _card, std::string _content)
    {
        SceneObject& heading = Box(_card, "Heading", {0.0f, 1.0f}, {0.0f, 0.0f}, {864.0f, 56.0f}, {0.0f, 1.0f});
        Label(heading, std::move(_content), 40.0f, Role::MutedText, true, Engine::TextAnchor::MiddleLeft);
        return heading;
    }

    // A rounded button whose colours follow the theme.
    Engine::Button& ThemedButton(SceneObject& _object, std::string _caption, float _size)
    {
        auto& image = _object.AddComponent<Engine::Image>();
        image.SetRounded(CORNER * 0.8f);
        auto& button = _object.AddComponent<Engine::Button>();
        // Only the disabled colour and the fade are set here; ApplyTheme fills in the normal,
        // highlighted, selected and pressed colours.
        Engine::ColorBlock colors;
        colors.disabledColor = Color{0.55f, 0.58f, 0.64f, 0.28f};
        colors.fadeDuration = 0.12f;
        button.SetColors(colors);
        // The button is registered but its image is not, so the theme reaches it through the
        // colour block alone.
        controller.AddButton(button);
        // The child's name matters: the scene builder looks captions up as "Text" to restyle them.
        SceneObject& caption = Fill(_object, "Text");
        Label(caption, std::move(_caption), _size, Role::Text, true);
        return button;
    }

    // A button in a fixed accent colour.
    Engine::Button& AccentButton(SceneObject& _object, std::string _caption, Color _accent, Color _ink)
    {
        auto& image = _object.AddComponent<Engine::Image>();
        image.SetRounded(CORNER * 0.8f);
        // The accent sits on the image and nothing here is registered, so theme switches leave the
        // button alone. The block's colours act as tints over it: white keeps the accent, 0.82
        // grey darkens it while pressed.
        image.SetColor(_accent);
        auto& button = _object.AddComponent<Engine::Button>();
        Engine::ColorBlock colors;
        colors.highlightedColor = Color{1.0f, 1.0f, 1.0f, 1.0f} * 1.0f;
        colors.pressedColor = Color{0.82f, 0.82f, 0.82f, 1.0f};
        colors.selectedColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
        colors.fadeDuration = 0.12f;
        button.SetColors(colors);
        SceneObject& caption = Fill(_object, "Text");
        auto& text = caption.AddComponent<Engine::Text>();
        text.SetContent(std::move(_caption));
        text.SetFontSize(52.0f);
        text.SetBold(true);
        text.SetColor(_ink);
        return button;
    }
};

} // namespace

// Creates siblings from back to front: background, page content, then the popup, so that it covers
// the cards. The handlers capture the controller by reference, which ties them to the component on
// the root object.
void BuildGalleryScene(Engine::Scene& _scene)
{
    SceneObject& root = _scene.CreateRoot("Gallery");
    auto& controller = root.AddComponent<GalleryController>();
    Builder b{controller};

    SceneObject& canvasObject = root.CreateChild("Canvas");
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>();

    SceneObject& background = b.Fill(canvasObject, "Background");
    b.Shape(background, Role::Background, 0.0f);

    // Title.
    SceneObject& title = b.Box(canvasObject, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {960.0f, 96.0f}, {0.5f, 1.0f});
    b.Label(title, "Widget gallery", 76.0f, Role::Text, true, Engine::TextAnchor::MiddleLeft);
    SceneObject& subtitle = b.Box(canvasObject, "Subtitle", {0.5f, 1.0f}, {0.0f, -170.0f}, {960.0f, 56.0f}, {0.5f, 1.0f});
    b.Label(subtitle, "Every widget, both themes", 40.0f, Role::MutedText, false, Engine::TextAnchor::MiddleLeft);

    // The theme switch, top right.
    SceneObject& themeRow = b.Box(canvasObject, "ThemeSwitch", {1.0f, 1.0f}, {-60.0f, -78.0f}, {216.0f, 132.0f}, {1.0f, 1.0f});
    // The track in the field colour is the off look; the blue "On" fill lies over it and is shown
    // by the toggle. Fill and knob ignore raycasts so that presses reach the track.
    auto& track = b.Shape(themeRow, Role::Field, 66.0f);
    auto& toggle = themeRow.AddComponent<Engine::Toggle>();
    Engine::ColorBlock toggleColors;
    toggleColors.fadeDuration = 0.15f;
    toggle.SetColors(toggleColors);
    toggle.SetTargetGraphic(&track);
    SceneObject& trackOn = b.Fill(themeRow, "On");
    auto& trackOnImage = trackOn.AddComponent<Engine::Image>();
    trackOnImage.SetRounded(66.0f);
    trackOnImage.SetColor(GalleryAccents::Blue());
    trackOnImage.SetRaycastTarget(false);
    toggle.SetOnGraphic(&trackOnImage);
    // Matches the controller's initial state, dark with knobAt at 1, and the knob's built position
    // of 150, so nothing slides at start.
    toggle.SetIsOnWithoutNotify(true);
    toggle.OnValueChanged().Bind("GalleryController.OnThemeChanged", [&controller](bool _on) { controller.OnThemeChanged(_on); });
    SceneObject& knobObject = b.Box(themeRow, "Knob", {0.0f, 0.5f}, {150.0f, 0.0f}, {112.0f, 112.0f}, {0.5f, 0.5f});
    auto& knobImage = knobObject.AddComponent<Engine::Image>();
    knobImage.SetShape(Engine::ImageShape::Circle);
    knobImage.SetColor(Color::FromHex("#FFFFFF"));
    knobImage.SetRaycastTarget(false);

    // Card 1: a task as the game shows it, with the answer states.
    SceneObject& task = b.Card(canvasObject, "TaskCard", -270.0f, 760.0f);
    b.Heading(task, "TASK");
    SceneObject& timer = b.Box(task, "Timer", {1.0f, 1.0f}, {0.0f, 0.0f}, {300.0f, 56.0f}, {1.0f, 1.0f});
    auto& timerText = timer.AddComponent<Engine::Text>();
    timerText.SetContent("2.0");
    timerText.SetFontSize(48.0f);
    timerText.SetBold(true);
    timerText.SetAlignment(Engine::TextAnchor::MiddleRight);
    // Set directly instead of through Label, so the red stays the same in both themes.
    timerText.SetColor(GalleryAccents::Red());
    SceneObject& expression = b.Box(task, "TaskText", {0.5f, 1.0f}, {0.0f, -110.0f}, {864.0f, 170.0f}, {0.5f, 1.0f});
    b.Label(expression, "(3 × 4) + 36 ÷ 9", 90.0f, Role::Text, true);
    const char* answers[4] = {"16", "12", "17", "-4"};
    // The third entry is only a placeholder: index 2 takes the themed branch below and never reads
    // it.
    const Color answerColors[4] = {GalleryAccents::Green(), GalleryAccents::Red(), Color{}, GalleryAccents::Blue()};
    for (int i = 0; i < 4; ++i) {
        // Lays the answers out in two columns and two rows. Index 0 lands at (-222, 360) and index
        // 3 at (222, 160). The centres are 444 by 200 apart, which leaves gaps of 24 and 30
        // between boxes of 420 by 170.
        const float x = (i % 2 == 0) ? -222.0f : 222.0f;
        const float y = (i < 2) ? 300.0f : 100.0f;
        SceneObject& answer = b.Raised(task, "AnswerBtn" + std::to_string(i + 1), {0.5f, 0.0f}, {x, y + 60.0f},
                                    {420.0f, 170.0f}, {0.5f, 0.5f});
        if (i == 2) {
            b.ThemedButton(answer, answers[i], 72.0f)
                .OnClick()
                .Bind("GalleryController.OnCountPressed", [&controller] { controller.OnCountPressed(); });
        } else {
            auto& button = b.AccentButton(answer, answers[i], answerColors[i], Color::FromHex("#FFFFFF"));
            button.OnClick().Bind("GalleryController.OnCountPressed", [&controller] { controller.OnCountPressed(); });
            // AccentButton always writes its caption at 52; this raises it to the 72 of the themed
            // answer beside it.
            answer.Find("Text")->GetComponent<Engine::Text>()->SetFontSize(72.0f);
        }
    }

    // Card 2: buttons.
    SceneObject& buttons = b.Card(canvasObject, "ButtonsCard", -1040.0f, 420.0f);
    b.Heading(buttons, "BUTTONS");
    SceneObject& play = b.Raised(buttons, "PlayButton", {0.0f, 1.0f}, {0.0f, -90.0f}, {460.0f, 150.0f}, {0.0f, 1.0f});
    b.AccentButton(play, "Play", GalleryAccents::Yellow(), Color::FromHex("#15171D"))
        .OnClick()
        .Bind("GalleryController.OnCountPressed", [&controller] { controller.OnCountPressed(); });
    SceneObject& popupButton = b.Raised(buttons, "PopupButton", {1.0f, 1.0f}, {0.0f, -90.0f}, {460.0f, 150.0f}, {1.0f, 1.0f});
    auto& openPopup = b.ThemedButton(popupButton, "Popup", 52.0f);
    openPopup.OnClick().Bind("GalleryController.OnPopupPressed", [&controller] { controller.OnPopupPressed(); });
    SceneObject& disabled = b.Raised(buttons, "DisabledButton", {0.5f, 1.0f}, {0.0f, -274.0f}, {960.0f, 130.0f},
                                     {0.5f, 1.0f});
    b.ThemedButton(disabled, "Not available", 48.0f).SetInteractable(false);
    // ThemedButton has already registered this caption as Text. The second entry comes later in
    // the list, so its muted colour wins on every theme change.
    controller.AddText(disabled.Find("Text")->RequireComponent<Engine::Text>(), Role::MutedText);
    SceneObject& counterObject = b.Box(buttons, "Counter", {1.0f, 1.0f}, {0.0f, 0.0f}, {400.0f, 56.0f}, {1.0f, 1.0f});
    auto& counter = b.Label(counterObject, "Taps: 0", 40.0f, Role::MutedText, false, Engine::TextAnchor::MiddleRight);

    // Card 3: text and colours.
    SceneObject& texts = b.Card(canvasObject, "TextCard", -1530.0f, 340.0f);
    b.Heading(texts, "TEXT AND COLOURS");
    SceneObject& paragraph = b.Box(texts, "Paragraph", {0.0f, 1.0f}, {0.0f, -90.0f}, {640.0f, 240.0f}, {0.0f, 1.0f});
    auto& paragraphText = b.Label(paragraph, "Сколько будет 12 × 3? Tap an answer before the time runs out.", 40.0f,
                                  Role::Text, false, Engine::TextAnchor::UpperLeft);
    paragraphText.SetWrapping(true);
    const Color swatches[4] = {GalleryAccents::Yellow(), GalleryAccents::Red(), GalleryAccents::Green(), GalleryAccents::Blue()};
    for (int i = 0; i < 4; ++i) {
        // Anchored to the card's lower right corner, in two rows of two. The left column's edge is
        // at 960 - 130 - 96 = 734, clear of the paragraph, which ends at 640.
        SceneObject& swatch = b.Box(texts, "Swatch" + std::to_string(i + 1), {1.0f, 0.0f},
                                    {i % 2 == 0 ? -130.0f : 0.0f, i < 2 ? 130.0f : 10.0f},
                                    {96.0f, 96.0f}, {1.0f, 0.0f});
        auto& dot = swatch.AddComponent<Engine::Image>();
        dot.SetShape(Engine::ImageShape::Circle);
        dot.SetColor(swatches[i]);
    }

    // The popup: a shade that swallows every press under it, and a dialog.
    SceneObject& popup = canvasObject.CreateChild("Popup", false);
    popup.AddComponent<Engine::RectTransform>().Stretch();
    // The clips fade the popup's alpha, which needs this group. They also address "DialogShadow"
    // and "Dialog" by name, so renaming those children means changing the clips too.
    popup.AddComponent<Engine::CanvasGroup>();
    SceneObject& shade = b.Fill(popup, "Shade");
    // Black at alpha A6, 166/255 or about 0.65, unregistered and so the same in both themes.
    shade.AddComponent<Engine::Image>().SetColor(Color::FromHex("#000000A6"));
    SceneObject& dialogShadow = b.Box(popup, "DialogShadow", {0.5f, 0.5f}, {0.0f, -10.0f}, {880.0f, 640.0f}, {0.5f, 0.5f});
    b.Shape(dialogShadow, Role::Shadow, 48.0f);
    SceneObject& dialog = b.Box(popup, "Dialog", {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 640.0f}, {0.5f, 0.5f});
    b.Shape(dialog, Role::Button, 48.0f);
    SceneObject& dialogTitle = b.Box(dialog, "Title", {0.5f, 1.0f}, {0.0f, -64.0f}, {780.0f, 90.0f}, {0.5f, 1.0f});
    b.Label(dialogTitle, "Result", 72.0f, Role::Text, true);
    SceneObject& dialogText = b.Box(dialog, "Text", {0.5f, 1.0f}, {0.0f, -180.0f}, {760.0f, 200.0f}, {0.5f, 1.0f});
    b.Label(dialogText, "A popup over everything: presses outside the dialog stop at the shade.", 42.0f,
            Role::MutedText)
        .SetWrapping(true);
    SceneObject& ok = b.Box(dialog, "OkButton", {0.5f, 0.0f}, {0.0f, 56.0f}, {560.0f, 150.0f}, {0.5f, 0.0f});
    b.AccentButton(ok, "OK", GalleryAccents::Green(), Color::FromHex("#FFFFFF"))
        .OnClick()
        .Bind("GalleryController.OnPopupClosePressed", [&controller] { controller.OnPopupClosePressed(); });

    controller.SetParts(toggle, knobObject.RequireComponent<Engine::RectTransform>(), counter, popup);
    AddGalleryPopupAnimation(popup);
    // Runs after SetParts, so the toggle is set along with the first colours.
    controller.ApplyTheme(true);
    AddGalleryKit(canvasObject);
}

} // namespace Numora::App
