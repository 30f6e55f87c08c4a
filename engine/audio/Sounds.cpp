// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/Sounds.h"

#include "engine/core/Runtime.h"
#include "engine/store/PreferenceStore.h"

#include <algorithm>

namespace Engine {

void Sounds::Play(const std::string& _cue)
{
    if (muted) {
        return;
    }
    if (played.size() == MAX_KEPT_PLAYED) {
        // Nobody asked for them (a window has no driver): memory stays flat however long
        // the run.
        played.erase(played.begin());
        ++droppedPlayed;
    }
    played.push_back({_cue, time.UnscaledTime()});
    if (output && volume > 0) {
        output(_cue);
    }
}

void Sounds::SetVolume(int _volume) { volume = std::clamp(_volume, 0, MAX_VOLUME); }

void Sounds::LoadVolume(const PreferenceStore& _prefs) { SetVolume(_prefs.GetInt(VOLUME_KEY, MAX_VOLUME)); }

void Sounds::SaveVolume(PreferenceStore& _prefs, int _volume)
{
    SetVolume(_volume);
    _prefs.SetInt(VOLUME_KEY, volume);
    _prefs.Save();
}

void Sounds::LoadMuted(const PreferenceStore& _prefs) { muted = _prefs.GetInt(MUTED_KEY, 0) != 0; }

bool Sounds::ToggleMuted(PreferenceStore& _prefs)
{
    muted = !muted;
    _prefs.SetInt(MUTED_KEY, muted ? 1 : 0);
    // Saved at once: a setting must not wait for the next save point, which a killed or
    // crashed game never reaches. A refused save is reported by the store and kept in memory.
    _prefs.Save();
    return muted;
}

void Sounds::PlayCue(const std::string& _cue)
{
    if (Runtime::HasCurrent()) {
        Runtime::Current().GetSounds().Play(_cue);
    }
}

} // namespace Engine
