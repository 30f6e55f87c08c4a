// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/AssistiveOutput.h"

#include <dlfcn.h>

#include <mutex>

namespace Engine {

namespace {

std::mutex& ModuleMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::filesystem::path>& ModulePlaces()
{
    static std::vector<std::filesystem::path> places;
    return places;
}

// Loads the module once and keeps it for the rest of the run; null with the reason.
void* LoadModule(std::string& _why)
{
    static void* loaded = nullptr;
    static std::string failure;
    const std::lock_guard lock(ModuleMutex());
    if (loaded != nullptr || !failure.empty()) {
        _why = failure;
        return loaded;
    }
    std::string reasons = ModulePlaces().empty() ? "no place to look was given" : "";
    for (const std::filesystem::path& candidate : ModulePlaces()) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            reasons += (reasons.empty() ? "" : "; ") + candidate.string() + " is missing";
            continue;
        }
        if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            loaded = module;
            return loaded;
        }
        const char* why = dlerror();
        reasons += (reasons.empty() ? "" : "; ") + std::string(why != nullptr ? why : candidate.string());
    }
    failure = "the accessibility module could not be loaded (" + reasons + ")";
    _why = failure;
    return nullptr;
}

template <class Function>
Function Entry(const char* _name, std::string& _why)
{
    void* module = LoadModule(_why);
    if (module == nullptr) {
        return nullptr;
    }
    auto entry = reinterpret_cast<Function>(dlsym(module, _name));
    if (entry == nullptr) {
        _why = std::string("the accessibility module has no ") + _name;
    }
    return entry;
}

} // namespace

void AssistiveModule::SetPlaces(std::vector<std::filesystem::path> _places)
{
    const std::lock_guard lock(ModuleMutex());
    ModulePlaces() = std::move(_places);
}

std::unique_ptr<AccessibilityBridge> AccessibilityBridge::Open(const std::string& _appName, Activate _activate,
                                                               Wake _wake, std::string& _why)
{
    using OpenFunction = AccessibilityBridge* (*)(const char*, Activate*, Wake*, std::string*);
    const auto open = Entry<OpenFunction>("NumoraAtkOpen", _why);
    return std::unique_ptr<AccessibilityBridge>(open != nullptr ? open(_appName.c_str(), &_activate, &_wake, &_why)
                                                                : nullptr);
}

std::unique_ptr<SpeechOutput> SpeechOutput::Open(const std::string& _appName, std::string& _why)
{
    using OpenFunction = SpeechOutput* (*)(const char*, std::string*);
    const auto open = Entry<OpenFunction>("NumoraSpeechOpen", _why);
    return std::unique_ptr<SpeechOutput>(open != nullptr ? open(_appName.c_str(), &_why) : nullptr);
}

} // namespace Engine
