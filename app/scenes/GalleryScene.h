// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class Text;
class Toggle;
class RectTransform;
} // namespace Engine

namespace Numora::App {

// The colours of one theme as the gallery shows them.
struct GalleryPalette {
    Engine::Color background;
    Engine::Color button;
    Engine::Color field;
    Engine::Color text;
    Engine::Color mutedText;
    Engine::Color shadow;
    static GalleryPalette Dark();
    static GalleryPalette Light();
};

// Accents shared by both themes.
struct GalleryAccents {
    static Engine::Color Yellow() { return Engine::Color::FromHex("#F5B83D"); }
    static Engine::Color Red() { return Engine::Color::FromHex("#D9434F"); }
    static Engine::Color Green() { return Engine::Color::FromHex("#2FB171"); }
    static Engine::Color Blue() { return Engine::Color::FromHex("#3D8BF2"); }
};

// Runs the gallery: switches between the two themes, counts taps, opens and closes the
// popup and slides the switch knob.
class GalleryController : public Engine::Component {
public:
    enum class Role { Background, Button, Field, Text, MutedText, Shadow };

    void AddImage(Engine::Image& _image, Role _role) { images.push_back({&_image, _role}); }
    void AddText(Engine::Text& _text, Role _role) { texts.push_back({&_text, _role}); }
    void AddButton(Engine::Button& _button) { buttons.push_back(&_button); }
    void SetParts(Engine::Toggle& _themeToggle, Engine::RectTransform& _knob, Engine::Text& _counter,
                  Engine::SceneObject& _popup);

    void ApplyTheme(bool _isDark);
    bool IsDark() const { return dark; }
    int Taps() const { return taps; }

    // Scene-bound handlers.
    void OnCountPressed();
    void OnPopupPressed();
    void OnPopupClosePressed();
    void OnThemeChanged(bool _isDark);

protected:
    void OnFrame() override;

private:
    struct ImageRole {
        Engine::Image* image;
        Role role;
    };
    struct TextRole {
        Engine::Text* text;
        Role role;
    };
    std::vector<ImageRole> images;
    std::vector<TextRole> texts;
    std::vector<Engine::Button*> buttons;
    Engine::SceneRef<Engine::Toggle> themeToggle{*this, "its theme toggle"};
    Engine::SceneRef<Engine::RectTransform> knob{*this, "its knob"};
    Engine::SceneRef<Engine::Text> counter{*this, "its tap counter"};
    Engine::SceneRef<Engine::SceneObject> popup{*this, "its popup"};
    bool dark = true;
    int taps = 0;
    float knobAt = 1.0f;
};

// Builds the "gallery" development scene: every widget in both themes.
void BuildGalleryScene(Engine::Scene& _scene);

} // namespace Numora::App
