// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Subscription.h"
#include "game/screens/BasePopup.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::Settings {

// The keys-and-sound screen of the menu. Its first page holds the cue and speech volumes
// (steps of PlayerSettings::VOLUME_STEP), speaking on or off and reduced motion (as the
// desktop, on, off); the further pages list every key action with its keys. Pressing an
// action's row asks for its new key: the next key pressed becomes its one key, unless
// another action has it, which the status line names; Escape gives up. Every change is
// saved at once.
//
// While it is shown it reads the keyboard before the rest of the game: the back key
// closes it (or gives up asking for a key), and while it asks for a key, no key reaches
// anything else (the bindings only record the key pressed).
class SettingsPopup final : public BasePopup {
public:
    static constexpr const char* LOG_KEY = "SettingsPopup";
    static constexpr int KEY_ROWS = 10;

    struct Parts {
        Engine::Text* status = nullptr;
        Engine::Text* page = nullptr;
        Engine::Text* cueVolume = nullptr;
        Engine::Text* speechVolume = nullptr;
        Engine::Text* speak = nullptr;
        Engine::Text* motion = nullptr;
        Engine::SceneObject* soundPage = nullptr;
        Engine::SceneObject* resetButton = nullptr;
        std::vector<Engine::SceneObject*> keyRows; // KEY_ROWS of them
        std::vector<Engine::Text*> keyTexts;
    };
    // Scene configuration.
    void SetParts(Parts _parts) { parts = std::move(_parts); }

    // The number of pages: the sound page, then the keys, KEY_ROWS a page.
    static int PageCount();
    int Page() const { return page; }
    // The action whose new key is awaited, if any.
    const std::optional<std::string>& AwaitedAction() const { return awaited; }
    // What the status line says now.
    std::string StatusText() const;

    // The key's name as the screen shows it ("shift+tab": "Shift+Tab").
    static std::string KeyCaption(const std::string& _chord);

    void Show() override;
    void OnRaycastBlockPressed() override;
    void OnClosePressed();
    void OnPreviousPagePressed();
    void OnNextPagePressed();
    void OnCueLowerPressed();
    void OnCueRaisePressed();
    void OnSpeechLowerPressed();
    void OnSpeechRaisePressed();
    void OnSpeakPressed();
    void OnMotionPressed();
    void OnResetKeysPressed();
    // The row of the page's _row-th action.
    void OnKeyRowPressed(int _row);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReadKeys();
    void TakeKey(const std::string& _chord);
    void StopAwaiting();
    void SetStatus(std::string _status);
    void Refresh();

    Parts parts;
    int page = 0;
    std::optional<std::string> awaited;
    Engine::Subscription keysHook;
};

} // namespace Numora::Settings
