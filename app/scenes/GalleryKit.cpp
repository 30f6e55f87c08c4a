// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/GalleryKit.h"

#include "app/AssetsLocator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/components/CanvasSafeZone.h"
#include "framework/components/RectSafeZone.h"
#include "framework/components/ToggleButton.h"
#include "framework/components/TouchPanel.h"
#include "framework/localization/LocalizationItem.h"
#include "game/colors/ButtonColorTuner.h"
#include "game/colors/IColorTuner.h"
#include "game/colors/ImageColorTuner.h"
#include "game/colors/TextColorTuner.h"
#include "game/screens/PopupAnimator.h"

#include <cmath>
#include <cstdio>

namespace Numora::App {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::Vector2;
using Groundwork::Components::RectTouch;
using Groundwork::Components::RectTouchState;

// Adds a second page to a gallery canvas, with a touch panel, a themed popup and a live caption of
// the safe-zone limits, plus the switch between the two pages. AddGalleryKit builds the objects,
// gathers pointers to them in Parts and hands these to GalleryKit, whose event handlers and
// OnFrame then update the captions. The popup only records how it was closed, and OnFrame picks
// that up by polling. SetParts has to run before any handler or frame, since these use the
// pointers without a check.
void GalleryKitPopup::OnRaycastBlockPressed()
{
    closedBy = "outside";
    Hide();
}

// As with a tap outside, the reason is stored before hiding starts, so OnFrame can show it without
// waiting for the popup to be gone.
void GalleryKitPopup::OnOkPressed()
{
    closedBy = "ok";
    Hide();
}

void GalleryKit::SetParts(const Parts& _parts)
{
    widgetPage = _parts.widgetPage;
    kitPage.Set(_parts.kitPage);
    pageButton.Set(_parts.pageButton);
    touchPanel.Set(_parts.touchPanel);
    touchDot.Set(_parts.touchDot);
    touchRecord.Set(_parts.touchRecord);
    touchClicks.Set(_parts.touchClicks);
    popup.Set(_parts.popup);
    popupResult.Set(_parts.popupResult);
    canvasZone.Set(_parts.canvasZone);
    zoneCaption.Set(_parts.zoneCaption);
}

// The two pages are switched in opposite directions: true hides the gallery's own cards and shows
// the kit page, false does the reverse.
void GalleryKit::OnPageToggled(bool _isKitPage)
{
    for (SceneObject* card : widgetPage) {
        card->SetActive(!_isKitPage);
    }
    kitPage->SetActive(_isKitPage);
}

// Recolours only the tree under themeRoot, which AddGalleryKit sets to the "Kit" object. The
// gallery's own cards lie outside it and are not touched here.
void GalleryKit::OnThemeChanged(bool _isDark)
{
    const Colors::ColorsTheme* theme = themes[_isDark ? Colors::ColorThemeType::DARK : Colors::ColorThemeType::LIGHT];
    if (theme == nullptr) {
        throw std::logic_error("The colour themes lack the theme the gallery switched to");
    }
    Colors::ApplyProfileToTree(*themeRoot, *theme);
}

namespace {

std::string Number(float _value)
{
    char text[32];
    // Prints whole numbers. Values strictly between -0.5 and 0.5 are replaced by plain zero, since
    // -0.3 would otherwise appear as "-0".
    std::snprintf(text, sizeof text, "%.0f", std::abs(_value) < 0.5f ? 0.0f : _value);
    return text;
}

const char* StateName(RectTouchState _state)
{
    switch (_state) {
    case RectTouchState::DOWN: return "DOWN";
    case RectTouchState::MOVE_OR_STATIONARY: return "MOVE";
    case RectTouchState::UP: return "UP";
    }
    // Reached only by a value outside the listed states. With no default label in the switch,
    // compilers can warn when a new state is left out.
    return "?";
}

} // namespace

void GalleryKit::OnTouch(const RectTouch& _touch)
{
    // The dot's anchor and pivot are both centred and the touch position is relative to the
    // panel's centred pivot, so the position can be used as it is: (0, 0) puts the dot on the
    // panel's middle.
    touchDot->Place({0.5f, 0.5f}, _touch.Position(), {64.0f, 64.0f}, {0.5f, 0.5f});
    // The dot is visible while the pointer is down and goes on UP, whereas the text record below
    // keeps the last values.
    touchDot->Object().SetActive(_touch.TouchState() != RectTouchState::UP);
    touchRecord->SetContent(std::string(StateName(_touch.TouchState())) + "   x " + Number(_touch.Position().x) +
                                  "   y " + Number(_touch.Position().y) + "   " + Number(_touch.Angle()) + "°   " +
                                  Number(_touch.Speed()) + " u/s");
}

void GalleryKit::OnTouchClick(const RectTouch&)
{
    ++clicks;
    touchClicks->SetContent("Clicks: " + std::to_string(clicks));
}

void GalleryKit::OnOpenPopupPressed() { popup->Show(); }

void GalleryKit::OnFrame()
{
    // The panel listens to the raw pointer, so it must not hear presses meant for the popup.
    touchPanel->SetEnabled(!popup->Object().IsActiveSelf());

    // The caption is rewritten only when the reason differs from the one last shown. Every reason
    // other than "ok" is worded as a tap outside, so a new way of closing needs its own case here.
    if (popup->ClosedBy() != shownClosedBy) {
        shownClosedBy = popup->ClosedBy();
        popupResult->SetContent(shownClosedBy == "ok" ? "Closed with OK" : "Closed by a tap outside");
    }
    const auto& limits = canvasZone->LastLimits();
    const std::string zone = "Safe zone: bottom +" + Number(limits.minPos.y) + ", top " + Number(limits.maxPos.y) +
                             ", sides " + Number(limits.minPos.x) + " / " + Number(limits.maxPos.x);
    // The text is composed each frame but handed to the caption only when it changes. Limits of
    // minPos (0, 34) and maxPos (0, -59) read "bottom +34, top -59, sides 0 / 0".
    if (zone != shownZone) {
        shownZone = zone;
        zoneCaption->SetContent(zone);
    }
}

namespace {

// Corner radius in canvas units for the touch panel; themed buttons use 0.8 of it, which is 28.8.
constexpr float CORNER = 36.0f;

Colors::ColorsMeta LoadThemes()
{
    if (Engine::Services::HasCurrent()) {
        return Colors::ColorsMeta::Load();
    }
    // Tests build the gallery without the engine's services; the assets are found as the
    // game finds them.
    return Colors::ColorsMeta::FromJson(Engine::Resources(RequireAssets()).LoadText(Colors::ColorsMeta::RESOURCE_NAME));
}

// Creates a child of fixed size. The position runs from the anchor point on the parent to the
// child's own pivot, with y pointing up, so items hung from a top anchor have negative y.
SceneObject& Box(SceneObject& _parent, std::string _name, Vector2 _anchor, Vector2 _position, Vector2 _size,
                 Vector2 _pivot)
{
    SceneObject& object = _parent.CreateChild(std::move(_name));
    object.AddComponent<Engine::RectTransform>().Place(_anchor, _position, _size, _pivot);
    return object;
}

SceneObject& Fill(SceneObject& _parent, std::string _name)
{
    SceneObject& object = _parent.CreateChild(std::move(_name));
    object.AddComponent<Engine::RectTransform>().Stretch();
    return object;
}

// Adds an image whose colour comes from its role once a theme is applied to the tree. Raycasts are
// left as they are, so callers switch them off on decorations that must not catch presses. A
// corner of 0 skips the rounding.
Engine::Image& Themed(SceneObject& _object, ColoredType _role, float _corner)
{
    auto& image = _object.AddComponent<Engine::Image>();
    if (_corner > 0.0f) {
        image.SetRounded(_corner);
    }
    _object.AddComponent<Colors::ImageColorTuner>(_role);
    return image;
}

Engine::Text& Label(SceneObject& _object, std::string _content, float _size, bool _isBold,
                    Engine::TextAnchor _alignment = Engine::TextAnchor::MiddleLeft)
{
    auto& text = _object.AddComponent<Engine::Text>();
    text.SetContent(std::move(_content));
    text.SetFontSize(_size);
    text.SetBold(_isBold);
    text.SetAlignment(_alignment);
    _object.AddComponent<Colors::TextColorTuner>();
    return text;
}

// A caption in capitals by the device's culture, as the screens' localized texts are.
// The gallery has no string table, so the item is handed its text here.
void Caps(SceneObject& _object, const std::string& _textKey, const std::string& _english, const std::string& _russian)
{
    // Any device language other than Russian gets the English text.
    const bool russian = Engine::Application::Instance().Language() == Engine::SystemLanguage::Russian;
    _object.AddComponent<Groundwork::LocalizationItem>(_textKey, true).SetValue(russian ? _russian : _english);
}

SceneObject& Heading(SceneObject& _card, const std::string& _textKey, const std::string& _english,
                     const std::string& _russian)
{
    SceneObject& heading = Box(_card, "Heading", {0, 1}, {0, 0}, {864, 56}, {0, 1});
    // The label starts empty because Caps supplies the words. It goes first so that the Text
    // component exists when the localization item sets its value.
    Label(heading, "", 40.0f, true);
    Caps(heading, _textKey, _english, _russian);
    return heading;
}

Engine::Button& ThemedButton(SceneObject& _object, const std::string& _caption, float _size)
{
    auto& image = _object.AddComponent<Engine::Image>();
    image.SetRounded(CORNER * 0.8f);
    auto& button = _object.AddComponent<Engine::Button>();
    Engine::ColorBlock colors;
    // A disabled button keeps its colour but drops to 40 percent opacity.
    colors.disabledColor = Engine::Color{1.0f, 1.0f, 1.0f, 0.4f};
    colors.fadeDuration = 0.12f;
    button.SetColors(colors);
    _object.AddComponent<Colors::ButtonColorTuner>();
    // The caption sits on a stretched child, apart from the image and button on the object itself.
    Label(Fill(_object, "Text"), _caption, _size, true, Engine::TextAnchor::MiddleCenter);
    return button;
}

// A thin line along one edge of _parent, inside it.
void Edge(SceneObject& _parent, const std::string& _name, Vector2 _min, Vector2 _max, Vector2 _offsetMin,
          Vector2 _offsetMax)
{
    SceneObject& line = _parent.CreateChild(_name);
    line.AddComponent<Engine::RectTransform>().SetAnchors(_min, _max, _offsetMin, _offsetMax);
    Themed(line, ColoredType::TASK_INDICATOR, 0.0f).SetRaycastTarget(false);
}

} // namespace

// The canvas should already hold its cards and theme switch, because they are looked up by name.
// The lambdas bound below keep references to the kit and the popup, so both must live as long as
// the events that call them.
void AddGalleryKit(SceneObject& _canvas)
{
    SceneObject& root = _canvas.CreateChild("Kit");
    root.AddComponent<Engine::RectTransform>().Stretch();
    auto& kit = root.AddComponent<GalleryKit>(LoadThemes());
    kit.SetThemeRoot(root);
    GalleryKit::Parts parts;
    for (const char* card : {"TaskCard", "ButtonsCard", "TextCard"}) {
        // A card that is not found is left out, and the page switch then works on the remaining
        // ones.
        if (SceneObject* found = _canvas.Find(card)) {
            parts.widgetPage.push_back(found);
        }
    }
    parts.canvasZone = &_canvas.AddComponent<Groundwork::Components::CanvasSafeZone>();

    // The page switch: a round button with two pictures, left of the theme switch and
    // clear of the title.
    SceneObject& pageSwitch = Box(root, "PageSwitch", {1, 1}, {-292, -152}, {96, 96}, {1, 1});
    // A radius of 48 is half the 96-unit side, which makes the square a circle. Its right edge
    // lies 292 units from the canvas's right edge and its left edge 388.
    Themed(pageSwitch, ColoredType::FIELD, 48.0f);
    auto& pageToggle = pageSwitch.AddComponent<Engine::Toggle>();
    SceneObject& icon = Box(pageSwitch, "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64}, {0.5f, 0.5f});
    auto& iconImage = Themed(icon, ColoredType::TEXT, 0.0f);
    // The icon lies on top of the switch, so it must let presses through to the toggle beneath.
    iconImage.SetRaycastTarget(false);
    auto& pageButton = pageSwitch.AddComponent<Groundwork::Components::ToggleButton>();
    pageButton.SetToggle(&pageToggle);
    pageButton.SetButtonImage(&iconImage);
    pageButton.SetSprites("kit/page-kit.png", "kit/page-widgets.png");
    pageButton.ToggleEvent().Bind("GalleryKit.OnPageToggled", [&kit](bool _on) { kit.OnPageToggled(_on); });
    parts.pageButton = &pageButton;

    // The page itself, kept inside the safe area.
    SceneObject& page = root.CreateChild("KitPage", false);
    page.AddComponent<Engine::RectTransform>().Stretch();
    page.AddComponent<Groundwork::Components::RectSafeZone>();
    parts.kitPage = &page;
    Edge(page, "ZoneTop", {0, 1}, {1, 1}, {0, -4}, {0, 0});
    Edge(page, "ZoneBottom", {0, 0}, {1, 0}, {0, 0}, {0, 4});
    Edge(page, "ZoneLeft", {0, 0}, {0, 1}, {0, 0}, {4, 0});
    Edge(page, "ZoneRight", {1, 0}, {1, 1}, {-4, 0}, {0, 0});

    SceneObject& touchCard = Box(page, "TouchCard", {0.5f, 1}, {0, -270}, {960, 900}, {0.5f, 1});
    Heading(touchCard, "Gallery_TouchPanel", "Touch panel", "Сенсорная панель");
    // Pivot in the middle: the records are relative to it.
    SceneObject& panelObject = Box(touchCard, "TouchPanel", {0.5f, 1}, {0, -400}, {960, 640}, {0.5f, 0.5f});
    // With its centre 400 below the card's top and a height of 640, the panel covers 80 to 720.
    // That clears the 56-unit heading above and the record line at 750.
    Themed(panelObject, ColoredType::BUTTON, CORNER).SetRaycastTarget(false);
    auto& panel = panelObject.AddComponent<Groundwork::Components::TouchPanel>();
    // Polled, so the desktop's mouse works; presses over the page's other widgets count
    // too, and the panel is switched off while the popup is open.
    panel.SetUseEventSystem(false);
    panel.SetIgnoreBlockers(true);
    panel.TouchEvent().Bind("GalleryKit.OnTouch", [&kit](RectTouch _touch) { kit.OnTouch(_touch); });
    panel.TouchClickEvent().Bind("GalleryKit.OnTouchClick", [&kit](RectTouch _touch) { kit.OnTouchClick(_touch); });
    parts.touchPanel = &panel;
    // Marks the panel's pivot, the origin of the coordinates in the touch record.
    SceneObject& cross = Box(panelObject, "Pivot", {0.5f, 0.5f}, {0, 0}, {20, 20}, {0.5f, 0.5f});
    Themed(cross, ColoredType::FIELD, 10.0f).SetRaycastTarget(false);
    SceneObject& hint = Box(panelObject, "Hint", {0.5f, 0}, {0, 24}, {880, 56}, {0.5f, 0});
    Label(hint, "Press, drag, release: a still tap is a click", 34.0f, false, Engine::TextAnchor::MiddleCenter);
    SceneObject& dot = Box(panelObject, "Dot", {0.5f, 0.5f}, {0, 0}, {64, 64}, {0.5f, 0.5f});
    auto& dotImage = Themed(dot, ColoredType::TASK_INDICATOR, 0.0f);
    dotImage.SetShape(Engine::ImageShape::Circle);
    dotImage.SetRaycastTarget(false);
    // Hidden until the first touch, when OnTouch places it and turns it on.
    dot.SetActive(false);
    parts.touchDot = &dot.RequireComponent<Engine::RectTransform>();
    SceneObject& record = Box(touchCard, "Record", {0, 1}, {0, -750}, {960, 56}, {0, 1});
    parts.touchRecord = &Label(record, "No touch yet", 40.0f, true);
    SceneObject& clicks = Box(touchCard, "Clicks", {0, 1}, {0, -820}, {960, 56}, {0, 1});
    parts.touchClicks = &Label(clicks, "Clicks: 0", 40.0f, false);

    // The touch card starts at 270 and is 900 high, so it ends at 1170, leaving a gap of 50 units
    // above this card.
    SceneObject& popupCard = Box(page, "PopupCard", {0.5f, 1}, {0, -1220}, {960, 260}, {0.5f, 1});
    Heading(popupCard, "Gallery_ThemedPopup", "Themed popup", "Окно в теме");
    SceneObject& open = Box(popupCard, "OpenPopupButton", {0, 1}, {0, -90}, {460, 150}, {0, 1});
    ThemedButton(open, "Open", 52.0f).OnClick().Bind("GalleryKit.OnOpenPopupPressed", [&kit] { kit.OnOpenPopupPressed(); });
    SceneObject& result = Box(popupCard, "PopupResult", {1, 1}, {0, -90}, {460, 150}, {1, 1});
    parts.popupResult = &Label(result, "Not opened yet", 38.0f, false, Engine::TextAnchor::MiddleRight);

    SceneObject& zone = Box(page, "ZoneCaption", {0.5f, 0}, {0, 40}, {960, 56}, {0.5f, 0});
    parts.zoneCaption = &Label(zone, "", 34.0f, false, Engine::TextAnchor::MiddleCenter);

    // The popup, over everything. The shade takes every press outside the dialog.
    SceneObject& popupObject = root.CreateChild("KitPopup", false);
    popupObject.AddComponent<Engine::RectTransform>().Stretch();
    popupObject.AddComponent<Engine::CanvasGroup>();
    // The animator is built for a child called "Dialog", so this name has to match the object
    // created below.
    popupObject.AddComponent<Engine::Animator>(PopupAnimator::Build("Dialog"));
    auto& popup = popupObject.AddComponent<GalleryKitPopup>();
    parts.popup = &popup;
    SceneObject& shade = Fill(popupObject, "Shade");
    // Raycasts stay on here, unlike on the page's decorations, because the shade has to catch the
    // presses that close the popup.
    Themed(shade, ColoredType::POPUP_SHADOW, 0.0f);
    auto& shadeButton = shade.AddComponent<Engine::Button>();
    Engine::ColorBlock plain;
    // Hover, press and selection all take the normal colour, so the shade does not change its look
    // when it is touched.
    plain.highlightedColor = plain.normalColor;
    plain.pressedColor = plain.normalColor;
    plain.selectedColor = plain.normalColor;
    shadeButton.SetColors(plain);
    shadeButton.OnClick().Bind("GalleryKitPopup.OnRaycastBlockPressed", [&popup] { popup.OnRaycastBlockPressed(); });
    SceneObject& dialog = Box(popupObject, "Dialog", {0.5f, 0.5f}, {0, 0}, {880, 600}, {0.5f, 0.5f});
    // Created after the shade and left open to raycasts, so that a press on the dialog's own
    // surface lands on it and does not count as a tap outside.
    Themed(dialog, ColoredType::BACKGROUND, 48.0f);
    SceneObject& title = Box(dialog, "Title", {0.5f, 1}, {0, -60}, {780, 90}, {0.5f, 1});
    Label(title, "", 64.0f, true, Engine::TextAnchor::MiddleCenter);
    Caps(title, "Gallery_PopupTitle", "Themed popup", "Всплывающее окно");
    SceneObject& body = Box(dialog, "Text", {0.5f, 1}, {0, -170}, {760, 200}, {0.5f, 1});
    Label(body, "Opens and closes on the game's popup animator; a tap outside closes it too.", 40.0f, false,
          Engine::TextAnchor::UpperCenter)
        .SetWrapping(true);
    // The body text ends 370 below the top of the 600-unit dialog, which is 230 above its bottom.
    // The button reaches 56 + 150 = 206, leaving 24 units between them.
    SceneObject& ok = Box(dialog, "OkButton", {0.5f, 0}, {0, 56}, {560, 150}, {0.5f, 0});
    ThemedButton(ok, "OK", 56.0f).OnClick().Bind("GalleryKitPopup.OnOkPressed", [&popup] { popup.OnOkPressed(); });

    // Must come after every part has been filled in, since Parts is a local that is gone when this
    // function returns.
    kit.SetParts(parts);
    // The gallery starts dark; from then on the kit follows its theme switch.
    kit.OnThemeChanged(true);
    // Without a "ThemeSwitch" object carrying a Toggle nothing is bound, and the kit stays in the
    // dark theme.
    if (SceneObject* themeSwitch = _canvas.Find("ThemeSwitch")) {
        if (auto* themeToggle = themeSwitch->GetComponent<Engine::Toggle>()) {
            themeToggle->OnValueChanged().Bind("GalleryKit.OnThemeChanged", [&kit](bool _isDark) { kit.OnThemeChanged(_isDark); });
        }
    }
}

} // namespace Numora::App
