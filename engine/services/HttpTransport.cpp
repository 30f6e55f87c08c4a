// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/HttpTransport.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <filesystem>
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

std::string& InstalledModulePath()
{
    static std::string path;
    return path;
}

std::filesystem::path ExecutableDir()
{
    std::array<char, 4096> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return {};
    }
    return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length))).parent_path();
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
    const std::filesystem::path dir = ExecutableDir();
    std::vector<std::filesystem::path> candidates{dir / HttpTransport::MODULE_NAME};
    if (!InstalledModulePath().empty()) {
        candidates.push_back((dir / InstalledModulePath()).lexically_normal());
    }
    std::string reasons;
    for (const std::filesystem::path& candidate : candidates) {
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

void HttpTransport::SetInstalledModulePath(std::string _pathFromExecutableDir)
{
    const std::lock_guard lock(ModuleMutex());
    InstalledModulePath() = std::move(_pathFromExecutableDir);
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
