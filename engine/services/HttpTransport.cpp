// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/HttpTransport.h"

#include "engine/core/PrivateModule.h"

// Weak: null unless the program links the HTTP stack in.
extern "C" Engine::HttpTransport* NumoraHttpOpen(const char* _baseUrl, long _timeoutMs) __attribute__((weak));

namespace Engine {

namespace {

using OpenFunction = HttpTransport* (*)(const char*, long);

PrivateModule& Module()
{
    static PrivateModule module("the HTTP module", "NumoraHttpOpen");
    return module;
}

} // namespace

void HttpTransport::SetModulePlaces(std::vector<std::filesystem::path> _places) { Module().SetPlaces(std::move(_places)); }

std::unique_ptr<HttpTransport> HttpTransport::Open(const std::string& _baseUrl, std::chrono::milliseconds _timeout,
                                                   std::string& _error)
{
    OpenFunction open = &NumoraHttpOpen != nullptr ? &NumoraHttpOpen
                                                   : reinterpret_cast<OpenFunction>(Module().Symbol("NumoraHttpOpen", _error));
    if (open == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<HttpTransport>(open(_baseUrl.c_str(), static_cast<long>(_timeout.count())));
}

} // namespace Engine
