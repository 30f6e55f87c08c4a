// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "framework/AppDirector.h"
#include "framework/SceneDirector.h"
#include "framework/ScreenController.h"
#include "game/colors/ColorsMeta.h"
#include "game/screens/ModeHooks.h"

#include <functional>
#include <optional>
#include <string>

namespace Numora::App {

// The application director of a development scene: it carries the managers a mode needs
// and runs the part of the game's start-up they rely on (data folder, string table of the
// device language, player record, analytics, game services). It saves the player record
// on pause and quit like the game's.
class DevSceneDirector : public Groundwork::AppDirector {
protected:
    void OnStart() override;
};

// The one screen of a development scene: one mode over the themed background, started at
// once and again whenever a game ends. Back (key or button) goes to the mode; Tab switches
// the colour theme (the game does that from its menu).
class DevModeScreen : public Groundwork::ScreenController {
public:
    void SetMode(ModeHooks _mode) { mode = std::move(_mode); }
    void Show() override;
    void OnUserBackPressed() override;
    void OnUIBackPressed();
    void OnEndGameEvent();

protected:
    void OnFrame() override;

private:
    void ApplyColorProfile();
    void StartGame();
    const ModeHooks& Mode() const;

    std::optional<ModeHooks> mode;
    std::optional<Colors::ColorsMeta> colorsMeta;
    bool isClosingGame = false;
};

class DevModeScreensDirector : public Groundwork::SceneDirector {
protected:
    void OnStart() override;
};

// Builds the roots "<name>SceneDirector" (with the managers) and "<name>ScreensDirector"
// with its canvas and the screen "<name>Screen"; the caller builds the mode's area under
// the returned screen's object and hands it the mode.
DevModeScreen& BuildDevModeScene(Engine::Scene& _scene, const std::string& _name);
// Binds the on-screen back button and the mode's end event to the screen, by name.
void BindDevModeScreen(DevModeScreen& _screen, const std::string& _name, Engine::Event<>& _backButtonClick,
                       Engine::Event<>& _endEvent);
// The whole development scene of one mode: _buildArea builds the mode's area under the
// screen's object and returns its hooks, which the screen then drives.
void BuildDevModeScene(Engine::Scene& _scene, const std::string& _name,
                       const std::function<ModeHooks(Engine::SceneObject& _screen)>& _buildArea);

} // namespace Numora::App
