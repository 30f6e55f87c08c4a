// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

namespace Engine {
class SceneObject;
}

namespace Numora::UIControllers::Progress {

class FactMapUIE;

// Builds the fact map ("factMap") over the progress screen _screen, switched off: its back
// button, the two tabs (this stage, the × table), the due line and the grid of a corner,
// ten row labels, ten column labels and a hundred cells.
class FactMapBuilder {
public:
    // _onBack runs on the map's back button (the screen closes the map).
    static FactMapUIE& Build(Engine::SceneObject& _screen, std::function<void()> _onBack);
};

} // namespace Numora::UIControllers::Progress
