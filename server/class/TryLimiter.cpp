// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/TryLimiter.h"

#include <algorithm>
#include <iterator>

namespace Numora::Server {

// Counts wrong tries per key and turns them into growing pauses. Callers ask Wait before a check,
// then report Fail or Succeed; the counts are shared under one mutex. With 5 free tries the 5th
// failure costs 30 seconds, the 6th 60, and from the 12th on the cap of 3600 holds.
std::chrono::seconds TryLimiter::PauseAfter(int _failures, int _freeTries)
{
    if (_failures < _freeTries) {
        return std::chrono::seconds(0);
    }
    // The limit of 12 keeps the shift within an int however many failures there are.
    const int doublings = std::min(_failures - _freeTries, 12);
    return std::min(MAX_PAUSE, FIRST_PAUSE * (1 << doublings));
}

TryLimiter::TryLimiter(Clock _clock, int _freeTries) : clock(std::move(_clock)), freeTries(_freeTries) {}

bool TryLimiter::Decay(Count& _count, std::chrono::steady_clock::time_point _now) const
{
    // lastFailure moves by whole steps, so part of a step is not lost: 3 failures after 25 minutes
    // leave 1, with 5 minutes already served.
    while (_count.failures > 0 && _now - _count.lastFailure >= FORGIVE_EVERY && _now >= _count.pausedUntil) {
        --_count.failures;
        _count.lastFailure += FORGIVE_EVERY;
    }
    return _count.failures > 0 || _now < _count.pausedUntil;
}

int TryLimiter::Wait(const std::string& _key)
{
    const auto now = clock();
    const std::lock_guard lock(mutex);
    const auto found = counts.find(_key);
    if (found == counts.end()) {
        return 0;
    }
    if (now >= found->second.pausedUntil) {
        return 0;
    }
    const auto left = std::chrono::ceil<std::chrono::seconds>(found->second.pausedUntil - now);
    return static_cast<int>(std::max<long long>(1, left.count()));
}

void TryLimiter::Fail(const std::string& _key)
{
    const auto now = clock();
    const std::lock_guard lock(mutex);
    // Now and then the counts nobody needs any more go, so a scan of many addresses
    // cannot grow the table for ever.
    if (++callsSinceSweep >= 4096) {
        callsSinceSweep = 0;
        for (auto entry = counts.begin(); entry != counts.end();) {
            entry = Decay(entry->second, now) ? std::next(entry) : counts.erase(entry);
        }
    }
    // Taken after the sweep, which may erase this very entry.
    Count& count = counts[_key];
    Decay(count, now);
    ++count.failures;
    count.lastFailure = now;
    count.pausedUntil = now + PauseAfter(count.failures, freeTries);
}

void TryLimiter::Succeed(const std::string& _key)
{
    const std::lock_guard lock(mutex);
    counts.erase(_key);
}

} // namespace Numora::Server
