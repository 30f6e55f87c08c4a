// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/RateLimiter.h"

namespace Numora::Server {

namespace {
constexpr std::size_t SWEEP_EVERY = 4096;
}

RateLimiter::RateLimiter(Clock _clock) : clock(std::move(_clock)) {}

bool RateLimiter::Allow(const std::string& _key)
{
    const auto now = clock();
    const std::lock_guard lock(mutex);
    if (++callsSinceSweep >= SWEEP_EVERY) {
        Forget(now);
    }
    auto& times = recent[_key];
    while (!times.empty() && now - times.front() >= WINDOW) {
        times.pop_front();
    }
    if (times.size() >= LIMIT) {
        return false;
    }
    times.push_back(now);
    return true;
}

void RateLimiter::Forget(std::chrono::steady_clock::time_point _now)
{
    // Keys quiet for a whole window hold nothing worth keeping: memory stays bounded by
    // the keys active in the last second.
    callsSinceSweep = 0;
    std::erase_if(recent, [&](const auto& _entry) { return _entry.second.empty() || _now - _entry.second.back() >= WINDOW; });
}

} // namespace Numora::Server
