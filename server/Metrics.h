// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/WorkerPool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace Numora::Server {

// The server's counters, read by /metrics in the Prometheus text format: requests by
// route and status, their latency, the database pool's use, refused connections and
// rate-limit refusals. Safe from any thread.
class Metrics {
public:
    // The upper bounds of the latency histogram's buckets, in seconds.
    static constexpr std::array<double, 12> BUCKETS{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                    0.1,   0.25,   0.5,   1.0,  2.5,   5.0};

    void CountRequest(const std::string& _route, int _status, double _seconds);
    // _reason: "registrations", "failed_auth", "posts".
    void CountRateLimited(const std::string& _reason);
    // _reason: "total", "per_address", "queue_full", "deadline".
    void CountRefused(const std::string& _reason);
    void ConnectionOpened() { ++openConnections; }
    void ConnectionClosed() { --openConnections; }

    std::string Text(const WorkerPool::Use& _pool) const;

private:
    struct Histogram {
        std::array<std::uint64_t, BUCKETS.size()> counts{};
        std::uint64_t total = 0;
        double sum = 0;
    };

    mutable std::mutex mutex;
    std::map<std::pair<std::string, int>, std::uint64_t> requests;
    std::map<std::string, Histogram> latency;
    std::map<std::string, std::uint64_t> rateLimited;
    std::map<std::string, std::uint64_t> refused;
    std::atomic<std::int64_t> openConnections = 0;
};

// The name a request is counted under: a fixed set, so a client cannot grow the series.
std::string RouteOf(const std::string& _method, const std::string& _target);

} // namespace Numora::Server
