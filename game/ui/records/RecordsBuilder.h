// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {
class SceneObject;
}

namespace Numora::UIControllers::Records {

class RecordsUIC;

// Builds the records screen ("recordsScreen", hidden) over _area: a back button, the title,
// a card of the four bests, a card of the last games and the shared boards' card.
class RecordsBuilder {
public:
    static RecordsUIC& Build(Engine::SceneObject& _area);
};

} // namespace Numora::UIControllers::Records
