// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Runtime.h"
#include "engine/ui/AssistiveOutput.h"
#include "engine/store/PreferenceStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Numora::App {

// The window's link to assistive technology: the accessible view of every frame for a
// screen reader (when the desktop's accessibility bus says one is on) and the game's
// announcements for it and for self-voicing. Self-voicing is on while the preference
// SPEAK_KEY is, or for the whole run with --speak; its volume is VOLUME_KEY. Both are read
// again after every frame, so the settings screen's changes apply at once.
class AssistiveHookup {
public:
    static constexpr const char* SPEAK_KEY = "speak";
    static constexpr const char* VOLUME_KEY = "volume_speech";

    AssistiveHookup(Engine::Runtime& _runtime, Engine::PreferenceStore& _prefs, bool _isSpeaking, Engine::AccessibilityBridge::Wake _wake);
    ~AssistiveHookup();
    AssistiveHookup(const AssistiveHookup&) = delete;
    AssistiveHookup& operator=(const AssistiveHookup&) = delete;

    // After a frame was drawn on a screen of that size.
    void AfterFrame(Engine::Vector2 _screenSize);
    // Before the loop waits: handles what the desktop sent; the longest the wait may be.
    std::optional<double> BeforeWait();

    bool HasBridge() const { return bridge != nullptr; }

private:
    void Announce(const std::string& _sentence, const std::string& _language);
    void Activate(const void* _id);
    void FollowSpeechSettings();
    void FlushSpeech();

    Engine::Runtime& runtime;
    Engine::PreferenceStore& prefs;
    bool isSpeakingRun;
    std::unique_ptr<Engine::AccessibilityBridge> bridge;
    std::unique_ptr<Engine::SpeechOutput> speech;
    // Speech could not start: said once, not tried again this run.
    bool speechFailed = false;
    int volume = -1;
    // The sentences of one frame are announced as one ("Right. 7 times 8"), so that the
    // next task does not cut the verdict off (a reader keeps only the newest of a burst
    // of announcements, speech cancels the sentence before); a later frame's do cut it.
    std::string pendingSpeech;
    std::string pendingLanguage;
    std::vector<Engine::AccessibleNode> view;
};

} // namespace Numora::App
