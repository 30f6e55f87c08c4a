// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/ApiHandler.h"
#include "server/BoardTable.h"
#include "server/Database.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Numora::Server {

// Where the server takes its time: the stamps on scores, and the rate limiter's window.
struct ServerClocks {
    ServerClock wall = [] { return std::chrono::system_clock::now(); };
    RateLimiter::Clock steady = [] { return std::chrono::steady_clock::now(); };
};

// numora-server in one object: the database, the store over it, the rate limiter, the
// API and the HTTP front on a pool of threads. Tests run it in-process on port 0.
class LeaderboardServer {
public:
    // Opens (and migrates) the database; throws StoreError when it cannot.
    LeaderboardServer(const std::string& _db, ServerClocks _clocks = {}, int _threads = 0);
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;
    ~LeaderboardServer();

    // Binds the address; returns the port (the one picked for port 0). Throws
    // std::runtime_error when the address cannot be bound.
    int Bind(const std::string& _host, int _port);
    // Serves on this thread until Stop.
    void Run();
    // Serves on a thread of its own.
    void Start();
    // Safe from any thread; returns once no request is being served.
    void Stop();

    ApiHandler& Api() { return *api; }
    const char* BackEnd() const { return store->BackEnd(); }

private:
    std::unique_ptr<Database> database;
    std::unique_ptr<ScoreStore> store;
    std::unique_ptr<RateLimiter> limiter;
    std::unique_ptr<ApiHandler> api;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
};

} // namespace Numora::Server
