// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/screens/UIElement.h"

namespace Engine {
class Text;
}

namespace Numora::UIControllers::Classroom {

// The records screen's class button: "Join a class", or "My class" once joined. Shown
// whether or not the game has a server: without one, the class screen says so.
class ClassButtonUIE final : public UIElement {
public:
    void SetText(Engine::Text& _text) { text = &_text; }

protected:
    void OnEnable() override;

private:
    Engine::Text* text = nullptr;
};

} // namespace Numora::UIControllers::Classroom
