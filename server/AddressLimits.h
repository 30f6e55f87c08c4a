// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Numora::Server {

// Token buckets per client address for what costs the server most when abused: new
// players, and requests with a token that names nobody. A bucket holds up to `burst`
// tokens and gains `perMinute` a minute; an empty bucket means 429 with Retry-After. A
// rule of 0 a minute limits nothing. Counted in this process only, like the post limit.
class AddressLimits {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    enum class Kind { REGISTRATION, FAILED_AUTH };
    struct Rule {
        double burst = 0;
        double perMinute = 0;
    };
    // A class behind one router joins at once: 30 at a time, then one every 2 s.
    static constexpr Rule REGISTRATIONS{.burst = 30, .perMinute = 30};
    static constexpr Rule FAILED_AUTHS{.burst = 60, .perMinute = 60};

    explicit AddressLimits(Clock _clock, Rule _registrations = REGISTRATIONS, Rule _failedAuths = FAILED_AUTHS);

    // 0 when _address has a token left (taken when _take); otherwise the seconds until it
    // has one. An empty address (a call from inside the process) is never limited.
    int Check(Kind _kind, const std::string& _address, bool _take);

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point updated;
    };

    const Rule& RuleOf(Kind _kind) const { return rules[static_cast<int>(_kind)]; }

    Clock clock;
    Rule rules[2];
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets[2];
    std::size_t callsSinceSweep = 0;
};

} // namespace Numora::Server
