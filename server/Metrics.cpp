// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/Metrics.h"

#include <sstream>

namespace Numora::Server {

void Metrics::CountRequest(const std::string& _route, int _status, double _seconds)
{
    const std::lock_guard lock(mutex);
    ++requests[{_route, _status}];
    Histogram& histogram = latency[_route];
    for (std::size_t i = 0; i < BUCKETS.size(); ++i) {
        if (_seconds <= BUCKETS[i]) {
            ++histogram.counts[i];
        }
    }
    ++histogram.total;
    histogram.sum += _seconds;
}

void Metrics::CountRateLimited(const std::string& _reason)
{
    const std::lock_guard lock(mutex);
    ++rateLimited[_reason];
}

void Metrics::CountRefused(const std::string& _reason)
{
    const std::lock_guard lock(mutex);
    ++refused[_reason];
}

std::string Metrics::Text(const WorkerPool::Use& _pool) const
{
    std::ostringstream out;
    const std::lock_guard lock(mutex);
    out << "# HELP numora_http_requests_total Requests answered, by route and status.\n"
           "# TYPE numora_http_requests_total counter\n";
    for (const auto& [key, count] : requests) {
        out << "numora_http_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} " << count
            << "\n";
    }
    out << "# HELP numora_http_request_duration_seconds Time from a request's last byte to its answer.\n"
           "# TYPE numora_http_request_duration_seconds histogram\n";
    for (const auto& [route, histogram] : latency) {
        for (std::size_t i = 0; i < BUCKETS.size(); ++i) {
            out << "numora_http_request_duration_seconds_bucket{route=\"" << route << "\",le=\"" << BUCKETS[i]
                << "\"} " << histogram.counts[i] << "\n";
        }
        out << "numora_http_request_duration_seconds_bucket{route=\"" << route << "\",le=\"+Inf\"} "
            << histogram.total << "\n"
            << "numora_http_request_duration_seconds_sum{route=\"" << route << "\"} " << histogram.sum << "\n"
            << "numora_http_request_duration_seconds_count{route=\"" << route << "\"} " << histogram.total << "\n";
    }
    out << "# HELP numora_rate_limited_total Requests refused with 429, by limit.\n"
           "# TYPE numora_rate_limited_total counter\n";
    for (const auto& [reason, count] : rateLimited) {
        out << "numora_rate_limited_total{limit=\"" << reason << "\"} " << count << "\n";
    }
    out << "# HELP numora_refused_total Connections closed or requests refused by a cap, by reason.\n"
           "# TYPE numora_refused_total counter\n";
    for (const auto& [reason, count] : refused) {
        out << "numora_refused_total{reason=\"" << reason << "\"} " << count << "\n";
    }
    out << "# HELP numora_connections_open Client connections open now.\n"
           "# TYPE numora_connections_open gauge\n"
        << "numora_connections_open " << openConnections.load() << "\n"
        << "# HELP numora_db_pool_threads Database worker threads (one connection each).\n"
           "# TYPE numora_db_pool_threads gauge\n"
        << "numora_db_pool_threads " << _pool.threads << "\n"
        << "# HELP numora_db_pool_busy Database workers running a request now.\n"
           "# TYPE numora_db_pool_busy gauge\n"
        << "numora_db_pool_busy " << _pool.busy << "\n"
        << "# HELP numora_db_queue_length Requests waiting for a database worker.\n"
           "# TYPE numora_db_queue_length gauge\n"
        << "numora_db_queue_length " << _pool.queued << "\n"
        << "# HELP numora_db_queue_capacity Requests that may wait before new ones get 503.\n"
           "# TYPE numora_db_queue_capacity gauge\n"
        << "numora_db_queue_capacity " << _pool.capacity << "\n";
    return out.str();
}

std::string RouteOf(const std::string& _method, const std::string& _target)
{
    const std::string path = _target.substr(0, _target.find('?'));
    if (path == "/metrics") {
        return "metrics";
    }
    if (path == "/v1/health" || path == "/v1/ready") {
        return path.substr(4);
    }
    if (path == "/v1/players") {
        return "players";
    }
    for (const char* part : {"teach", "join", "pupil"}) {
        const std::string prefix = std::string("/v1/") + part;
        if (path == prefix || path.starts_with(prefix + "/")) {
            return part;
        }
    }
    if (path.starts_with("/v1/boards/")) {
        return path.ends_with("/scores") ? "scores" : (_method == "GET" ? "board" : "other");
    }
    return "other";
}

} // namespace Numora::Server
