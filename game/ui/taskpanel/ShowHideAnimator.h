// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimatorController.h"

#include <functional>
#include <string>

namespace Numora::UIElements::TaskPanel {

// The controller of an element that the bool "IsShow" shows and hides: it rests hidden
// and switched off, fades in when IsShow is set, fades out when it clears and switches
// off once faded; a show during the fade-out turns it back at once. Each element adds
// its own motion to the shown and hiding clips.
class ShowHideAnimator {
public:
    static constexpr const char* STATE_HIDDEN = "Hidden";
    static constexpr const char* STATE_SHOWN = "Shown";
    static constexpr const char* STATE_HIDING = "Hiding";
    static constexpr float SHOW_DURATION = 0.22f;
    static constexpr float HIDE_DURATION = SHOW_DURATION * 0.7f;

    using Motion = std::function<void(Engine::AnimationClip& _shown, Engine::AnimationClip& _hiding)>;

    // _path: the element below the animator's object.
    static Engine::AnimatorController Build(const std::string& _path, const Motion& _motion);
};

} // namespace Numora::UIElements::TaskPanel
