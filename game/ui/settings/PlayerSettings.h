// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/ReducedMotion.h"
#include "engine/core/KeyBindings.h"

#include <optional>
#include <string>

namespace Engine {
class Runtime;
}

namespace Numora::Settings {

// The player's settings of keys, sound and motion, kept in the preference store as plain
// values (not in any game record) and applied to the running engine: the key bindings,
// the cue volume (the engine's sounds), speaking and the speech volume (read by the
// speech output), reduced motion. Each change is saved at once.
class PlayerSettings {
public:
    static constexpr const char* SPEAK_KEY = "speak";
    static constexpr const char* SPEECH_VOLUME_KEY = "volume_speech";
    static constexpr int VOLUME_STEP = 10;
    // The notice of stored keys that could not be used and were mended.
    static constexpr const char* KEYS_MENDED = "keys-mended";

    // Attaches the key bindings and the motion settings to _runtime and loads everything
    // stored; stored keys that cannot be used are mended to the defaults with a notice.
    static void Install(Engine::Runtime& _runtime);

    static Engine::KeyBindings& Keys();
    // Saves the bindings as they are now.
    static void SaveKeys();

    static int CueVolume();
    static void SetCueVolume(int _volume);
    static int SpeechVolume();
    static void SetSpeechVolume(int _volume);
    static bool Speaks();
    static void SetSpeaks(bool _isSpeaking);
    static Engine::ReducedMotion Motion();
    static void SetMotion(Engine::ReducedMotion _choice);
    // Whether motion is reduced now (the choice, or the desktop's for "auto").
    static bool IsMotionReduced();
    // The desktop's own setting, read by the window (false where there is none).
    static void SetDesktopReducesMotion(bool _isReducing);
};

} // namespace Numora::Settings
