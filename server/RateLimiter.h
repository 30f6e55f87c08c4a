// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Numora::Server {

// At most LIMIT accepted calls per key in any sliding second. It counts inside one
// process: several processes behind a load balancer each allow LIMIT (see docs/server.md).
class RateLimiter {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::size_t LIMIT = 10;
    static constexpr std::chrono::milliseconds WINDOW{1000};

    explicit RateLimiter(Clock _clock);
    // True and counted when _key is under its limit; false (and not counted) otherwise.
    bool Allow(const std::string& _key);

private:
    void Forget(std::chrono::steady_clock::time_point _now);

    Clock clock;
    std::mutex mutex;
    std::unordered_map<std::string, std::deque<std::chrono::steady_clock::time_point>> recent;
    std::size_t callsSinceSweep = 0;
};

} // namespace Numora::Server
