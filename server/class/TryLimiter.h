// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Numora::Server {

// Wrong passwords, PINs and join codes: a few free wrong tries, then a pause that starts
// at FIRST_PAUSE and doubles with each further wrong try up to MAX_PAUSE. While paused
// nothing is checked. This keeps counts in memory per key (a teacher name, an address);
// a pupil's own count lives in the database and uses PauseAfter.
class TryLimiter {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Per name and per pupil; an address (a whole school behind one router) has more.
    static constexpr int FREE_TRIES = 5;
    static constexpr int FREE_TRIES_PER_ADDRESS = 20;
    static constexpr std::chrono::seconds FIRST_PAUSE{30};
    static constexpr std::chrono::seconds MAX_PAUSE{3600};
    // An address's count falls by one this often, so a school's shared address that
    // mistypes now and then never stays locked.
    static constexpr std::chrono::minutes FORGIVE_EVERY{10};

    // The pause owed after _failures wrong tries in a row (zero for the free ones).
    static std::chrono::seconds PauseAfter(int _failures, int _freeTries = FREE_TRIES);

    TryLimiter(Clock _clock, int _freeTries);
    // Seconds _key must still wait (0: it may try now).
    int Wait(const std::string& _key);
    void Fail(const std::string& _key);
    void Succeed(const std::string& _key);

private:
    struct Count {
        int failures = 0;
        std::chrono::steady_clock::time_point lastFailure;
        std::chrono::steady_clock::time_point pausedUntil;
    };
    // Folds in the forgiven tries; false when nothing is left to keep.
    bool Decay(Count& _count, std::chrono::steady_clock::time_point _now) const;

    Clock clock;
    int freeTries;
    std::mutex mutex;
    std::unordered_map<std::string, Count> counts;
    std::size_t callsSinceSweep = 0;
};

} // namespace Numora::Server
