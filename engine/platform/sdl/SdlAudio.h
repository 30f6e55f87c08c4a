// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/audio/ToneSynth.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The window's sound output. It starts on a thread of its own (the first frame never
// waits for a sound server), renders the cues there and then plays them, several at once,
// on the default device. Without an audio driver, a device or a server it stays silent
// and says nothing; cues played before it is ready are dropped.
class SdlAudio {
public:
    using Cues = std::map<std::string, std::vector<Tone>>;

    explicit SdlAudio(Cues _cues);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts the cue of that name; does nothing for an unknown name or before the device
    // is open.
    void Play(const std::string& _name);
    // Whether the device opened (false while starting and when there is none).
    bool IsReady() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Engine
