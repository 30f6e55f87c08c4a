// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A pressable button: a press and release on it, while interactable, raises OnClick.
// Scene-bound listeners (Bind("ClassName.MethodName", ...)) are what automation lists as
// the button's handlers.
class Button : public Selectable {
public:
    Event<>& OnClick() { return onClick; }
    const Event<>& OnClick() const { return onClick; }

protected:
    void OnClicked() override { onClick.Invoke(); }

private:
    Event<> onClick;
};

} // namespace Engine
