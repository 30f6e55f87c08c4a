// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/AddressLimits.h"

#include <algorithm>
#include <cmath>

namespace Numora::Server {

namespace {

constexpr std::size_t SWEEP_EVERY = 4096;

} // namespace

AddressLimits::AddressLimits(Clock _clock, Rule _registrations, Rule _failedAuths)
    : clock(std::move(_clock)), rules{_registrations, _failedAuths}
{
}

int AddressLimits::Check(Kind _kind, const std::string& _address, bool _take)
{
    const Rule& rule = RuleOf(_kind);
    if (_address.empty() || rule.perMinute <= 0) {
        return 0;
    }
    const double perSecond = rule.perMinute / 60;
    const auto now = clock();
    const std::lock_guard lock(mutex);
    auto& table = buckets[static_cast<int>(_kind)];
    if (++callsSinceSweep >= SWEEP_EVERY) {
        // A bucket that has filled up again holds nothing worth keeping: memory stays
        // bounded by the addresses active lately.
        callsSinceSweep = 0;
        for (const Kind kind : {Kind::REGISTRATION, Kind::FAILED_AUTH}) {
            const Rule& kindRule = RuleOf(kind);
            if (kindRule.perMinute <= 0) {
                continue;
            }
            std::erase_if(buckets[static_cast<int>(kind)], [&](const auto& _entry) {
                const double seconds = std::chrono::duration<double>(now - _entry.second.updated).count();
                return _entry.second.tokens + seconds * kindRule.perMinute / 60 >= kindRule.burst;
            });
        }
    }
    const auto [found, isNew] = table.try_emplace(_address, Bucket{.tokens = rule.burst, .updated = now});
    Bucket& bucket = found->second;
    if (!isNew) {
        const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
        bucket.tokens = std::min(rule.burst, bucket.tokens + seconds * perSecond);
        bucket.updated = now;
    }
    if (bucket.tokens >= 1) {
        if (_take) {
            bucket.tokens -= 1;
        }
        return 0;
    }
    return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / perSecond)));
}

} // namespace Numora::Server
