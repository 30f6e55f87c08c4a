// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/settings/PlayerSettings.h"

#include "engine/core/Runtime.h"
#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Numora::Settings {

namespace {

Engine::PreferenceStore& Prefs() { return Engine::PreferenceStore::Instance(); }

int Volume(int _volume) { return std::clamp(_volume, 0, Engine::Sounds::MAX_VOLUME); }

} // namespace

void PlayerSettings::Install(Engine::Runtime& _runtime)
{
    Engine::PreferenceStore& prefs = Prefs();
    auto& keys = _runtime.Services().Attach<Engine::KeyBindings>();
    const std::vector<std::string> mended = keys.Load(prefs.GetString(Engine::KeyBindings::PREFS_KEY));
    for (const std::string& sentence : mended) {
        _runtime.Notices().Publish({KEYS_MENDED, "Keys: " + sentence + "."});
    }
    if (!mended.empty()) {
        // The mended form replaces what could not be used, so the notice comes once.
        prefs.SetString(Engine::KeyBindings::PREFS_KEY, keys.Save());
        prefs.Save();
    }
    _runtime.GetSounds().LoadVolume(prefs);
    auto& motion = _runtime.Services().Attach<Engine::MotionSettings>();
    motion.choice = Engine::ParseReducedMotion(prefs.GetString(Engine::REDUCED_MOTION_KEY, "auto"))
                        .value_or(Engine::ReducedMotion::AUTO);
}

Engine::KeyBindings& PlayerSettings::Keys() { return Engine::Runtime::Current().Services().Get<Engine::KeyBindings>(); }

void PlayerSettings::SaveKeys()
{
    Prefs().SetString(Engine::KeyBindings::PREFS_KEY, Keys().Save());
    Prefs().Save();
}

int PlayerSettings::CueVolume() { return Engine::Runtime::Current().GetSounds().Volume(); }

void PlayerSettings::SetCueVolume(int _volume) { Engine::Runtime::Current().GetSounds().SaveVolume(Prefs(), _volume); }

int PlayerSettings::SpeechVolume() { return Volume(Prefs().GetInt(SPEECH_VOLUME_KEY, Engine::Sounds::MAX_VOLUME)); }

void PlayerSettings::SetSpeechVolume(int _volume)
{
    Prefs().SetInt(SPEECH_VOLUME_KEY, Volume(_volume));
    Prefs().Save();
}

bool PlayerSettings::Speaks() { return Prefs().GetInt(SPEAK_KEY, 0) != 0; }

void PlayerSettings::SetSpeaks(bool _isSpeaking)
{
    Prefs().SetInt(SPEAK_KEY, _isSpeaking ? 1 : 0);
    Prefs().Save();
}

Engine::ReducedMotion PlayerSettings::Motion()
{
    return Engine::Runtime::Current().Services().Get<Engine::MotionSettings>().choice;
}

void PlayerSettings::SetMotion(Engine::ReducedMotion _choice)
{
    Engine::Runtime::Current().Services().Get<Engine::MotionSettings>().choice = _choice;
    Prefs().SetString(Engine::REDUCED_MOTION_KEY, Engine::ToString(_choice));
    Prefs().Save();
}

bool PlayerSettings::IsMotionReduced() { return Engine::MotionSettings::IsReducedNow(); }

void PlayerSettings::SetDesktopReducesMotion(bool _isReducing)
{
    Engine::Runtime::Current().Services().Get<Engine::MotionSettings>().desktopReduces = _isReducing;
}

} // namespace Numora::Settings
