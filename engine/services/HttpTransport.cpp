// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/HttpTransport.h"

#include <dlfcn.h>

#include <mutex>

// Weak: null unless the program links the HTTP stack in.
extern "C" Engine::HttpTransport* NumoraHttpOpen(const char* _baseUrl, long _timeoutMs) __attribute__((weak));

namespace Engine {

namespace {

using OpenFunction = HttpTransport* (*)(const char*, long);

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

// Loads the module once and keeps it for the rest of the run (its code may still be
// running in a transport's destructor at exit).
OpenFunction LoadModule(std::string& _error)
{
    static OpenFunction loaded = nullptr;
    static std::string failure;
    const std::lock_guard lock(ModuleMutex());
    if (loaded != nullptr || !failure.empty()) {
        _error = failure;
        return loaded;
    }
    std::string reasons = ModulePlaces().empty() ? "no place to look was given" : "";
    for (const std::filesystem::path& candidate : ModulePlaces()) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            reasons += (reasons.empty() ? "" : "; ") + candidate.string() + " is missing";
            continue;
        }
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = dlerror();
            reasons += (reasons.empty() ? "" : "; ") + std::string(why != nullptr ? why : candidate.string());
            continue;
        }
        if (auto open = reinterpret_cast<OpenFunction>(dlsym(module, "NumoraHttpOpen"))) {
            loaded = open;
            return loaded;
        }
        reasons += (reasons.empty() ? "" : "; ") + candidate.string() + " has no NumoraHttpOpen";
        dlclose(module);
    }
    failure = "the HTTP module could not be loaded (" + reasons + ")";
    _error = failure;
    return nullptr;
}

} // namespace

void HttpTransport::SetModulePlaces(std::vector<std::filesystem::path> _places)
{
    const std::lock_guard lock(ModuleMutex());
    ModulePlaces() = std::move(_places);
}

std::unique_ptr<HttpTransport> HttpTransport::Open(const std::string& _baseUrl, std::chrono::milliseconds _timeout,
                                                   std::string& _error)
{
    OpenFunction open = &NumoraHttpOpen != nullptr ? &NumoraHttpOpen : LoadModule(_error);
    if (open == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<HttpTransport>(open(_baseUrl.c_str(), static_cast<long>(_timeout.count())));
}

} // namespace Engine
