// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Runtime;
class Text;
} // namespace Engine

namespace Groundwork::Services {

// The small popup in which the player types the name a leaderboard server shows: a card
// with a title, the text field (which has the keyboard focus while the popup shows), OK
// and Cancel. Enter or OK sends the trimmed name when it is not empty; Escape or Cancel
// answers nullopt. While it shows, no key reaches the game under it. Lives on a root of
// its own above the game's canvas, like the leaderboard screen.
class NameEntryPopup : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "NameEntryPopup";
    static constexpr int SORT_ORDER = 950;
    static constexpr std::size_t MAX_CHARACTERS = 24;

    struct Texts {
        std::string title = "Your name on the leaderboards";
        // Shown under the field: why the name is asked again, or a hint.
        std::string note;
        std::string ok = "OK";
        std::string cancel = "Cancel";
    };
    using Answer = std::function<void(std::optional<std::string> _name)>;

    // One showing already is cancelled first. _onAnswer runs once, on the main thread.
    static NameEntryPopup& Show(Engine::Runtime& _runtime, const Texts& _texts, Answer _onAnswer);
    static NameEntryPopup* Find(Engine::Runtime& _runtime);

    const std::string& Typed() const { return typed; }
    // Adds typed text (control characters are dropped, the length is capped).
    void Type(const std::string& _text);
    void EraseLast();
    void Submit();
    void Cancel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Finish(std::optional<std::string> _name);
    void Refresh();

    std::string typed;
    Answer onAnswer;
    Engine::Text* field = nullptr;
    Engine::Subscription inputHook;
};

} // namespace Groundwork::Services
