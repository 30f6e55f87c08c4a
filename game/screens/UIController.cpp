// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/UIController.h"

#include "engine/ui/RectTransform.h"
#include "game/screens/InputShield.h"

namespace Numora {

// Keeps an area's input state in its shield alone, with no flag beside it: no shield, or one
// switched off, means the area takes input.
bool UIController::TakesInput() const { return shield == nullptr || !shield->IsActiveSelf(); }

void UIController::SetTakesInput(bool _takesInput)
{
    if (shield == nullptr) {
        // An area that was never blocked needs no shield.
        if (_takesInput) {
            return;
        }
        shield = &Object().CreateChild(InputShield::OBJECT_NAME);
        shield->AddComponent<Engine::RectTransform>().Stretch(0.0f);
        shield->AddComponent<InputShield>();
    }
    shield->SetActive(!_takesInput);
}

} // namespace Numora
