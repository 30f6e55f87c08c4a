// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/LeaderboardServer.h"

#include "server/class/ClassRoutes.h"

#include <iostream>

namespace Numora::Server {

namespace {

ServerOptions WithDatabase(const std::string& _db, int _threads)
{
    ServerOptions options;
    options.db = _db;
    if (_threads > 0) {
        options.threads = _threads;
    }
    return options;
}

std::filesystem::path TeachFolder(const ServerOptions& _options)
{
    if (!_options.teachDir.empty()) {
        return _options.teachDir;
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : TeachFiles::Find(executable).value_or(std::filesystem::path());
}

} // namespace

LeaderboardServer::LeaderboardServer(const std::string& _db, ServerClocks _clocks, int _threads)
    : LeaderboardServer(WithDatabase(_db, _threads), std::move(_clocks))
{
}

LeaderboardServer::LeaderboardServer(const ServerOptions& _options, ServerClocks _clocks, std::ostream* _accessLog)
    : options(_options), wall(_clocks.wall),
      database(Database::Open(options.db.empty() ? DefaultDatabase().string() : options.db, options.dbTimeout,
                              options.sqliteSyncEveryCommit)),
      store(std::make_unique<ScoreStore>(*database, std::move(_clocks.wall))),
      limiter(std::make_unique<RateLimiter>(_clocks.steady)),
      addressLimits(std::make_unique<AddressLimits>(
          _clocks.steady,
          AddressLimits::Rule{.burst = static_cast<double>(options.registrationsPerMinute),
                              .perMinute = static_cast<double>(options.registrationsPerMinute)},
          AddressLimits::Rule{.burst = static_cast<double>(options.failedAuthsPerMinute),
                              .perMinute = static_cast<double>(options.failedAuthsPerMinute)})),
      api(std::make_unique<ApiHandler>(*store, BoardTable::Standard(), *limiter, *addressLimits, &metrics)),
      classApi(std::make_unique<ClassApi>(*database, options.classes, wall, _clocks.steady, *limiter, *addressLimits)),
      teach(std::make_unique<TeachFiles>(TeachFolder(options)))
{
    pool = std::make_unique<WorkerPool>(static_cast<std::size_t>(options.threads),
                                        static_cast<std::size_t>(options.queue));
    const auto quick = [this](const ApiRequest& _request) -> std::optional<ApiResponse> {
        if (_request.target == "/metrics" || _request.target.starts_with("/metrics?")) {
            if (_request.method != "GET") {
                return ApiResponse{.status = 405, .body = R"({"error":"use GET"})"};
            }
            return ApiResponse{.body = metrics.Text(pool->Usage()),
                               .contentType = "text/plain; version=0.0.4; charset=utf-8"};
        }
        // The teacher's page (/teach and /teach/…) is files held in memory, before the API:
        // no database, no worker.
        return teach->Serve(_request);
    };
    front = std::make_unique<HttpFront>(
        options.front,
        [this](const ApiRequest& _request) {
            return ClassRoutes::Serves(_request.target) ? classApi->Handle(_request) : api->Handle(_request);
        },
        quick, *pool, metrics,
        _accessLog);
    maintainer = std::thread([this] { Maintain(); });
}

LeaderboardServer::~LeaderboardServer()
{
    Stop();
    {
        const std::lock_guard lock(pruneMutex);
        stopping = true;
    }
    pruneWake.notify_all();
    maintainer.join();
    // The pool first: its queued requests hold the front's connections.
    pool.reset();
    front.reset();
}

int LeaderboardServer::Bind(const std::string& _host, int _port) { return front->Bind(_host, _port); }

void LeaderboardServer::Run() { front->Run(); }

void LeaderboardServer::Start()
{
    thread = std::thread([this] { Run(); });
    while (!front->IsRunning()) {
        std::this_thread::yield();
    }
}

void LeaderboardServer::Stop()
{
    front->Stop();
    if (thread.joinable()) {
        thread.join();
    }
}

void LeaderboardServer::Maintain()
{
    constexpr auto FOLD_EVERY = std::chrono::milliseconds(5);
    constexpr auto PRUNE_EVERY = std::chrono::hours(1);
    auto nextPrune = std::chrono::steady_clock::now();
    std::unique_lock lock(pruneMutex);
    while (!stopping) {
        lock.unlock();
        if (store->TakeMovesPosted()) {
            try {
                // A full batch means more are waiting: fold again at once.
                while (store->FoldRankMoves() == ScoreStore::MAX_FOLD) {
                }
            } catch (const StoreError& error) {
                store->NoteMovesPosted();
                foldErrors.Report(error.what());
            }
        }
        if (std::chrono::steady_clock::now() >= nextPrune) {
            nextPrune += PRUNE_EVERY;
            try {
                store->ForgetPostsBefore(wall() - options.postKeyWindow);
            } catch (const StoreError& error) {
                std::cerr << "numora-server: cannot prune old post keys: " << error.what() << "\n";
            }
            try {
                classApi->ApplyRetention();
            } catch (const StoreError& error) {
                std::cerr << "numora-server: cannot delete the pupils past retention: " << error.what() << "\n";
            }
        }
        lock.lock();
        pruneWake.wait_for(lock, FOLD_EVERY, [this] { return stopping; });
    }
}

} // namespace Numora::Server
