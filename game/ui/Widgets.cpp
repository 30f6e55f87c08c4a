// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/Widgets.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AccessibleView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationItem.h"
#include "game/ResLocaleKeys.h"
#include "game/colors/ButtonColorTuner.h"
#include "game/colors/ImageColorTuner.h"
#include "game/colors/OutlineColorTuner.h"
#include "game/colors/TextColorTuner.h"

namespace Numora::UIElements {

using Engine::SceneObject;
using Engine::Vector2;

namespace {

constexpr float FADE = 0.12f;

Engine::ColorBlock HouseColors()
{
    Engine::ColorBlock colors;
    colors.disabledColor = Engine::Color{1.0f, 1.0f, 1.0f, 0.45f};
    colors.fadeDuration = FADE;
    return colors;
}

} // namespace

SceneObject& Widgets::Box(SceneObject& _parent, std::string _name, Vector2 _anchor, Vector2 _position, Vector2 _size)
{
    return Box(_parent, std::move(_name), _anchor, _position, _size, _anchor);
}

SceneObject& Widgets::Box(SceneObject& _parent, std::string _name, Vector2 _anchor, Vector2 _position, Vector2 _size,
                          Vector2 _pivot)
{
    SceneObject& object = _parent.CreateChild(std::move(_name));
    object.AddComponent<Engine::RectTransform>().Place(_anchor, _position, _size, _pivot);
    return object;
}

SceneObject& Widgets::Area(SceneObject& _parent, std::string _name)
{
    SceneObject& object = Fill(_parent, std::move(_name));
    object.GetComponent<Engine::RectTransform>()->SetFitSize(Engine::Canvas::DEFAULT_REFERENCE_SIZE);
    return object;
}

SceneObject& Widgets::Fill(SceneObject& _parent, std::string _name, float _inset)
{
    SceneObject& object = _parent.CreateChild(std::move(_name));
    object.AddComponent<Engine::RectTransform>().Stretch(_inset);
    return object;
}

Engine::Image& Widgets::Shape(SceneObject& _object, Colors::ColoredType _role, float _corner)
{
    auto& image = _object.AddComponent<Engine::Image>();
    if (_corner > 0.0f) {
        image.SetRounded(_corner);
    }
    _object.AddComponent<Colors::ImageColorTuner>(_role);
    return image;
}

Engine::Text& Widgets::Label(SceneObject& _object, std::string _content, float _size, Weight _weight, Ink _ink,
                             Engine::TextAnchor _alignment)
{
    auto& text = _object.AddComponent<Engine::Text>();
    text.SetContent(std::move(_content));
    text.SetFontSize(_size);
    text.SetBold(_weight == Weight::BOLD);
    text.SetAlignment(_alignment);
    if (_ink == Ink::THEMED) {
        _object.AddComponent<Colors::TextColorTuner>();
    }
    return text;
}

Engine::Text& Widgets::Caption(SceneObject& _object, std::string _textKey, float _size, Weight _weight, Ink _ink,
                               Engine::TextAnchor _alignment, Letters _letters)
{
    Engine::Text& text = Label(_object, "", _size, _weight, _ink, _alignment);
    _object.AddComponent<Groundwork::LocalizationItem>(std::move(_textKey), _letters == Letters::CAPS);
    return text;
}

void Widgets::Mute(SceneObject& _object, float _alpha)
{
    auto& group = _object.AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(_alpha);
    group.SetBlocksRaycasts(false);
}

Engine::Button& Widgets::ThemedButton(SceneObject& _object, float _corner)
{
    auto& image = _object.AddComponent<Engine::Image>();
    image.SetRounded(_corner);
    auto& button = _object.AddComponent<Engine::Button>();
    button.SetColors(HouseColors());
    _object.AddComponent<Colors::ButtonColorTuner>();
    _object.AddComponent<Colors::OutlineColorTuner>();
    return button;
}

Engine::Button& Widgets::FilledButton(SceneObject& _object, Colors::ColoredType _role, float _corner)
{
    Shape(_object, _role, _corner);
    auto& button = _object.AddComponent<Engine::Button>();
    Engine::ColorBlock colors = HouseColors();
    colors.normalColor = Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    colors.highlightedColor = Engine::Color{0.94f, 0.94f, 0.94f, 1.0f};
    colors.selectedColor = Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    colors.pressedColor = Engine::Color{0.8f, 0.8f, 0.8f, 1.0f};
    button.SetColors(colors);
    _object.AddComponent<Colors::OutlineColorTuner>();
    return button;
}

SceneObject& Widgets::CardShadow(SceneObject& _parent, std::string _name, Vector2 _anchor, Vector2 _position,
                                 Vector2 _size, Vector2 _pivot, float _corner)
{
    SceneObject& shadow = Box(_parent, std::move(_name), _anchor, _position + Vector2{0.0f, -10.0f}, _size, _pivot);
    Shape(shadow, Colors::ColoredType::POPUP_SHADOW, _corner).SetRaycastTarget(false);
    Mute(shadow, 0.35f);
    return shadow;
}

Engine::Button& Widgets::BackButton(Engine::SceneObject& _area, float _captionSize)
{
    Engine::SceneObject& object = Box(_area, "BackBtn", {0.0f, 1.0f}, {48.0f, -56.0f}, {270.0f, 104.0f});
    Engine::Button& button = ThemedButton(object, 52.0f);
    Engine::SceneObject& arrow = Box(object, "Arrow", {0.0f, 0.5f}, {28.0f, 4.0f}, {40.0f, 80.0f});
    Label(arrow, "\u2039", 64.0f, Weight::BOLD);
    Engine::SceneObject& caption = Box(object, "Text", {1.0f, 0.5f}, {-22.0f, 0.0f}, {196.0f, 80.0f});
    Caption(caption, ResLocaleKeys::Button_Back, _captionSize, Weight::BOLD, Ink::THEMED, Engine::TextAnchor::MiddleCenter);
    return button;
}

Engine::SceneObject& Widgets::DialogButton(Engine::SceneObject& _dialog, std::string _name, float _y,
                                           Colors::ColoredType _fill, const char* _textKey, bool _isAccent)
{
    Engine::SceneObject& object = Box(_dialog, std::move(_name), {0.5f, 0.0f}, {0.0f, _y}, {720.0f, 132.0f});
    FilledButton(object, _fill, 66.0f);
    Engine::SceneObject& caption = Fill(object, "Text");
    Engine::Text& text = Caption(caption, _textKey, 50.0f, Weight::BOLD, _isAccent ? Ink::OWN : Ink::THEMED);
    if (_isAccent) {
        text.SetColor(AccentInk());
    }
    return object;
}

Engine::Button& Widgets::StillButton(Engine::SceneObject& _object)
{
    Engine::Button& button = _object.AddComponent<Engine::Button>();
    Engine::ColorBlock still;
    still.highlightedColor = still.normalColor;
    still.pressedColor = still.normalColor;
    still.selectedColor = still.normalColor;
    button.SetColors(still);
    // The backdrops behind popups: a reader closes a popup with its own buttons.
    _object.AddComponent<Engine::AccessibleInfo>(Engine::AccessibleRole::None);
    return button;
}

} // namespace Numora::UIElements
