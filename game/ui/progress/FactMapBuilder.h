// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    static FactMapUIE& Build(Engine::SceneObject& _screen);
};

} // namespace Numora::UIControllers::Progress
