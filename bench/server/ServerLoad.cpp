// SPDX-License-Identifier: GPL-3.0-or-later
// numora_server_load: a bounded load client for numora-server. It starts the server
// in-process on a loopback port over the database given, then measures from many
// keep-alive connections at once (bench/server/wrk-bench measures a server process of its
// own with wrk instead, and uses --seed-only here to fill its board):
//   1. score posts per second and their latency (each post by one of many players, so
//      the per-token rate limit is not what is measured),
//   2. board reads (top ten and the reader's own rank) per second and their latency,
//   3. with --slow-clients, the reads again while that many connections trickle a request,
//   4. with --board-size entries seeded on a board, the time of one rank lookup.
// Every phase stops after --seconds; nothing runs unbounded.
#include "server/Database.h"
#include "server/LeaderboardServer.h"
#include "server/RankBuckets.h"
#include "server/ScoreStore.h"

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace Numora::Server;

struct Figures {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    long failures = 0;
};

Figures Summarize(std::vector<double>& _latencies, double _seconds, long _failures)
{
    Figures figures{.failures = _failures};
    if (_latencies.empty()) {
        return figures;
    }
    std::sort(_latencies.begin(), _latencies.end());
    figures.perSecond = static_cast<double>(_latencies.size()) / _seconds;
    figures.p50 = _latencies[_latencies.size() / 2];
    figures.p99 = _latencies[std::min(_latencies.size() - 1, _latencies.size() * 99 / 100)];
    return figures;
}

// Runs _work(connection index, client, sequence number) on _connections threads for
// _seconds; the latency of every call that returned true, in milliseconds.
template <class Work>
Figures Hammer(const std::string& _url, int _connections, double _seconds, Work _work)
{
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<long> failures = 0;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_seconds));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < _connections; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client(_url);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(5, 0);
            std::vector<double> mine;
            for (long n = 0; Clock::now() < end; ++n) {
                const auto before = Clock::now();
                if (_work(c, client, n)) {
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
                } else {
                    ++failures;
                }
            }
            const std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return Summarize(latencies, elapsed, failures);
}

std::vector<std::string> MakePlayers(const std::string& _url, int _count, const std::string& _prefix)
{
    std::vector<std::string> tokens(static_cast<std::size_t>(_count));
    std::vector<std::thread> threads;
    const int workers = 16;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            httplib::Client client(_url);
            client.set_keep_alive(true);
            for (int i = w; i < _count; i += workers) {
                const auto result = client.Post("/v1/players", nlohmann::json{{"name", _prefix + std::to_string(i)}}.dump(),
                                                "application/json");
                if (result && result->status == 201) {
                    tokens[static_cast<std::size_t>(i)] = nlohmann::json::parse(result->body).at("token");
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::erase(tokens, "");
    return tokens;
}

// Fills _board with _size entries straight in the database (a million posts through HTTP
// would take minutes), the rank index with them.
void SeedBoard(const std::string& _db, const std::string& _board, long _size)
{
    auto database = Database::Open(_db);
    auto connection = database->Acquire();
    // A million rows take longer than a request's statement deadline.
    connection->AllowSlowStatements();
    const bool postgres = std::string(database->Dialect().name) == "postgresql";
    const std::string n = std::to_string(_size);
    connection->Execute("BEGIN");
    const std::string numbers = postgres ? "SELECT i FROM generate_series(1, " + n + ") AS g(i)"
                                         : "WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < " +
                                               n + ") SELECT i FROM g";
    connection->Execute("INSERT INTO players(name, name_key, token_hash, created) SELECT 'seed' || i, 'seed' || i,"
                        " 'seed' || i, '2026-01-01T00:00:00.000Z' FROM (" +
                        numbers + ") AS s");
    // Scores spread over the board's whole range, with ties.
    connection->Execute("INSERT INTO best(board, player_id, score, rank_value, time) SELECT '" + _board +
                        "', id, (id * 7919) % 10000000, (id * 7919) % 10000000, '2026-01-01T00:00:00.000Z'"
                        " FROM players WHERE name LIKE 'seed%'");
    for (int level = 0; level < RankBuckets::LEVELS; ++level) {
        const std::string shift = std::to_string(level * RankBuckets::BITS);
        connection->Execute("INSERT INTO rank_buckets(board, level, bucket, n) SELECT board, " + std::to_string(level) +
                            ", rank_value >> " + shift + ", COUNT(*) FROM best WHERE board = '" + _board +
                            "' GROUP BY board, rank_value >> " + shift);
    }
    connection->Execute("COMMIT");
    connection->Execute("ANALYZE");
}

void Print(const char* _what, const Figures& _figures)
{
    std::printf("%-28s %10.0f /s   p50 %7.2f ms   p99 %7.2f ms   failures %ld\n", _what, _figures.perSecond, _figures.p50,
                _figures.p99, _figures.failures);
}

} // namespace

int main(int argc, char** argv)
{
    std::string db = "/tmp/numora-load.db";
    int connections = 32;
    double seconds = 3.0;
    int players = 2000;
    long boardSize = 0;
    std::string sqliteSync = "full";
    int slowClients = 0;
    std::string seedOnly;
    CLI::App cli{"numora_server_load: bounded load on numora-server", "numora_server_load"};
    cli.add_option("--db", db, "SQLite file (replaced) or postgresql:// address of an empty database");
    cli.add_option("--connections", connections, "concurrent keep-alive connections")->check(CLI::Range(1, 256));
    cli.add_option("--seconds", seconds, "length of each phase")->check(CLI::Range(0.5, 60.0));
    cli.add_option("--players", players, "players posting")->check(CLI::Range(10, 100000));
    cli.add_option("--board-size", boardSize, "entries seeded on the Practice board for the rank lookup")
        ->check(CLI::Range(0L, 5'000'000L));
    cli.add_option("--sqlite-synchronous", sqliteSync, "full or normal, as numora-server takes it")
        ->check(CLI::IsMember({"full", "normal"}));
    cli.add_option("--slow-clients", slowClients, "connections trickling a request during a third phase of reads")
        ->check(CLI::Range(0, 15000));
    cli.add_option("--seed-only", seedOnly,
                   "only fill this board with --board-size entries (the schema made first) and stop: for load "
                   "generators of their own, such as bench/server/wrk-bench");
    CLI11_PARSE(cli, argc, argv);

    if (!seedOnly.empty()) {
        try {
            SeedBoard(db, seedOnly, boardSize);
        } catch (const std::exception& error) {
            std::cerr << "numora_server_load: " << error.what() << "\n";
            return 1;
        }
        return 0;
    }

    if (!db.starts_with("postgres")) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::remove((db + suffix).c_str());
        }
    }
    try {
        // A database worker per connection, up to 64; the load comes from one address, so the
        // limits per address are lifted.
        ServerOptions options;
        options.db = db;
        options.threads = std::min(connections, 64);
        options.queue = connections * 4;
        options.registrationsPerMinute = 0;
        options.failedAuthsPerMinute = 0;
        options.front.maxConnectionsPerAddress = 0;
        options.front.maxConnections = 20000;
        options.sqliteSyncEveryCommit = sqliteSync == "full";
        LeaderboardServer server(options);
        const int port = server.Bind("127.0.0.1", 0);
        server.Start();
        const std::string url = "http://127.0.0.1:" + std::to_string(port);
        std::printf("numora_server_load: %s, %d connections, %.1f s per phase\n", server.BackEnd(), connections, seconds);

        const auto tokens = MakePlayers(url, players, "load");
        const std::string quiz = NUMORA_BOARD_QUIZ;
        Print("score posts", Hammer(url, connections, seconds, [&](int _c, httplib::Client& _client, long _n) {
                  const std::size_t player = static_cast<std::size_t>(_n * connections + _c) % tokens.size();
                  const auto result =
                      _client.Post(("/v1/boards/" + quiz + "/scores").c_str(),
                                   {{"Authorization", "Bearer " + tokens[player]}},
                                   nlohmann::json{{"score", (_n * 31 + _c) % 100000},
                                                  {"key", "k" + std::to_string(_c) + "-" + std::to_string(_n)}}
                                       .dump(),
                                   "application/json");
                  return result && result->status == 200;
              }));
        Print("board reads (top 10 + me)", Hammer(url, connections, seconds, [&](int _c, httplib::Client& _client, long _n) {
                  const std::size_t player = static_cast<std::size_t>(_n * connections + _c) % tokens.size();
                  const auto result = _client.Get(("/v1/boards/" + quiz + "?limit=10&around=me").c_str(),
                                                  {{"Authorization", "Bearer " + tokens[player]}});
                  return result && result->status == 200;
              }));

        if (slowClients > 0) {
            // Connections that each hold a request open, sent a byte at a time: with them
            // the others' reads must go on as before.
            std::vector<int> slow;
            for (int i = 0; i < slowClients; ++i) {
                const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in address{};
                address.sin_family = AF_INET;
                address.sin_port = htons(static_cast<std::uint16_t>(port));
                address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                    ::send(fd, "G", 1, MSG_NOSIGNAL);
                    slow.push_back(fd);
                } else if (fd >= 0) {
                    ::close(fd);
                }
            }
            std::atomic<bool> trickling = true;
            std::thread trickle([&] {
                const std::string rest = "ET /v1/health HTTP/1.1\r\nX: ";
                for (std::size_t n = 0; trickling; ++n) {
                    for (const int fd : slow) {
                        ::send(fd, rest.data() + n % rest.size(), 1, MSG_NOSIGNAL);
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
            });
            char label[64];
            std::snprintf(label, sizeof label, "reads, %zu slow clients", slow.size());
            Print(label, Hammer(url, connections, seconds, [&](int _c, httplib::Client& _client, long _n) {
                      const std::size_t player = static_cast<std::size_t>(_n * connections + _c) % tokens.size();
                      const auto result = _client.Get(("/v1/boards/" + quiz + "?limit=10&around=me").c_str(),
                                                      {{"Authorization", "Bearer " + tokens[player]}});
                      return result && result->status == 200;
                  }));
            trickling = false;
            trickle.join();
            for (const int fd : slow) {
                ::close(fd);
            }
        }

        if (boardSize > 0) {
            const std::string practice = NUMORA_BOARD_PRACTICE;
            const auto seedStart = Clock::now();
            SeedBoard(db, practice, boardSize);
            std::printf("seeded %ld entries in %.1f s\n", boardSize,
                        std::chrono::duration<double>(Clock::now() - seedStart).count());
            // One player of ours in the middle of the board, then their rank read again and again.
            httplib::Client client(url);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.Post(("/v1/boards/" + practice + "/scores").c_str(), {{"Authorization", "Bearer " + tokens[0]}},
                        R"({"score":5000000,"key":"middle"})", "application/json");
            const std::string path = "/v1/boards/" + practice + "?limit=1&around=me";
            std::vector<double> lookups;
            nlohmann::json me;
            for (int i = 0; i < 2000; ++i) {
                const auto before = Clock::now();
                const auto result = client.Get(path.c_str(), {{"Authorization", "Bearer " + tokens[0]}});
                lookups.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
                if (i == 0 && result && result->status == 200) {
                    me = nlohmann::json::parse(result->body)["me"];
                }
            }
            const Figures figures = Summarize(lookups, 1.0, 0);
            std::printf("rank lookup on %ld entries    p50 %7.2f ms   p99 %7.2f ms   (rank %s)\n", boardSize + 1,
                        figures.p50, figures.p99, me.is_object() ? me["rank"].dump().c_str() : "?");
        }
        server.Stop();
    } catch (const std::exception& error) {
        std::cerr << "numora_server_load: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
