// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sound/SoundCues.h"

#include "engine/audio/Sounds.h"

namespace Numora::Sound {

std::map<std::string, std::vector<Engine::Tone>> SoundCues::Notes()
{
    // Frequencies of a C major scale around middle C, and a low minor second for a miss.
    constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f, A4 = 440.0f, F4 = 349.23f;
    return {
        {PRESS, {{1200.0f, 0.0f, 0.035f, 0.15f}}},
        {RIGHT, {{C5, 0.0f, 0.09f, 0.22f}, {G5, 0.07f, 0.16f, 0.22f}}},
        {WRONG, {{220.0f, 0.0f, 0.22f, 0.25f}, {233.08f, 0.0f, 0.22f, 0.2f}}},
        {TIME_OUT, {{A4, 0.0f, 0.12f, 0.22f}, {F4, 0.12f, 0.26f, 0.22f}}},
        {LEVEL_UP, {{C5, 0.0f, 0.08f, 0.2f}, {E5, 0.07f, 0.08f, 0.2f}, {G5, 0.14f, 0.08f, 0.2f}, {C6, 0.21f, 0.2f, 0.2f}}},
        {NEW_BEST, {{C5, 0.0f, 0.35f, 0.14f}, {E5, 0.0f, 0.35f, 0.14f}, {G5, 0.0f, 0.35f, 0.14f}, {C6, 0.12f, 0.3f, 0.14f}}},
        {RESULT, {{G5, 0.0f, 0.12f, 0.18f}, {E5, 0.1f, 0.12f, 0.18f}, {C5, 0.2f, 0.25f, 0.18f}}},
    };
}

void SoundCues::Play(const char* _cue) { Engine::Sounds::PlayCue(_cue); }

} // namespace Numora::Sound
