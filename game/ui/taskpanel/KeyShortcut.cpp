// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/KeyShortcut.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Numora::UIElements::TaskPanel {

bool KeyShortcut::IsReachable() const
{
    const auto* button = Object().GetComponent<Engine::Button>();
    const auto* rect = Object().GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = Engine::Canvas::Of(Object());
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    if (button == nullptr || rect == nullptr || canvas == nullptr || events == nullptr ||
        !button->IsActiveAndEnabled() || !button->IsEffectivelyInteractable()) {
        return false;
    }
    const Engine::Rect area = rect->WorldRect();
    const Engine::Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    // Whatever lies on top there takes the press; it must be the button or a part of it.
    for (const Engine::SceneObject* hit = events->RaycastObject(canvas->CanvasToScreen(centre)); hit != nullptr;
         hit = hit->Parent()) {
        if (hit == &Object()) {
            return true;
        }
    }
    return false;
}

void KeyShortcut::OnFrame()
{
    for (Engine::Key key : keys) {
        if (!Engine::Input::KeyDown(key)) {
            continue;
        }
        if (IsReachable()) {
            Engine::EventSystem::Current()->Click(Object());
            // A key that pressed a button is used up: focus navigation must not press
            // another one with it.
            Engine::Runtime::Current().GetInput().ConsumeKey(key);
        }
        return;
    }
}

} // namespace Numora::UIElements::TaskPanel
