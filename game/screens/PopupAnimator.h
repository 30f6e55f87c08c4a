// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimatorController.h"

#include <string>

namespace Numora {

// The animator controller every popup of the game plays: the popup fades in while its
// dialog grows to full size, and on the trigger "Hide" fades out while the dialog
// shrinks, then rests in the hidden state that carries the PopupHideEvRouter.
//
// The popup's own object needs something that takes an alpha (a canvas group), the
// dialog object a rectangle. The full-screen blocker behind the dialog only fades.
class PopupAnimator {
public:
    static constexpr float DURATION = 0.2f;
    // How small the dialog is when fully hidden.
    static constexpr float HIDDEN_SCALE = 0.9f;
    static constexpr const char* STATE_SHOWN = "Shown";
    static constexpr const char* STATE_HIDING = "Hiding";
    static constexpr const char* STATE_HIDDEN = "Hidden";

    // _dialogPath: the dialog below the popup's object ("Dialog", "Panel/Card"); empty
    // scales the popup's object itself.
    static Engine::AnimatorController Build(const std::string& _dialogPath, float _duration = DURATION);
};

} // namespace Numora
