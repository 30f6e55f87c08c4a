// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/LeaderboardServerClient.h"

#include <httplib.h>

namespace Engine {

LeaderboardServerClient::LeaderboardServerClient(std::string _baseUrl, std::chrono::milliseconds _timeout)
    : baseUrl(std::move(_baseUrl)), timeout(_timeout)
{
    while (!baseUrl.empty() && baseUrl.back() == '/') {
        baseUrl.pop_back();
    }
    worker = std::thread([this] { Work(); });
}

LeaderboardServerClient::~LeaderboardServerClient()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
        queued.clear();
    }
    changed.notify_all();
    worker.join();
}

void LeaderboardServerClient::Send(std::string _method, std::string _path, nlohmann::json _body, std::string _token,
                                   ReplyHandler _onReply)
{
    {
        const std::lock_guard lock(mutex);
        ++outstanding;
        queued.push_back({std::move(_method), std::move(_path), _body.is_null() ? "" : _body.dump(), std::move(_token),
                          std::move(_onReply)});
    }
    changed.notify_all();
}

int LeaderboardServerClient::Deliver()
{
    std::deque<std::pair<Reply, ReplyHandler>> ready;
    {
        const std::lock_guard lock(mutex);
        ready.swap(answered);
        outstanding -= static_cast<int>(ready.size());
    }
    for (auto& [reply, onReply] : ready) {
        if (onReply) {
            onReply(reply);
        }
    }
    return static_cast<int>(ready.size());
}

int LeaderboardServerClient::Outstanding() const
{
    const std::lock_guard lock(mutex);
    return outstanding;
}

void LeaderboardServerClient::AwaitAnswers()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return queued.empty() && onTheWire == 0; });
}

void LeaderboardServerClient::Work()
{
    httplib::Client http(baseUrl);
    http.set_tcp_nodelay(true);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout - seconds);
    http.set_connection_timeout(seconds.count(), micros.count());
    http.set_read_timeout(seconds.count(), micros.count());
    http.set_write_timeout(seconds.count(), micros.count());
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return stopping || !queued.empty(); });
            if (stopping) {
                return;
            }
            job = std::move(queued.front());
            queued.pop_front();
            ++onTheWire;
        }
        httplib::Headers headers;
        if (!job.token.empty()) {
            headers.emplace("Authorization", "Bearer " + job.token);
        }
        const httplib::Result result = job.method == "POST"
                                           ? http.Post(job.path.c_str(), headers, job.body, "application/json")
                                           : http.Get(job.path.c_str(), headers);
        Reply reply;
        if (result) {
            reply.status = result->status;
            reply.body = nlohmann::json::parse(result->body, nullptr, false);
        }
        {
            const std::lock_guard lock(mutex);
            --onTheWire;
            answered.emplace_back(std::move(reply), std::move(job.onReply));
        }
        changed.notify_all();
    }
}

} // namespace Engine
