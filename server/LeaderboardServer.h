// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/AddressLimits.h"
#include "server/ApiHandler.h"
#include "server/BoardTable.h"
#include "server/ErrorThrottle.h"
#include "server/Database.h"
#include "server/HttpFront.h"
#include "server/Metrics.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"
#include "server/ServerOptions.h"
#include "server/TeachFiles.h"
#include "server/WorkerPool.h"
#include "server/class/ClassApi.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace Numora::Server {

// Where the server takes its time: the stamps on scores, and the rate limiters' windows.
struct ServerClocks {
    ServerClock wall = [] { return std::chrono::system_clock::now(); };
    RateLimiter::Clock steady = [] { return std::chrono::steady_clock::now(); };
};

// numora-server in one object: the database, the store over it, the limits, the API, the
// worker pool that runs it and the HTTP front. Tests run it in-process on port 0.
class LeaderboardServer {
public:
    // Opens (and migrates) the database; throws StoreError when it cannot.
    LeaderboardServer(const ServerOptions& _options, ServerClocks _clocks = {}, std::ostream* _accessLog = nullptr);
    LeaderboardServer(const std::string& _db, ServerClocks _clocks = {}, int _threads = 0);
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;
    ~LeaderboardServer();

    // Binds the address; returns the port (the one picked for port 0). Throws
    // std::runtime_error naming the address when it cannot be bound.
    int Bind(const std::string& _host, int _port);
    // Serves on this thread until Stop.
    void Run();
    // Serves on a thread of its own.
    void Start();
    // Safe from any thread; the front stops serving.
    void Stop();

    ApiHandler& Api() { return *api; }
    ClassApi& Classes() { return *classApi; }
    Metrics& Counters() { return metrics; }
    const char* BackEnd() const { return store->BackEnd(); }

private:
    // On a thread of its own: folds the posts' rank moves into the rank index every few
    // milliseconds, and forgets post keys older than the window once an hour.
    void Maintain();

    ServerOptions options;
    ServerClock wall;
    Metrics metrics;
    std::unique_ptr<Database> database;
    std::unique_ptr<ScoreStore> store;
    std::unique_ptr<RateLimiter> limiter;
    std::unique_ptr<AddressLimits> addressLimits;
    std::unique_ptr<ApiHandler> api;
    std::unique_ptr<ClassApi> classApi;
    std::unique_ptr<TeachFiles> teach;
    std::unique_ptr<HttpFront> front;
    std::unique_ptr<WorkerPool> pool;
    std::thread thread;
    std::mutex pruneMutex;
    std::condition_variable pruneWake;
    bool stopping = false;
    ErrorThrottle foldErrors{"cannot fold the rank moves"};
    std::thread maintainer;
};

} // namespace Numora::Server
