// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"
#include "game/screens/UIElement.h"

namespace Numora::UIControllers::Marathon {

// The marathon's task number out of the run's length ("1/48").
class TasksInfoUIE : public UIElement {
public:
    // Scene configuration: where the counter is written.
    void SetCounterText(Engine::Text* _counterText) { counterText.Set(_counterText); }
    Engine::Text* CounterText() const { return counterText.Find(); }

    // Writes "_current/_total" in plain decimal. Throws when no counter text is set.
    void SetValue(int _current, int _total);

private:
    Engine::SceneRef<Engine::Text> counterText{*this, "its counter text"};
};

} // namespace Numora::UIControllers::Marathon
