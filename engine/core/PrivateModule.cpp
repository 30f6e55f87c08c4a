// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/PrivateModule.h"

#include <dlfcn.h>

namespace Engine {

void PrivateModule::SetPlaces(std::vector<std::filesystem::path> _places)
{
    const std::lock_guard lock(mutex);
    places = std::move(_places);
}

void* PrivateModule::Load(std::string& _why)
{
    if (handle != nullptr || !failure.empty()) {
        _why = failure;
        return handle;
    }
    std::string reasons = places.empty() ? "no place to look was given" : "";
    const auto note = [&reasons](const std::string& _reason) { reasons += (reasons.empty() ? "" : "; ") + _reason; };
    for (const std::filesystem::path& candidate : places) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            note(candidate.string() + " is missing");
            continue;
        }
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = dlerror();
            note(why != nullptr ? why : candidate.string());
            continue;
        }
        if (dlsym(module, entry.c_str()) != nullptr) {
            handle = module;
            return handle;
        }
        note(candidate.string() + " has no " + entry);
        dlclose(module);
    }
    failure = what + " could not be loaded (" + reasons + ")";
    _why = failure;
    return nullptr;
}

void* PrivateModule::Symbol(const char* _symbol, std::string& _why)
{
    const std::lock_guard lock(mutex);
    void* module = Load(_why);
    if (module == nullptr) {
        return nullptr;
    }
    void* address = dlsym(module, _symbol);
    if (address == nullptr) {
        _why = what + " has no " + _symbol;
    }
    return address;
}

} // namespace Engine
