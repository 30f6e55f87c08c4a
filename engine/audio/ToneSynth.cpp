// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Engine {

// Mixes notes by adding each into one shared buffer that ends with the latest note, then clamps
// the finished sum.
std::vector<float> RenderTones(const std::vector<Tone>& _tones, int _sampleRate)
{
    if (_sampleRate <= 0) {
        throw std::invalid_argument("RenderTones needs a positive sample rate");
    }
    float length = 0.0f;
    for (const Tone& tone : _tones) {
        length = std::max(length, tone.start + tone.duration);
    }
    const auto rate = static_cast<float>(_sampleRate);
    // Rounding up keeps a partial last sample: 0.25 s at 8000 Hz gives 2000. No notes means length
    // 0 and an empty result.
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(length * rate)), 0.0f);
    constexpr float ATTACK = 0.005f;
    for (const Tone& tone : _tones) {
        const auto first = static_cast<std::size_t>(tone.start * rate);
        const auto count = static_cast<std::size_t>(tone.duration * rate);
        // Start and count are truncated separately from the buffer's rounded size, so the second
        // test keeps writes inside it.
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            const float attack = std::min(1.0f, t / ATTACK);
            // Falls to about -40 dB at the end, then the last 5 ms go to silence.
            const float fall = std::exp(-4.6f * t / tone.duration);
            const float release = std::min(1.0f, (tone.duration - t) / ATTACK);
            const float phase = 2.0f * std::numbers::pi_v<float> * tone.frequency * t;
            const float wave = std::sin(phase) + 0.25f * std::sin(2.0f * phase);
            // Dividing by 1.25, the sum of both harmonics' amplitudes (1 + 0.25), keeps the wave
            // within ±1, so gain bounds the note's peak.
            samples[first + i] += tone.gain * attack * fall * release * wave / 1.25f;
        }
    }
    for (float& sample : samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return samples;
}

} // namespace Engine
