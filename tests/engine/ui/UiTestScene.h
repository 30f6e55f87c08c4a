// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

namespace EngineTest {

// A canvas the size of the screen (1080 x 1920, so canvas units are pixels) with an
// event system, and helpers to place widgets and press the pointer.
class UiTestScene {
public:
    // Built before the constructor body, which needs it to create the event system and the canvas.
    // The scene objects live in it, so references handed out by the helpers below must not be used
    // after it is gone.
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    Engine::SceneObject* canvas = nullptr;

    UiTestScene()
    {
        Engine::EventSystem::EnsureFor(runtime);
        canvas = &runtime.Scenes().ActiveScene().CreateRoot("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
    }

    // Splits the rect in two: {10, 20, 100, 50} goes to Place as the pair {10, 20} and the pair
    // {100, 50}, between two zero pairs.
    Engine::SceneObject& Box(Engine::SceneObject& _parent, const std::string& _name, Engine::Rect _rect)
    {
        auto& object = _parent.CreateChild(_name);
        object.AddComponent<Engine::RectTransform>().Place({0, 0}, {_rect.x, _rect.y}, {_rect.width, _rect.height}, {0, 0});
        return object;
    }
    // Returns the button component, not its object. The click handler keeps the journal as a
    // pointer, so the journal has to outlive any click, while the name is copied into it. With a
    // null journal no handler is bound.
    Engine::Button& ButtonAt(Engine::SceneObject& _parent, const std::string& _name, Engine::Rect _rect,
                             std::vector<std::string>* _journal = nullptr)
    {
        auto& object = Box(_parent, _name, _rect);
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        if (_journal != nullptr) {
            button.OnClick().Bind(_name + ".OnPressed", [_journal, _name] { _journal->push_back(_name); });
        }
        return button;
    }

    void Frame() { runtime.RunFrame(1.0 / 60.0); }
    // Sets the input first and then runs a frame, since the press is handled by the frame. The
    // button stays down until MouseUp.
    void MouseDown(Engine::Vector2 _at)
    {
        runtime.GetInput().SetMousePosition(_at);
        runtime.GetInput().SetMouseButton(true);
        Frame();
    }
    void MouseUp(Engine::Vector2 _at)
    {
        runtime.GetInput().SetMousePosition(_at);
        runtime.GetInput().SetMouseButton(false);
        Frame();
    }
    // Takes two frames, one for the press and one for the release.
    void Click(Engine::Vector2 _at)
    {
        MouseDown(_at);
        MouseUp(_at);
    }
    std::string TakenBy() const
    {
        const auto& press = Engine::EventSystem::Current()->LastPress();
        return press ? press->takenByPath : "<none>";
    }
};

} // namespace EngineTest
