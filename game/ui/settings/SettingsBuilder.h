// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Numora::Settings {

class SettingsPopup;

// Builds the keys-and-sound popup under _area, hidden, over what is there already (the
// About popup whose _openButton opens it).
class SettingsBuilder {
public:
    static SettingsPopup& Build(Engine::SceneObject& _area, Engine::Button& _openButton);
};

} // namespace Numora::Settings
