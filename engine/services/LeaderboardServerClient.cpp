// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/LeaderboardServerClient.h"

#include "engine/services/HttpTransport.h"

#include <iostream>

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
    std::string error;
    const std::unique_ptr<HttpTransport> http = HttpTransport::Open(baseUrl, timeout, error);
    if (!http) {
        // Every request still gets its answer (no answer), so the game shows the server as
        // unreachable; the reason is said once.
        std::cerr << "numora: shared leaderboards are unavailable: " << error << "\n";
    }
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
        HttpTransport::Headers headers;
        if (!job.token.empty()) {
            headers.emplace_back("Authorization", "Bearer " + job.token);
        }
        Reply reply;
        if (http) {
            const HttpTransport::Response response =
                http->Exchange(job.method, job.path, headers, job.body, "application/json");
            reply.status = response.status;
            reply.retryAfterSeconds = response.retryAfterSeconds;
            if (response.status != 0) {
                reply.body = nlohmann::json::parse(response.body, nullptr, false);
            }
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
