// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::App {

// The front end's pause screen ("pauseOverlay"): a dimmed panel with "Paused" and how to
// go on. It shows when the application is paused (focus lost, minimised) and when P is
// pressed; P, Escape or a click hides it again. While it shows, the game's clock is
// frozen, every HideWhilePaused part (the task and its answers) is hidden and no key
// reaches the game. It only shows and hides: the engine's pause and resume hooks run
// exactly when the front end pauses and resumes, never because of this screen.
class PauseOverlay final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // Scene configuration: the panel that shows, and its two texts.
    void SetParts(Engine::SceneObject& _panel, Engine::Text& _title, Engine::Text& _hint);

    bool IsShown() const;
    void Show();
    void Hide();

    void OnPointerClick(const Engine::PointerEventData& _event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool _isPaused) override;

private:
    void ReadKeys();
    void HideGameParts(bool _isHidden);

    Engine::SceneObject* panel = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* hint = nullptr;
    Engine::Subscription keysHook;
};

} // namespace Numora::App
