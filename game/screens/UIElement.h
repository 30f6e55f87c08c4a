// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/BaseObject.h"

namespace Numora {

// A reusable element inside an area of a screen.
class UIElement : public Groundwork::BaseObject {
protected:
    UIElement() = default;
};

} // namespace Numora
