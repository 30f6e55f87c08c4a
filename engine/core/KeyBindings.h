// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Input.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Which keyboard keys do what: the one table of the game's keyboard actions (answers,
// next, back, pause, mute, full screen, focus moves, the typing keys) with the keys each
// has by default, and the player's own choice over it. A front end names each key press
// as a chord ("p", "shift+tab", "alt+return", "keypad 1": modifiers ctrl, alt, shift in
// that order, then the key's lower-case name) and hands it to Press, which turns it into
// the action's Key (what the game reads) or, for a typing key, into typed text.
//
// Actions are in two groups: playing (buttons, focus, window) and typing (the digits and
// the minus of a typed answer). A chord belongs to one action, except that an answer key
// and a typing key may share one: the four answers and the answer field never show at
// once (the default 1 is both "answer 1" and the digit 1).
class KeyBindings {
public:
    enum class Group { PLAYING, TYPING };
    struct Action {
        const char* id;        // stored and driven by this name ("pause")
        Group group;
        std::optional<Key> key; // what the game reads, for a playing action
        const char* text;      // what it types, for a typing action
        std::vector<std::string> defaults;
    };
    static constexpr const char* SERVICE_NAME = "key bindings";
    // The player's bindings in the preference store: only the actions that differ from
    // their defaults, "pause=k;mute=n" (an action may have several chords, comma-separated).
    static constexpr const char* PREFS_KEY = "keys";

    // Every action in the order the settings list them.
    static const std::vector<Action>& Actions();
    static const Action* FindAction(std::string_view _id);
    // Whether _chord has a chord's shape: optional "ctrl+", "alt+", "shift+" in that
    // order, then a key name of printable characters without "+" at either end.
    static bool IsChord(std::string_view _chord);

    KeyBindings() = default;

    // The chords of _actionId now (empty for an unknown id).
    const std::vector<std::string>& ChordsOf(std::string_view _actionId) const;
    // The action of _chord in _group, exactly as written (no modifier dropped), if any.
    const Action* ActionOf(const std::string& _chord, Group _group) const;

    // Whether _a and _b may have the same chord (an answer and a typing key).
    static bool MayShare(const Action& _a, const Action& _b);

    // Gives _actionId the one chord _chord, unless an action it may not share it with has it:
    // then nothing changes and that action's id is returned. Throws for an unknown action
    // or a chord of the wrong shape.
    std::optional<std::string> Rebind(std::string_view _actionId, const std::string& _chord);
    void ResetToDefaults() { chosen.clear(); }
    bool IsDefault() const { return chosen.empty(); }
    // Whether a typing action has another chord than its default: the front end then
    // types digits and the minus from key presses instead of the layout's text.
    bool IsTypingRebound() const;

    // The stored form (see PREFS_KEY).
    std::string Save() const;
    // Reads the stored form. What cannot be used (an unknown action, a chord of the wrong
    // shape, two actions with one chord they may not share) is mended to the defaults, and a
    // sentence for each mended part is returned; the rest is kept.
    std::vector<std::string> Load(const std::string& _stored);

    // Presses the action _chord stands for on _input: its exact form first, then with
    // one modifier only, then the bare key (so Shift+1 is still 1, Ctrl+Shift+Tab is
    // still Shift+Tab). Returns whether any action took it.
    // The chord is also recorded on _input (PressedChords) for a screen that asks for a
    // new key; while capturing, that is all that happens.
    bool Press(const std::string& _chord, Input& _input) const;
    void SetCapturing(bool _isCapturing) { capturing = _isCapturing; }
    bool IsCapturing() const { return capturing; }

private:
    // The action other than _for that has _chord and may not share it with _for.
    const Action* HolderOf(const std::string& _chord, const Action& _for) const;

    // Per action id, the chords the player chose (absent: the defaults).
    std::map<std::string, std::vector<std::string>, std::less<>> chosen;
    bool capturing = false;
};

} // namespace Engine
