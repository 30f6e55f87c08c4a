// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/SdlKeys.h"

#include <cctype>
#include <cstring>

namespace Engine {

std::optional<std::string> ChordOf(const SDL_Keysym& _keysym)
{
    switch (_keysym.sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_UNKNOWN: return std::nullopt;
    default: break;
    }
    const char* name = SDL_GetKeyName(_keysym.sym);
    if (name == nullptr || *name == '\0') {
        return std::nullopt;
    }
    std::string chord;
    if ((_keysym.mod & KMOD_CTRL) != 0) {
        chord += "ctrl+";
    }
    if ((_keysym.mod & KMOD_ALT) != 0) {
        chord += "alt+";
    }
    if ((_keysym.mod & KMOD_SHIFT) != 0) {
        chord += "shift+";
    }
    for (const char* c = name; *c != '\0'; ++c) {
        chord += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    return chord;
}

bool IsTypingKeyText(const char* _text)
{
    return std::strlen(_text) == 1 && ((_text[0] >= '0' && _text[0] <= '9') || _text[0] == '-');
}

} // namespace Engine
