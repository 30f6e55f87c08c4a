#pragma once
#include "framework/BaseObject.h"

namespace Numora {

// The controller of one area of a screen: the menu, a mode, a popup.
class UIController : public Groundwork::BaseObject {
protected:
    UIController() = default;
};

} // namespace Numora
