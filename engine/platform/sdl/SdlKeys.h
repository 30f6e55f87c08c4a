// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <SDL.h>

#include <optional>
#include <string>

namespace Engine {

// The key as the key bindings name it: "ctrl+", "alt+" and "shift+" for the modifiers
// held (in that order), then SDL's name of the key in lower case ("p", "keypad 1",
// "return", "f11"). Null for a modifier key alone and a key SDL has no name for.
std::optional<std::string> ChordOf(const SDL_Keysym& _keysym);

// Whether the layout's text _text is one the typing keys make (a digit or the minus),
// which the key presses type themselves once the player rebound a typing key.
bool IsTypingKeyText(const char* _text);

} // namespace Engine
