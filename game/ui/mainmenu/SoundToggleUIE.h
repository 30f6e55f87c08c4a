// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace Numora::UIControllers::MainMenu {

// The menu's sound button: pressing it mutes or unmutes the game's sounds (the choice is
// kept in the preference store, like the M key's), and its icon and caption follow the
// state whoever changed it.
class SoundToggleUIE final : public Engine::Component {
public:
    static constexpr const char* ICON_ON = "♪";
    static constexpr const char* ICON_OFF = "–";

    // Scene configuration.
    void SetTexts(Engine::Text& _icon, Engine::Text& _caption);
    // Bound to the button.
    void OnSoundPressed();

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    void Refresh();

    Engine::SceneRef<Engine::Text> icon{*this, "its icon"};
    Engine::SceneRef<Engine::Text> caption{*this, "its caption"};
    bool shownMuted = false;
    bool hasShown = false;
};

} // namespace Numora::UIControllers::MainMenu
