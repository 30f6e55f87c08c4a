// SPDX-License-Identifier: GPL-3.0-or-later
// The window names keys as the bindings' defaults name them, so every default
// key of the game reaches its action from a real key press.
#include "engine/platform/sdl/SdlKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

SDL_Keysym Keysym(SDL_Keycode _code, Uint16 _mod = KMOD_NONE)
{
    SDL_Keysym keysym{};
    keysym.sym = _code;
    keysym.mod = _mod;
    return keysym;
}

TEST(SdlKeysTest, KeysAreNamedAsTheBindingsNameThem)
{
    struct Case {
        SDL_Keycode code;
        Uint16 mod;
        std::optional<std::string> chord;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KMOD_NONE, "escape"},
        {SDLK_AC_BACK, KMOD_NONE, "ac back"},
        {SDLK_RETURN, KMOD_NONE, "return"},
        {SDLK_KP_ENTER, KMOD_NONE, "keypad enter"},
        {SDLK_SPACE, KMOD_NONE, "space"},
        {SDLK_1, KMOD_NONE, "1"},
        {SDLK_KP_4, KMOD_NONE, "keypad 4"},
        {SDLK_BACKSPACE, KMOD_NONE, "backspace"},
        {SDLK_LEFT, KMOD_NONE, "left"},
        {SDLK_DOWN, KMOD_NONE, "down"},
        {SDLK_TAB, KMOD_LSHIFT, "shift+tab"},
        {SDLK_RETURN, KMOD_RALT, "alt+return"},
        {SDLK_F11, KMOD_NONE, "f11"},
        {SDLK_p, KMOD_NONE, "p"},
        {SDLK_m, KMOD_LCTRL | KMOD_LSHIFT, "ctrl+shift+m"},
        {SDLK_MINUS, KMOD_NONE, "-"},
        {SDLK_KP_MINUS, KMOD_NONE, "keypad -"},
        {SDLK_KP_0, KMOD_NONE, "keypad 0"},
        {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
        {SDLK_RALT, KMOD_NONE, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        EXPECT_EQ(Engine::ChordOf(Keysym(c.code, c.mod)), c.chord);
    }
}

} // namespace
