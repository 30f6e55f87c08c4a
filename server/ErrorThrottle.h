// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <mutex>
#include <string>

namespace Numora::Server {

// Writes an error to standard error at most once every INTERVAL, with the number of the
// same kind left out since: an outage is a few lines in the log, not one per request.
class ErrorThrottle {
public:
    static constexpr std::chrono::seconds INTERVAL{10};

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ErrorThrottle(std::string _kind, Clock _clock = [] { return std::chrono::steady_clock::now(); },
                           std::ostream* _out = nullptr)
        : kind(std::move(_kind)), clock(std::move(_clock)), out(_out)
    {
    }
    void Report(const std::string& _message);

private:
    std::string kind;
    Clock clock;
    // Standard error when null.
    std::ostream* out;
    std::mutex mutex;
    std::chrono::steady_clock::time_point lastWritten{};
    bool written = false;
    std::size_t suppressed = 0;
};

} // namespace Numora::Server
