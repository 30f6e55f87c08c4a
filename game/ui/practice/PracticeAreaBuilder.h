// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/screens/ModeHooks.h"
#include "game/ui/taskpanel/ShowHideAnimator.h"
#include "engine/anim/AnimatorController.h"

#include <string>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Numora::UIControllers::Practice {

class PracticeUIC;

// What a screen needs of a built Practice area.
struct PracticeArea {
    Engine::SceneObject& object;
    PracticeUIC& practiceUIC;
    // The on-screen back button; the screen binds it (its press is a back press with
    // _isSystem false on the road through the screen).
    Engine::Button& backButton;
    // How a host screen drives the mode.
    ModeHooks hooks;
};

// Builds the whole Practice area under _parent (a rectangle under a canvas, filled by the
// area): back button, score and the settings toggle at the top, the row of the three
// setting buttons below them (where the timed modes have their countdown), and the task
// panel. Themed, with captions bound to the string table; every object carries the name
// of the field that refers to it and every listener the area needs is bound here by its
// handler's name (task panel and settings to the controller, buttons to the settings).
// The area object, named "practiceUIC", starts active; the screen decides when it shows.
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
