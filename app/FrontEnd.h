// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/AppOptions.h"
#include "engine/core/Component.h"

namespace Numora::App {

// Keys that belong to the front end rather than to a screen: M mutes and unmutes the
// sound (the choice is kept in the preference store).
class FrontEndKeys final : public Engine::Component {
protected:
    void OnFrame() override;
};

// The parts every front end (window and driver) puts over the game, kept across scene
// loads: the keyboard focus frame ("focusFrame"), the pause screen ("pauseOverlay"), the
// notice ("toastText"), the M key, and the press sound of every button (answers have
// their own sounds). The mute choice is read from the preference store; --mute mutes this
// run without changing it.
void InstallFrontEnd(Engine::Runtime& _runtime, const AppOptions& _options);

} // namespace Numora::App
