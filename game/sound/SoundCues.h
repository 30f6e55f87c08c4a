// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/audio/ToneSynth.h"

#include <map>
#include <string>
#include <vector>

namespace Numora::Sound {

// The game's sound cues: their names (what the game plays and automation lists) and the
// notes each is made of, all made in code.
struct SoundCues {
    static constexpr const char* PRESS = "press";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* WRONG = "wrong";
    static constexpr const char* TIME_OUT = "timeout";
    static constexpr const char* LEVEL_UP = "levelUp";
    static constexpr const char* NEW_BEST = "newBest";
    static constexpr const char* RESULT = "result";

    static std::map<std::string, std::vector<Engine::Tone>> Notes();
    // Plays a cue on the running engine's sounds.
    static void Play(const char* _cue);
};

} // namespace Numora::Sound
