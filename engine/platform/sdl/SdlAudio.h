// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/audio/ToneSynth.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The window's sound output. Nothing is opened until the first cue: the device (and SDL's
// audio subsystem, whose ALSA back end polls for new cards ten times a second) opens on a
// thread of its own when a cue is played, so neither the first frame nor a tap waits for a
// sound server, and it closes again after a quiet spell, so a game left in the menu wakes
// for nothing. Cues play several at once on the default device. A cue played while the
// device opens is played once it is open. Without an audio driver, a device or a server it
// stays silent and says nothing.
class SdlAudio {
public:
    using Cues = std::map<std::string, std::vector<Tone>>;

    // How long the device stays open after the last cue has finished.
    static constexpr std::chrono::milliseconds QUIET_CLOSE{8000};

    explicit SdlAudio(Cues _cues, std::chrono::milliseconds _quietClose = QUIET_CLOSE);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts the cue of that name (opening the device first when it is closed); does
    // nothing for an unknown name or a gain of 0. Never blocks on the device. _gain (0 to
    // 1) scales the cue's samples.
    void Play(const std::string& _name, float _gain = 1.0f);
    // Whether the device is open right now.
    bool IsOpen() const;
    // How many times the device has been opened; for tests and the benchmark.
    int OpenCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Engine
