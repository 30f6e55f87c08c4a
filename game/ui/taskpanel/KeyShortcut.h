// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Input.h"

#include <vector>

namespace Numora::UIElements::TaskPanel {

// Lets keys press the button on its object through the button's own press handlers, as
// a tap at its centre would: only while the button is shown, interactable and not covered
// by anything that takes pointer presses there (a blocker, a popup). Each frame with one
// of its keys down presses at most once.
class KeyShortcut : public Engine::Component {
public:
    KeyShortcut() = default;
    explicit KeyShortcut(std::vector<Engine::Key> _keys) : keys(std::move(_keys)) {}
    const std::vector<Engine::Key>& Keys() const { return keys; }

    // Whether a tap at the button's centre would reach it now.
    bool IsReachable() const;

protected:
    void OnFrame() override;

private:
    std::vector<Engine::Key> keys;
};

} // namespace Numora::UIElements::TaskPanel
