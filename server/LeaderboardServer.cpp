// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/LeaderboardServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Numora::Server {

LeaderboardServer::LeaderboardServer(const std::string& _db, ServerClocks _clocks, int _threads)
    : database(Database::Open(_db)),
      store(std::make_unique<ScoreStore>(*database, std::move(_clocks.wall))),
      limiter(std::make_unique<RateLimiter>(std::move(_clocks.steady))),
      api(std::make_unique<ApiHandler>(*store, BoardTable::Standard(), *limiter)),
      http(std::make_unique<httplib::Server>())
{
    if (_threads > 0) {
        http->new_task_queue = [_threads] { return new httplib::ThreadPool(static_cast<std::size_t>(_threads)); };
    }
    http->set_payload_max_length(ApiHandler::MAX_BODY);
    // Answers are small: without this, Nagle's algorithm and delayed acknowledgements hold
    // each one back for 40 ms.
    http->set_tcp_nodelay(true);
    const auto serve = [this](const httplib::Request& _request, httplib::Response& _response) {
        const ApiResponse answer = api->Handle({.method = _request.method,
                                                .target = _request.target,
                                                .authorization = _request.get_header_value("Authorization"),
                                                .body = _request.body});
        _response.status = answer.status;
        _response.set_content(answer.body, "application/json");
    };
    http->Get(".*", serve);
    http->Post(".*", serve);
    http->Put(".*", serve);
    http->Delete(".*", serve);
    http->Patch(".*", serve);
    // Answers the HTTP library makes itself (413 for a long body, 400 for a broken
    // request) get a JSON error like the API's own.
    http->set_error_handler([](const httplib::Request&, httplib::Response& _response) {
        if (_response.body.empty()) {
            const std::string message = _response.status == 413 ? "the body is over 4 KiB" : "a malformed request";
            _response.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
        }
    });
}

LeaderboardServer::~LeaderboardServer() { Stop(); }

int LeaderboardServer::Bind(const std::string& _host, int _port)
{
    const int port = _port == 0 ? http->bind_to_any_port(_host) : (http->bind_to_port(_host, _port) ? _port : -1);
    if (port < 0) {
        throw std::runtime_error("cannot listen on " + _host + ":" + std::to_string(_port));
    }
    return port;
}

void LeaderboardServer::Run() { http->listen_after_bind(); }

void LeaderboardServer::Start()
{
    thread = std::thread([this] { Run(); });
    // The socket already listens, so clients may connect now; waiting for the accept loop
    // only makes an early Stop reach it (stop() does nothing to a loop not yet running).
    while (!http->is_running()) {
        std::this_thread::yield();
    }
}

void LeaderboardServer::Stop()
{
    http->stop();
    if (thread.joinable()) {
        thread.join();
    }
}

} // namespace Numora::Server
