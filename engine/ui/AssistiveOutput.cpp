// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/AssistiveOutput.h"

#include "engine/core/PrivateModule.h"

namespace Engine {

namespace {

// Opens the screen reader bridge and the speech output through functions looked up by name in a
// module loaded at run time. SetPlaces and both Open calls share one module object, created on
// first use.
PrivateModule& Module()
{
    static PrivateModule module("the accessibility module", "NumoraAtkOpen");
    return module;
}

template <class Function>
Function Entry(const char* _name, std::string& _why)
{
    // The cast checks nothing: each OpenFunction alias must match the extern "C" declaration of
    // its entry point in the header.
    return reinterpret_cast<Function>(Module().Symbol(_name, _why));
}

} // namespace

void AssistiveModule::SetPlaces(std::vector<std::filesystem::path> _places) { Module().SetPlaces(std::move(_places)); }

std::unique_ptr<AccessibilityBridge> AccessibilityBridge::Open(const std::string& _appName, Activate _activate,
                                                               Wake _wake, std::string& _why)
{
    using OpenFunction = AccessibilityBridge* (*)(const char*, Activate*, Wake*, std::string*);
    const auto open = Entry<OpenFunction>("NumoraAtkOpen", _why);
    // Both callbacks are passed as pointers to this function's own parameters, which die on
    // return, so the module has to take them over during the call.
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
