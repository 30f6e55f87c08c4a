// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/Sounds.h"

#include "engine/core/Runtime.h"
#include "engine/store/PreferenceStore.h"

namespace Engine {

// Gates cues on a mute flag held in memory and mirrored to the preference store as 0 or 1. A
// stored choice affects Play only after LoadMuted has copied it into the flag.
void Sounds::Play(const std::string& _cue)
{
    if (muted) {
        return;
    }
    played.push_back({_cue, time.UnscaledTime()});
    if (output) {
        output(_cue);
    }
}

void Sounds::LoadMuted(const PreferenceStore& _prefs) { muted = _prefs.GetInt(MUTED_KEY, 0) != 0; }

bool Sounds::ToggleMuted(PreferenceStore& _prefs)
{
    muted = !muted;
    _prefs.SetInt(MUTED_KEY, muted ? 1 : 0);
    return muted;
}

void Sounds::PlayCue(const std::string& _cue)
{
    if (Runtime::HasCurrent()) {
        Runtime::Current().GetSounds().Play(_cue);
    }
}

} // namespace Engine
