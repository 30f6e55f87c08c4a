// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/screens/ModeHooks.h"

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Numora::UIControllers::Marathon {

class MarathonUIC;

// What a screen needs of a built Marathon area.
struct MarathonArea {
    Engine::SceneObject& object;
    MarathonUIC& marathonUIC;
    // The on-screen back button; the screen binds it (its press is a back press with
    // _isSystem false on the road through the screen).
    Engine::Button& backButton;
    // How a host screen drives the mode.
    ModeHooks hooks;
};

// Builds the whole Marathon area under _parent (a rectangle under a canvas, filled by the
// area): back button, score and the task counter at the top, the task panel in the
// middle and the result popup over everything. Themed, with captions bound to the string
// table; every object carries the name of the field that refers to it and every listener
// the area needs is bound here by its handler's name (task panel and popup to the
// controller, popup buttons to the popup). The area object, named "marathonUIC", starts
// active; the screen decides when it shows.
class MarathonAreaBuilder {
public:
    static MarathonArea Build(Engine::SceneObject& _parent);
};

} // namespace Numora::UIControllers::Marathon
