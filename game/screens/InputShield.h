// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/Graphic.h"

namespace Numora {

// A graphic that draws nothing and takes every pointer press over its rectangle. Laid
// over an area that takes no input (UIController::SetTakesInput), it keeps taps and key
// shortcuts from the area's controls and from whatever lies beneath, without changing
// how anything looks.
class InputShield final : public Engine::Graphic {
public:
    static constexpr const char* OBJECT_NAME = "InputShield";

    InputShield() : Graphic(true) {}

    void AppendDrawItems(const Engine::Rect&, float, float, float, std::vector<Engine::DrawItem>&) const override {}
};

} // namespace Numora
