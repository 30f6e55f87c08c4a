// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Input.h"

#include <SDL.h>

#include <optional>

namespace Engine {

// The keys of keyboard play that need more than the key itself: Shift+Tab, the full-screen
// keys (F11 and Alt+Enter, both reported as F11), and the letter keys P (pause) and
// M (mute). Null for every other key, which the window maps as before.
std::optional<Key> KeyboardPlayKeyOf(const SDL_Keysym& _keysym);

} // namespace Engine
