// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/AccessibleView.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The game as the desktop's assistive technology sees it (a screen reader over AT-SPI):
// the accessible view of each frame, the focus in it and spoken announcements. Lives in
// a module of its own (ATK, GLib and D-Bus under it) loaded only when a window is up.
class AccessibilityBridge {
public:
    // A screen reader asked to press a control (by its node id).
    using Activate = std::function<void(const void* _id)>;
    // Called on another thread when the desktop sent something (the loop should wake).
    using Wake = std::function<void()>;

    virtual ~AccessibilityBridge() = default;

    // The controls showing now; only what changed since the last call is signalled.
    virtual void Show(const std::vector<AccessibleNode>& _nodes) = 0;
    // A sentence for a screen reader to speak now (_language "en" or "ru").
    virtual void Announce(const std::string& _text, const std::string& _language) = 0;
    // Handles what the desktop sent, without waiting, and arms the wake for the next
    // message. Returns the seconds until the bridge's next timer, if it has one.
    virtual std::optional<double> Turn() = 0;

    // The bridge when the desktop's accessibility bus says a reader is on; otherwise (or
    // when the module cannot be loaded) null, with the reason in _why.
    static std::unique_ptr<AccessibilityBridge> Open(const std::string& _appName, Activate _activate, Wake _wake,
                                                     std::string& _why);
};

// Sentences spoken by the desktop's speech service, for players without a screen reader.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Cuts what is being said and says _text in _language ("en" or "ru").
    virtual void Say(const std::string& _text, const std::string& _language) = 0;
    // 0 to 100.
    virtual void SetVolume(int _volume) = 0;

    // Null (with the reason) when the module or the speech service is missing.
    static std::unique_ptr<SpeechOutput> Open(const std::string& _appName, std::string& _why);
};

// Where the module (MODULE_NAME) is looked for, in order, like the HTTP module.
struct AssistiveModule {
    static constexpr const char* MODULE_NAME = "numora-a11y.so";
    static void SetPlaces(std::vector<std::filesystem::path> _places);
};

} // namespace Engine

// The module's entry points.
extern "C" Engine::AccessibilityBridge* NumoraAtkOpen(const char* _appName, Engine::AccessibilityBridge::Activate* _activate,
                                                      Engine::AccessibilityBridge::Wake* _wake, std::string* _why);
extern "C" Engine::SpeechOutput* NumoraSpeechOpen(const char* _appName, std::string* _why);
