// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

namespace Engine {

// One note of a sound cue: a frequency in Hz starting _start seconds into the cue.
struct Tone {
    float frequency = 440.0f;
    float start = 0.0f;
    float duration = 0.1f;
    float gain = 0.25f;
};

// Renders notes into mono samples in [-1, 1] at _sampleRate: a sine with a soft second
// harmonic, a 5 ms attack and an exponential fall, so a cue is short and never clicks.
// Overlapping notes add up (chords) and the sum is kept within range.
std::vector<float> RenderTones(const std::vector<Tone>& _tones, int _sampleRate);

} // namespace Engine
