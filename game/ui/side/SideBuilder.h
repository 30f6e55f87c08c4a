// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Numora::Colors {
class ColorsMeta;
}

namespace Numora::UIElements::Side {

class WideSidesUIC;

// Builds the sides of a wide window: a root "WideSides" holding the controller and the
// answer strip, and its two canvases beside the column ("left", "right"), switched off.
// What they show is built by the controller the first time the screen is wide: the answer
// strip, the keypad and the key legend of a game, the Progress summary and the fact map
// of the menu. _modes holds the modes' task panels (their answers feed the strip).
class SideBuilder {
public:
    // _themes: the game's colour themes, kept by the scene's controller.
    static WideSidesUIC& Build(Engine::Scene& _scene, Engine::SceneObject& _modes, const Colors::ColorsMeta& _themes);
};

} // namespace Numora::UIElements::Side
