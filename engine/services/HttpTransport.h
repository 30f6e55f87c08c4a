// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// One HTTP connection to a server, for the leaderboard client. The HTTP stack (and the TLS
// library under it) lives in a module of its own that is loaded only when a server is
// used, so a game that never talks to one never maps it: that is a tenth of the window's
// memory. A program that links the stack in (tests, benchmarks, the server) uses it
// directly.
class HttpTransport {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    struct Response {
        // The HTTP status; 0 when there was no answer.
        int status = 0;
        std::string body;
        // The Retry-After header's seconds (a 429 or 503); 0 when there is none.
        int retryAfterSeconds = 0;
    };

    virtual ~HttpTransport() = default;

    // One request on the connection (GET, POST or DELETE), bounded by the timeout it was opened with.
    virtual Response Exchange(const std::string& _method, const std::string& _path, const Headers& _headers,
                              const std::string& _body, const std::string& _contentType) = 0;

    // A transport to _baseUrl ("http://host:port", or https://). When the HTTP module cannot
    // be loaded, returns null and says why in _error.
    static std::unique_ptr<HttpTransport> Open(const std::string& _baseUrl, std::chrono::milliseconds _timeout,
                                               std::string& _error);

    // The module's file name, and the places it is looked for, in order (the front end
    // knows where the program runs from: beside it in a build folder, its private library
    // folder once installed).
    static constexpr const char* MODULE_NAME = "numora-http.so";
    static void SetModulePlaces(std::vector<std::filesystem::path> _places);
};

} // namespace Engine

// The module's one entry point (also linked straight into programs that carry the stack).
extern "C" Engine::HttpTransport* NumoraHttpOpen(const char* _baseUrl, long _timeoutMs);
