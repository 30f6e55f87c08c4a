// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

// Talks to a numora-server over HTTP on a thread of its own, so the main thread never
// waits on the network. Requests go out one at a time in the order sent; each gets an
// answer within the timeout (a status of 0 when the server could not be reached or was
// too slow). Answers wait in a queue until Deliver runs their callbacks, on the caller's
// thread. The token is sent only in the Authorization header and never logged.
class LeaderboardServerClient {
public:
    struct Reply {
        // The HTTP status; 0 when there was no answer.
        int status = 0;
        nlohmann::json body;
        // The Retry-After header's seconds; 0 when none.
        int retryAfterSeconds = 0;
    };
    using ReplyHandler = std::function<void(const Reply& _reply)>;

    static constexpr std::chrono::seconds TIMEOUT{5};

    // _baseUrl is "http://host:port" (or https:// through a TLS proxy); a trailing slash is dropped.
    explicit LeaderboardServerClient(std::string _baseUrl, std::chrono::milliseconds _timeout = TIMEOUT);
    LeaderboardServerClient(const LeaderboardServerClient&) = delete;
    LeaderboardServerClient& operator=(const LeaderboardServerClient&) = delete;
    // Waits for the request on the wire (at most the timeout); answers not yet delivered are dropped.
    ~LeaderboardServerClient();

    const std::string& BaseUrl() const { return baseUrl; }
    void Send(std::string _method, std::string _path, nlohmann::json _body, std::string _token, ReplyHandler _onReply);
    // Runs the callbacks of the answers that arrived, oldest first; returns how many.
    int Deliver();
    // Requests sent and not yet delivered.
    int Outstanding() const;
    // Blocks until every request sent so far has its answer (each bounded by the timeout).
    // The headless driver uses it so that a run does not depend on the network's speed.
    void AwaitAnswers();

private:
    struct Job {
        std::string method, path, body, token;
        ReplyHandler onReply;
    };
    void Work();

    std::string baseUrl;
    std::chrono::milliseconds timeout;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> queued;
    std::deque<std::pair<Reply, ReplyHandler>> answered;
    int outstanding = 0;
    int onTheWire = 0;
    bool stopping = false;
    std::thread worker;
};

} // namespace Engine
