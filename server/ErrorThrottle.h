// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

namespace Numora::Server {

// Writes an error to standard error at most once every INTERVAL, with the number of the
// same kind left out since: an outage is a few lines in the log, not one per request.
class ErrorThrottle {
public:
    static constexpr std::chrono::seconds INTERVAL{10};

    explicit ErrorThrottle(std::string _kind) : kind(std::move(_kind)) {}
    void Report(const std::string& _message);

private:
    std::string kind;
    std::mutex mutex;
    std::chrono::steady_clock::time_point lastWritten{};
    bool written = false;
    std::size_t suppressed = 0;
};

} // namespace Numora::Server
