// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PauseOverlay.h"

#include "app/FrontEndTexts.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/HideWhilePaused.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"

namespace Numora::App {

void PauseOverlay::SetParts(Engine::SceneObject& _panel, Engine::Text& _title, Engine::Text& _hint)
{
    panel = &_panel;
    title = &_title;
    hint = &_hint;
    panel->SetActive(false);
}

bool PauseOverlay::IsShown() const { return panel != nullptr && panel->IsActiveSelf(); }

void PauseOverlay::Show()
{
    if (panel == nullptr || IsShown()) {
        return;
    }
    title->SetContent(FrontEndText(ResLocaleKeys::Pause_Title, "Paused"));
    hint->SetContent(FrontEndText(ResLocaleKeys::Pause_Hint, "Press P or click to continue"));
    panel->SetActive(true);
    Engine::Runtime::Current().GetTime().SetFrozen(true);
    HideGameParts(true);
}

void PauseOverlay::Hide()
{
    if (!IsShown()) {
        return;
    }
    panel->SetActive(false);
    Engine::Runtime::Current().GetTime().SetFrozen(false);
    HideGameParts(false);
}

void PauseOverlay::OnPointerClick(const Engine::PointerEventData&) { Hide(); }

void PauseOverlay::OnEnable()
{
    // Before any component: the keys of a paused frame never reach the game.
    keysHook = Engine::Runtime::Current().AddPreFrameHook([this] { ReadKeys(); });
}

void PauseOverlay::OnDisable()
{
    Hide();
    keysHook.Reset();
}

void PauseOverlay::OnPause(bool _isPaused)
{
    if (_isPaused) {
        Show();
    }
}

void PauseOverlay::ReadKeys()
{
    Engine::Input& input = Engine::Runtime::Current().GetInput();
    if (!IsShown()) {
        if (input.GetKeyDown(Engine::Key::P)) {
            input.ConsumeKey(Engine::Key::P);
            Show();
        }
        return;
    }
    if (input.GetKeyDown(Engine::Key::P) || input.GetKeyDown(Engine::Key::Escape)) {
        Hide();
    } else {
        // A part shown by the game meanwhile (a new task) stays hidden too.
        HideGameParts(true);
    }
    input.ConsumeAllKeys();
}

void PauseOverlay::HideGameParts(bool _isHidden)
{
    for (Engine::SceneObject* root : Engine::Runtime::Current().Scenes().AllRoots()) {
        for (Engine::HideWhilePaused* part : root->GetComponentsInChildren<Engine::HideWhilePaused>(true)) {
            part->SetHidden(_isHidden);
        }
    }
}

} // namespace Numora::App
