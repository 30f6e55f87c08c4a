// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/SdlKeys.h"

namespace Engine {

std::optional<Key> KeyboardPlayKeyOf(const SDL_Keysym& _keysym)
{
    const bool shift = (_keysym.mod & KMOD_SHIFT) != 0;
    const bool alt = (_keysym.mod & KMOD_ALT) != 0;
    switch (_keysym.sym) {
    case SDLK_TAB: return shift ? std::optional<Key>(Key::ShiftTab) : std::nullopt;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return alt ? std::optional<Key>(Key::F11) : std::nullopt;
    case SDLK_F11: return Key::F11;
    case SDLK_p: return Key::P;
    case SDLK_m: return Key::M;
    default: return std::nullopt;
    }
}

} // namespace Engine
