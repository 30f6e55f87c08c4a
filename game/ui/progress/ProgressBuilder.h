// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {
class SceneObject;
}

namespace Numora::UIControllers::Progress {

class ProgressUIC;

// Builds the progress screen ("progressScreen") over the whole of _area, hidden: a back
// button and title, and pages of cards with the buttons that turn them: the week's table
// of operations and levels, the advice with its Practice button, all time's table, the
// 30-day chart and the median chart; and the empty state. The screen's own
// buttons are bound here; the menu binds its practise event.
class ProgressBuilder {
public:
    static ProgressUIC& Build(Engine::SceneObject& _area);
};

} // namespace Numora::UIControllers::Progress
