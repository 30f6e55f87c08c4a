// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace Engine {

class PreferenceStore;
class Time;

// The game's sound cues, by name ("press", "right"). Play records every cue it plays with
// the game time, so automation can list them without any audio (the last MAX_KEPT_PLAYED
// between two TakePlayed; older ones are only counted), and hands the name to
// the output the front end set (the window's audio device; none headless). Muted, a cue
// is neither played nor recorded. The output never fails the game: a front end without
// a device simply drops the cue. The cue volume (0 to 100) scales what the output plays;
// at 0 a cue is still recorded, unlike muted, but the output is not called.
class Sounds {
public:
    struct Played {
        std::string name;
        double time = 0.0;
    };
    using Output = std::function<void(const std::string&)>;
    static constexpr std::size_t MAX_KEPT_PLAYED = 1000;

    explicit Sounds(const Time& _time) : time(_time) {}

    void Play(const std::string& _cue);
    bool IsMuted() const { return muted; }
    void SetMuted(bool _isMuted) { muted = _isMuted; }
    void SetOutput(Output _output) { output = std::move(_output); }
    // The player's mute choice, kept in the preference store (not in any game record).
    static constexpr const char* MUTED_KEY = "SOUND_MUTED";
    void LoadMuted(const PreferenceStore& _prefs);
    // Flips the mute and keeps the new choice in _prefs; returns whether it is now muted.
    bool ToggleMuted(PreferenceStore& _prefs);

    // The cues' own volume, beside the mute: 0 to 100 in steps the settings offer.
    static constexpr const char* VOLUME_KEY = "volume_cues";
    static constexpr int MAX_VOLUME = 100;
    int Volume() const { return volume; }
    // Clamped to 0..MAX_VOLUME.
    void SetVolume(int _volume);
    // The output's gain for the volume: 0 to 1.
    float Gain() const { return static_cast<float>(volume) / static_cast<float>(MAX_VOLUME); }
    // The stored volume; one out of range is brought into it.
    void LoadVolume(const PreferenceStore& _prefs);
    // Sets the volume and keeps it in _prefs at once.
    void SaveVolume(PreferenceStore& _prefs, int _volume);

    // The cues played since the last call, oldest first (the last MAX_KEPT_PLAYED of them).
    std::vector<Played> TakePlayed()
    {
        droppedPlayed = 0;
        return std::exchange(played, {});
    }
    // How many cues played since the last TakePlayed fell out of its window.
    std::size_t DroppedPlayed() const { return droppedPlayed; }

    // Plays _cue on the running engine's sounds; does nothing when no engine runs.
    static void PlayCue(const std::string& _cue);

private:
    const Time& time;
    bool muted = false;
    int volume = MAX_VOLUME;
    Output output;
    std::vector<Played> played;
    std::size_t droppedPlayed = 0;
};

} // namespace Engine
