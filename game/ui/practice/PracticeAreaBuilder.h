// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimatorController.h"
#include "game/ui/ModeAreaBuilder.h"
#include "game/ui/taskpanel/ShowHideAnimator.h"

#include <string>

namespace Numora::UIControllers::Practice {

class PracticeUIC;

using PracticeArea = UIElements::ModeArea<PracticeUIC>;

// The Practice area ("practiceUIC", see ModeAreaBuilder): the settings toggle at the top
// right and, over the panel, the row of the three setting buttons below it (where the
// timed modes have their countdown); the settings report changes to the controller.
class PracticeAreaBuilder {
public:
    static constexpr const char* STATE_HIDDEN = UIElements::TaskPanel::ShowHideAnimator::STATE_HIDDEN;
    static constexpr const char* STATE_SHOWN = UIElements::TaskPanel::ShowHideAnimator::STATE_SHOWN;
    static constexpr const char* STATE_HIDING = UIElements::TaskPanel::ShowHideAnimator::STATE_HIDING;
    static constexpr float SHOW_DURATION = UIElements::TaskPanel::ShowHideAnimator::SHOW_DURATION;

    static PracticeArea Build(Engine::SceneObject& _parent);

    // The settings panel's animator: the row at _rowPath is off while hidden, slides down
    // and fades in when "IsShow" goes true, fades out when it goes false.
    static Engine::AnimatorController BuildSettingsController(const std::string& _rowPath);
};

} // namespace Numora::UIControllers::Practice
