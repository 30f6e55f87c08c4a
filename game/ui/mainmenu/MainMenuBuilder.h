// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {
class SceneObject;
}

namespace Numora::UIControllers::MainMenu {

class MainMenuUIC;

// Builds the menu area under _parent: title and tagline, the best-scores carousel, the
// three mode buttons, the leaderboards, theme and info buttons, and the information
// popup over everything. Objects carry the names of the fields that refer to them;
// every button is bound to its handler by name. The area object is "mainMenuUIC".
class MainMenuBuilder {
public:
    static MainMenuUIC& Build(Engine::SceneObject& _parent);
};

} // namespace Numora::UIControllers::MainMenu
