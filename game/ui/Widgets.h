// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"
#include "game/colors/ColoredType.h"

#include <string>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIElements {

// The building blocks the game's areas are made of: rectangles, themed shapes, texts,
// captions bound to the string table and buttons, in the house look (rounded corners,
// bold type, quick fades). Canvas units; anchors and positions as RectTransform::Place.
class Widgets {
public:
    // The smallest font size of any text: capitals 12 pixels tall in the default 450 x 800 window.
    static constexpr float MIN_TEXT_SIZE = 40.0f;
    // The smallest text of the screens beyond the modes and the menu (records, the how-to
    // line, notices, overlays): 12 pixels in the window a 1024 x 600 display opens
    // (303 x 540).
    static constexpr float ADDED_SCREEN_TEXT_SIZE = 44.0f;
    // Ink for texts on the accent colour, readable in both themes.
    static Engine::Color AccentInk() { return Engine::Color::FromHex("#1B1F2A"); }

    static Engine::SceneObject& Box(Engine::SceneObject& _parent, std::string _name, Engine::Vector2 _anchor,
                                    Engine::Vector2 _position, Engine::Vector2 _size);
    static Engine::SceneObject& Box(Engine::SceneObject& _parent, std::string _name, Engine::Vector2 _anchor,
                                    Engine::Vector2 _position, Engine::Vector2 _size, Engine::Vector2 _pivot);
    // A screen area: laid out for the whole 1080 x 1920 canvas and, in a smaller safe
    // area, scaled down as one piece and centred, so nothing overlaps and nothing leaves
    // the safe area.
    static Engine::SceneObject& Area(Engine::SceneObject& _parent, std::string _name);
    // How far a popup's shade reaches past its area: over the whole screen whatever the
    // area's fit, cut-outs included.
    static constexpr float SHADE_BLEED = 2000.0f;
    // Fills the parent, inset on every side.
    static Engine::SceneObject& Fill(Engine::SceneObject& _parent, std::string _name, float _inset = 0.0f);

    // A shape coloured by the theme's colour of _role; rounded when _corner > 0.
    static Engine::Image& Shape(Engine::SceneObject& _object, Colors::ColoredType _role, float _corner);
    enum class Weight { REGULAR, BOLD };
    // THEMED: the theme's text colour; OWN: none, the owner colours the text.
    enum class Ink { THEMED, OWN };
    enum class Letters { AS_WRITTEN, CAPS };
    // A text of that weight and ink.
    static Engine::Text& Label(Engine::SceneObject& _object, std::string _content, float _size, Weight _weight,
                               Ink _ink = Ink::THEMED, Engine::TextAnchor _alignment = Engine::TextAnchor::MiddleCenter);
    // A label whose text comes from the string table under _textKey.
    static Engine::Text& Caption(Engine::SceneObject& _object, std::string _textKey, float _size, Weight _weight,
                                 Ink _ink = Ink::THEMED, Engine::TextAnchor _alignment = Engine::TextAnchor::MiddleCenter,
                                 Letters _letters = Letters::AS_WRITTEN);
    // Dims what is on the object (a secondary caption).
    static void Mute(Engine::SceneObject& _object, float _alpha = MUTED_ALPHA);
    // Dimmed text still reads at 4.5:1 on the page and on cards in both themes.
    static constexpr float MUTED_ALPHA = 0.7f;

    // Buttons carry a themed outline that strengthens under the pointer.
    // A rounded button in the theme's BUTTON colour (pressed: FIELD).
    static Engine::Button& ThemedButton(Engine::SceneObject& _object, float _corner);
    // A rounded button filled with the theme's colour of _role, darkened while pressed.
    static Engine::Button& FilledButton(Engine::SceneObject& _object, Colors::ColoredType _role, float _corner);
    // The on-screen back button at the top left of a mode area ("BackBtn"), its caption
    // _captionSize (the added screens take ADDED_SCREEN_TEXT_SIZE).
    static Engine::Button& BackButton(Engine::SceneObject& _area, float _captionSize = MIN_TEXT_SIZE);
    // A wide button of a dialog, its bottom _y above the dialog's, captioned by _textKey;
    // an accent fill takes dark ink.
    static Engine::SceneObject& DialogButton(Engine::SceneObject& _dialog, std::string _name, float _y,
                                             Colors::ColoredType _fill, const char* _textKey, bool _isAccent);
    // A button that keeps one look in every state: a full-screen blocker that takes taps.
    static Engine::Button& StillButton(Engine::SceneObject& _object);
    // A soft shadow under a card placed like it, a few units lower.
    static Engine::SceneObject& CardShadow(Engine::SceneObject& _parent, std::string _name, Engine::Vector2 _anchor,
                                           Engine::Vector2 _position, Engine::Vector2 _size, Engine::Vector2 _pivot,
                                           float _corner);
};

} // namespace Numora::UIElements
