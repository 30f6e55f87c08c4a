// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/AssistiveHookup.h"

#include "app/AssetsLocator.h"
#include "app/window/ReaderStatus.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "game/access/Announcer.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace Numora::App {

namespace {

constexpr const char* APP_NAME = "Numora";

// Whether there is a session bus to ask (the bridge would only find out the slow way).
bool HasSessionBus()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtimeDir != nullptr && std::filesystem::exists(std::filesystem::path(runtimeDir) / "bus", error);
}

bool Contains(const std::vector<Engine::AccessibleNode>& _nodes, const void* _id)
{
    for (const Engine::AccessibleNode& node : _nodes) {
        if (node.id == _id || Contains(node.children, _id)) {
            return true;
        }
    }
    return false;
}

} // namespace

AssistiveHookup::AssistiveHookup(Engine::Runtime& _runtime, Engine::PreferenceStore& _prefs, bool _isSpeaking,
                                 Engine::AccessibilityBridge::Wake _wake)
    : runtime(_runtime), prefs(_prefs), isSpeakingRun(_isSpeaking)
{
    // The module sits beside the program in a build folder and in the private library
    // folder once installed.
    const std::filesystem::path bin = RunningExecutable().parent_path();
    Engine::AssistiveModule::SetPlaces(
        {bin / Engine::AssistiveModule::MODULE_NAME, (bin / NUMORA_A11Y_MODULE_FROM_BINDIR).lexically_normal()});
    std::string why;
    // The module (ATK, its bridge, GLib's D-Bus) is loaded only for a reader that is on.
    if (HasSessionBus() && IsReaderOn()) {
        bridge = Engine::AccessibilityBridge::Open(
            APP_NAME, [this](const void* _id) { Activate(_id); }, std::move(_wake), why);
    }
    FollowSpeechSettings();
    Access::Announcer::SetListener(
        [this](const std::string& _sentence, const std::string& _language) { Announce(_sentence, _language); });
}

AssistiveHookup::~AssistiveHookup() { Access::Announcer::SetListener({}); }

void AssistiveHookup::AfterFrame(Engine::Vector2 _screenSize)
{
    FollowSpeechSettings();
    FlushSpeech();
    if (bridge) {
        view = Engine::BuildAccessibleView(runtime.Scenes(), _screenSize);
        bridge->Show(view);
    }
}

std::optional<double> AssistiveHookup::BeforeWait()
{
    // A reader's press runs outside a frame.
    FlushSpeech();
    return bridge ? bridge->Turn() : std::nullopt;
}

void AssistiveHookup::FlushSpeech()
{
    if (pendingSpeech.empty()) {
        return;
    }
    if (bridge) {
        bridge->Announce(pendingSpeech, pendingLanguage);
    }
    if (speech) {
        speech->Say(pendingSpeech, pendingLanguage);
    }
    pendingSpeech.clear();
}

void AssistiveHookup::FollowSpeechSettings()
{
    const bool wanted = isSpeakingRun || prefs.GetInt(SPEAK_KEY, 0) != 0;
    if (!wanted) {
        speech.reset();
        return;
    }
    if (!speech && !speechFailed) {
        std::string why;
        speech = Engine::SpeechOutput::Open(APP_NAME, why);
        if (!speech) {
            std::cerr << "numora: self-voicing is off: " << why << "\n";
            speechFailed = true;
            return;
        }
        volume = -1;
    }
    const int wantedVolume = prefs.GetInt(VOLUME_KEY, 100);
    if (speech && wantedVolume != volume) {
        volume = wantedVolume;
        speech->SetVolume(volume);
    }
}

void AssistiveHookup::Announce(const std::string& _sentence, const std::string& _language)
{
    if (!bridge && !speech) {
        return;
    }
    if (!pendingSpeech.empty()) {
        const char last = pendingSpeech.back();
        pendingSpeech += last == '.' || last == '!' || last == '?' ? " " : ". ";
    }
    pendingSpeech += _sentence;
    pendingLanguage = _language;
}

void AssistiveHookup::Activate(const void* _id)
{
    // Only an object of the view shown last is still alive to be pressed.
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (events != nullptr && Contains(view, _id)) {
        events->Click(*const_cast<Engine::SceneObject*>(static_cast<const Engine::SceneObject*>(_id)));
    }
}

} // namespace Numora::App
