// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/BaseObject.h"

namespace Numora {

// The controller of one area of a screen: the menu, a mode, a popup.
//
// An area takes input unless told otherwise. One that does not (the menu and the modes
// while the screen moves between them, a popup playing its hiding animation) is covered
// by an InputShield, its last child: taps over it reach none of its controls nor what lies
// beneath, and key shortcuts, which press only a button a tap would reach, stay silent.
// The area's own handlers of the back key ask TakesInput() as well.
class UIController : public Groundwork::BaseObject {
public:
    bool TakesInput() const;
    // The shield is made at the first call with false, as the area's last child.
    void SetTakesInput(bool _takesInput);

protected:
    UIController() = default;

private:
    Engine::SceneObject* shield = nullptr;
};

} // namespace Numora
