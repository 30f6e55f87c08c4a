// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/ApiHandler.h"
#include "server/Metrics.h"
#include "server/WorkerPool.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Numora::Server {

// The limits of the HTTP front: how long a client may take, how many connections it may
// hold, how long an answer may take.
struct FrontSettings {
    // From a request's first byte to the end of its head.
    std::chrono::milliseconds headerDeadline{10000};
    // From the end of the head to the end of the body; also bounds writing the answer.
    std::chrono::milliseconds bodyDeadline{10000};
    // A connection waiting for its next request (or its first) is closed after this.
    std::chrono::milliseconds idleDeadline{60000};
    // A request not answered by then gets 503; health and readiness have their own.
    std::chrono::milliseconds requestDeadline{8000};
    std::chrono::milliseconds healthDeadline{2000};
    std::size_t maxConnections = 4096;
    // 0: no cap per address (behind a reverse proxy every client has the proxy's address).
    std::size_t maxConnectionsPerAddress = 64;
    int backlog = 1024;
    int ioThreads = 2;
    // Lets several processes share one port (SO_REUSEPORT); without it a busy port fails.
    bool reusePort = false;
    // Behind a reverse proxy on this machine: the client's address is the last one in
    // X-Forwarded-For when the connection comes from a loopback address.
    bool trustForwardedFor = false;
};

// The HTTP/1.1 server in front of the API, on Boost.Beast: a few I/O threads serve every
// connection without blocking, and the API's database work runs in the worker pool. A
// slow or idle client holds a connection slot and nothing else, until its deadline.
class HttpFront {
public:
    // The answer to a request the front gives without the database (/metrics), or nullopt.
    using QuickHandler = std::function<std::optional<ApiResponse>(const ApiRequest&)>;
    using Handler = std::function<ApiResponse(const ApiRequest&)>;

    HttpFront(FrontSettings _settings, Handler _handler, QuickHandler _quick, WorkerPool& _pool, Metrics& _metrics,
              std::ostream* _accessLog);
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;
    ~HttpFront();

    // Listens on the address; returns the port (the one picked for port 0). Throws
    // std::runtime_error naming the address when it cannot (a busy port among others).
    int Bind(const std::string& _host, int _port);
    // Serves on this thread (and ioThreads - 1 more) until Stop.
    void Run();
    // Safe from any thread: stops accepting and serving; Run returns.
    void Stop();
    bool IsRunning() const;

    // Its Asio and Beast parts, known only to HttpFront.cpp.
    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace Numora::Server
