// SPDX-License-Identifier: GPL-3.0-or-later
// The server over real sockets: slow, idle and greedy clients, a full worker pool, a
// stuck database, the port, the access log and the metrics.
#include "RawClient.h"
#include "ServerFixture.h"

#include "server/LeaderboardServer.h"
#include "server/RankBuckets.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/types.h>

#include <csignal>
#include <fstream>
#include <map>
#include <regex>
#include <thread>
#include <sstream>
#include <vector>

namespace Numora::Server::Tests {

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class HttpFrontTest : public testing::Test {
protected:
    void Serve(ServerOptions _options, std::ostream* _log = nullptr)
    {
        if (_options.db.empty()) {
            _options.db = scratch.Location();
        }
        server = std::make_unique<LeaderboardServer>(_options, ServerClocks{}, _log);
        port = server->Bind("127.0.0.1", 0);
        server->Start();
    }
    std::string Join(const std::string& _name)
    {
        const auto reply = RawClient(port).Exchange("POST", "/v1/players", json{{"name", _name}}.dump());
        EXPECT_TRUE(reply && reply->status == 201) << (reply ? reply->body : "no answer");
        return reply ? json::parse(reply->body).value("token", "") : "";
    }
    std::string Metrics()
    {
        const auto reply = RawClient(port).Exchange("GET", "/metrics");
        return reply ? reply->body : "";
    }
    // Spins (bounded) until /metrics shows _line: the server's own account of its state.
    bool AwaitMetric(const std::string& _line)
    {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Metrics().find(_line + "\n") != std::string::npos) {
                return true;
            }
            std::this_thread::yield();
        }
        return false;
    }

    ScratchDatabase scratch{BackEnd::SQLITE};
    std::unique_ptr<LeaderboardServer> server;
    int port = 0;
};

// Holds SQLite's write lock from outside the server, as a stuck writer would.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::string& _file)
    {
        sqlite3_open(_file.c_str(), &db);
        // The server's own writer may hold the lock for a moment.
        sqlite3_busy_timeout(db, 5000);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHolder()
    {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

private:
    sqlite3* db = nullptr;
};

// Stops (SIGSTOP) the PostgreSQL processes serving one application name, and the
// postmaster, so new connections hang too; resumes them when it ends.
class FrozenPostgres {
public:
    FrozenPostgres(const std::string& _admin, const std::string& _applicationName)
    {
        PGconn* connection = PQconnectdb(_admin.c_str());
        PGresult* result = PQexec(
            connection, ("SELECT pid FROM pg_stat_activity WHERE application_name = '" + _applicationName + "'").c_str());
        for (int i = 0; i < PQntuples(result); ++i) {
            pids.push_back(std::stoi(PQgetvalue(result, i, 0)));
        }
        PQclear(result);
        result = PQexec(connection, "SHOW data_directory");
        const std::string dataDirectory = PQntuples(result) == 1 ? PQgetvalue(result, 0, 0) : "";
        PQclear(result);
        PQfinish(connection);
        std::ifstream pidFile(dataDirectory + "/postmaster.pid");
        int postmaster = 0;
        if (pidFile >> postmaster) {
            pids.push_back(postmaster);
        }
        for (const int pid : pids) {
            if (::kill(pid, SIGSTOP) == 0) {
                stopped.push_back(pid);
            }
        }
    }
    ~FrozenPostgres()
    {
        for (const int pid : stopped) {
            ::kill(pid, SIGCONT);
        }
    }
    FrozenPostgres(const FrozenPostgres&) = delete;
    FrozenPostgres& operator=(const FrozenPostgres&) = delete;
    // The backends and the postmaster, all stopped.
    bool Complete() const { return pids.size() >= 2 && stopped.size() == pids.size(); }

private:
    std::vector<int> pids;
    std::vector<int> stopped;
};

} // namespace

TEST(HttpFrontPostgresTest, AFrozenDatabaseIsA503ByTheDeadlineAndTheServerRecovers)
{
    ScratchDatabase scratch(BackEnd::POSTGRESQL);
    if (scratch.Location().empty()) {
        GTEST_SKIP() << "no PostgreSQL cluster (NUMORA_TEST_POSTGRES) here";
    }
    const std::string name = "numora_frozen_" + std::to_string(::getpid());
    ServerOptions options;
    options.db = scratch.Location() + "&application_name=" + name;
    options.threads = 2;
    options.front.requestDeadline = 500ms;
    options.front.healthDeadline = 300ms;
    options.dbTimeout = 1000ms;
    LeaderboardServer server(options);
    const int port = server.Bind("127.0.0.1", 0);
    server.Start();
    RawClient client(port);
    const auto joined = client.Exchange("POST", "/v1/players", R"({"name":"Ann"})");
    ASSERT_TRUE(joined && joined->status == 201);
    {
        const FrozenPostgres frozen(std::getenv("NUMORA_TEST_POSTGRES"), name);
        if (!frozen.Complete()) {
            GTEST_SKIP() << "the PostgreSQL processes cannot be stopped from here";
        }
        for (const std::string& target : {"/v1/boards/" + QUIZ, std::string("/v1/health"), std::string("/v1/ready")}) {
            SCOPED_TRACE(target);
            const auto reply = client.Exchange("GET", target);
            ASSERT_TRUE(reply) << "no answer while the database is frozen";
            EXPECT_EQ(reply->status, 503);
            EXPECT_EQ(reply->headers.at("retry-after"), "1");
        }
    }
    // Back on its own once the database answers again: the stuck connections are dropped.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    int status = 0;
    while (status != 200 && std::chrono::steady_clock::now() < deadline) {
        const auto reply = client.Exchange("GET", "/v1/boards/" + QUIZ);
        ASSERT_TRUE(reply);
        status = reply->status;
    }
    EXPECT_EQ(status, 200);
}

TEST(HttpFrontPostgresTest, ThreeProcessesOnOneDatabaseKeepTheRankIndexExact)
{
    ScratchDatabase scratch(BackEnd::POSTGRESQL);
    if (scratch.Location().empty()) {
        GTEST_SKIP() << "no PostgreSQL cluster (NUMORA_TEST_POSTGRES) here";
    }
    std::vector<std::unique_ptr<LeaderboardServer>> servers;
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        servers.push_back(std::make_unique<LeaderboardServer>(scratch.Location()));
        ports.push_back(servers.back()->Bind("127.0.0.1", 0));
        servers.back()->Start();
    }
    // Each player posts through every server in turn, improving and not.
    std::vector<std::thread> players;
    for (int p = 0; p < 6; ++p) {
        players.emplace_back([&, p] {
            RawClient joining(ports[static_cast<std::size_t>(p) % 3]);
            const auto joined = joining.Exchange("POST", "/v1/players", json{{"name", "M" + std::to_string(p)}}.dump());
            ASSERT_TRUE(joined && joined->status == 201);
            const std::string token = json::parse(joined->body)["token"];
            for (int n = 0; n < 12; ++n) {
                RawClient client(ports[static_cast<std::size_t>(n) % 3]);
                const auto reply = client.Exchange(
                    "POST", "/v1/boards/" + QUIZ + "/scores",
                    json{{"score", (n * 37 + p * 11) % 100}, {"key", "k" + std::to_string(n)}}.dump(), token);
                ASSERT_TRUE(reply && reply->status == 200);
            }
        });
    }
    for (std::thread& player : players) {
        player.join();
    }
    auto database = Database::Open(scratch.Location());
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (database->Acquire()->Execute("SELECT COUNT(*) FROM rank_moves")[0][0] != "0" &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    auto connection = database->Acquire();
    const auto bests = connection->Execute("SELECT rank_value FROM best WHERE board = '" + QUIZ + "'");
    ASSERT_EQ(bests.size(), 6u);
    for (int level = 0; level < RankBuckets::LEVELS; ++level) {
        std::map<std::int64_t, std::int64_t> expected;
        for (const SqlRow& row : bests) {
            ++expected[RankBuckets::Bucket(std::stoull(*row[0]), level)];
        }
        std::map<std::int64_t, std::int64_t> stored;
        for (const SqlRow& row : connection->Execute("SELECT bucket, n FROM rank_buckets WHERE board = '" + QUIZ +
                                                     "' AND level = " + std::to_string(level) + " AND n <> 0")) {
            stored[std::stoll(*row[0])] = std::stoll(*row[1]);
        }
        EXPECT_EQ(stored, expected) << "level " << level;
    }
}

TEST_F(HttpFrontTest, TricklingClientsDoNotStarveTheOthers)
{
    ServerOptions options;
    options.threads = 2;
    options.front.maxConnectionsPerAddress = 0;
    Serve(options);
    // 64 clients each holding a request open a byte at a time: a thread-per-connection
    // server with fewer threads than that answers nobody else until they time out.
    std::vector<RawClient> slow;
    for (int i = 0; i < 64; ++i) {
        slow.emplace_back(port);
        ASSERT_TRUE(slow.back().Send("G"));
    }
    const std::string trickle = "ET /v1/health HTTP/1.1\r\nHost: x\r\n";
    RawClient other(port);
    for (std::size_t i = 0; i < 20; ++i) {
        for (RawClient& client : slow) {
            client.Send(trickle.substr(i % trickle.size(), 1));
        }
        const auto reply = other.Exchange("GET", "/v1/boards/" + QUIZ, "", "");
        ASSERT_TRUE(reply) << "request " << i << " starved";
        EXPECT_EQ(reply->status, 200);
    }
}

TEST_F(HttpFrontTest, DeadlinesCloseSlowAndIdleConnections)
{
    ServerOptions options;
    options.front.headerDeadline = 300ms;
    options.front.bodyDeadline = 300ms;
    options.front.idleDeadline = 300ms;
    Serve(options);
    RawClient idle(port);
    RawClient slowHead(port);
    slowHead.Send("GET /v1/health HTTP/1.1\r\nHo");
    RawClient slowBody(port);
    slowBody.Send("POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 20\r\n\r\n{\"na");
    EXPECT_TRUE(idle.ClosedWithin(5s));
    EXPECT_TRUE(slowHead.ClosedWithin(5s));
    EXPECT_TRUE(slowBody.ClosedWithin(5s));
    EXPECT_TRUE(AwaitMetric("numora_refused_total{reason=\"timeout\"} 3"));

    // A connection in use is kept: many requests, one connection (no cap on keep-alive).
    RawClient busy(port);
    for (int i = 0; i < 50; ++i) {
        const auto reply = busy.Exchange("GET", "/v1/boards/" + QUIZ);
        ASSERT_TRUE(reply) << "request " << i;
        EXPECT_EQ(reply->status, 200);
    }
}

TEST_F(HttpFrontTest, ConnectionsAreCappedPerAddressAndInAll)
{
    ServerOptions options;
    options.front.maxConnectionsPerAddress = 3;
    Serve(options);
    std::vector<RawClient> held;
    for (int i = 0; i < 3; ++i) {
        held.emplace_back(port);
        ASSERT_TRUE(held.back().Exchange("GET", "/v1/boards/" + QUIZ));
    }
    RawClient fourth(port);
    EXPECT_TRUE(fourth.ClosedWithin(5s)) << "the fourth connection from one address is closed at once";
    held.pop_back();
    // Its slot is free once the server has seen the close.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    std::optional<RawClient::Response> reply;
    while (!reply && std::chrono::steady_clock::now() < deadline) {
        reply = RawClient(port).Exchange("GET", "/v1/boards/" + QUIZ);
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);

    server.reset();
    options.front.maxConnectionsPerAddress = 0;
    options.front.maxConnections = 2;
    Serve(options);
    RawClient first(port);
    RawClient second(port);
    ASSERT_TRUE(first.Exchange("GET", "/v1/boards/" + QUIZ));
    ASSERT_TRUE(second.Exchange("GET", "/v1/boards/" + QUIZ));
    EXPECT_TRUE(RawClient(port).ClosedWithin(5s));
}

TEST_F(HttpFrontTest, AFullQueueIs503AndAStuckDatabaseAnswersByTheDeadline)
{
    ServerOptions options;
    options.threads = 1;
    options.queue = 1;
    options.front.requestDeadline = 400ms;
    options.front.healthDeadline = 300ms;
    options.dbTimeout = 3000ms;
    Serve(options);
    std::optional<WriteLockHolder> lock(scratch.Location());

    // The one worker waits on the lock, one request waits for the worker, the next is
    // refused at once.
    RawClient first(port);
    first.Send("POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 14\r\n\r\n{\"name\":\"Ann\"}");
    ASSERT_TRUE(AwaitMetric("numora_db_pool_busy 1"));
    RawClient second(port);
    second.Send("GET /v1/boards/" + QUIZ + " HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(AwaitMetric("numora_db_queue_length 1"));
    const auto refused = RawClient(port).Exchange("GET", "/v1/boards/" + QUIZ);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(refused->headers.at("retry-after"), "1");
    EXPECT_EQ(json::parse(refused->body)["error"], "the server is busy");

    // Those waiting get their 503 by the request deadline, not when the database returns.
    for (RawClient* client : {&first, &second}) {
        const auto late = client->Read(2s);
        ASSERT_TRUE(late) << "no answer by the deadline";
        EXPECT_EQ(late->status, 503);
        EXPECT_EQ(late->headers.at("retry-after"), "1");
    }
    const auto health = RawClient(port).Exchange("GET", "/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);

    lock.reset();
    ASSERT_TRUE(AwaitMetric("numora_db_pool_busy 0"));
    const auto healthy = RawClient(port).Exchange("GET", "/v1/health");
    ASSERT_TRUE(healthy);
    EXPECT_EQ(healthy->status, 200);
    // The third request and the health check found the queue full.
    EXPECT_NE(Metrics().find("numora_refused_total{reason=\"queue_full\"} 2\n"), std::string::npos);
}

TEST_F(HttpFrontTest, HealthFailsWhenWritesFailThoughReadsWork)
{
    ServerOptions options;
    options.dbTimeout = 200ms;
    Serve(options);
    const WriteLockHolder lock(scratch.Location());
    RawClient client(port);
    const auto read = client.Exchange("GET", "/v1/boards/" + QUIZ);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 200);
    const auto ready = client.Exchange("GET", "/v1/ready");
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->status, 200);
    const auto health = client.Exchange("GET", "/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);
}

TEST_F(HttpFrontTest, BrokenRequestsGetJsonErrors)
{
    Serve({});
    const struct Case {
        const char* what;
        std::string bytes;
        int status;
    } cases[] = {
        {"not HTTP", "HELLO\r\n\r\n", 400},
        {"a body over 4 KiB", "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n", 413},
        {"a head over 16 KiB", "GET /v1/health?" + std::string(17000, 'a') + " HTTP/1.1\r\n\r\n", 431},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(port);
        client.Send(c.bytes);
        const auto reply = client.Read();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_TRUE(json::parse(reply->body).contains("error"));
    }
}

TEST_F(HttpFrontTest, ABusyPortIsAnErrorUnlessBothShareIt)
{
    Serve({});
    LeaderboardServer second(scratch.Location());
    try {
        second.Bind("127.0.0.1", port);
        FAIL() << "a second server bound a busy port";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("127.0.0.1:" + std::to_string(port)), std::string::npos)
            << error.what();
    }

    server.reset();
    ServerOptions shared;
    shared.front.reusePort = true;
    Serve(shared);
    shared.db = scratch.Location();
    LeaderboardServer sharing(shared);
    EXPECT_EQ(sharing.Bind("127.0.0.1", port), port);
}

TEST_F(HttpFrontTest, PostsFromManyConnectionsAreFoldedIntoTheRankIndex)
{
    Serve({});
    std::vector<std::string> tokens;
    for (int i = 0; i < 8; ++i) {
        tokens.push_back(Join("P" + std::to_string(i)));
    }
    std::vector<std::thread> posters;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        posters.emplace_back([&, i] {
            RawClient client(port);
            for (int n = 1; n <= 8; ++n) {
                const auto reply = client.Exchange(
                    "POST", "/v1/boards/" + QUIZ + "/scores",
                    json{{"score", n * 10 + static_cast<int>(i)}, {"key", "k" + std::to_string(n)}}.dump(), tokens[i]);
                // Read-your-writes: the answer's rank counts the post itself.
                EXPECT_TRUE(reply && reply->status == 200 && json::parse(reply->body)["best"] == n * 10 + static_cast<int>(i));
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    // The server's own writer folds the moves within milliseconds.
    auto database = Database::Open(scratch.Location());
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (database->Acquire()->Execute("SELECT COUNT(*) FROM rank_moves")[0][0] != "0" &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(database->Acquire()->Execute("SELECT COUNT(*) FROM rank_moves")[0][0], "0");
    const auto top = RawClient(port).Exchange("GET", "/v1/boards/" + QUIZ + "?limit=8");
    ASSERT_TRUE(top);
    const json board = json::parse(top->body);
    EXPECT_EQ(board["count"], 8);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(board["top"][i]["score"], 87 - static_cast<int>(i));
        EXPECT_EQ(board["top"][i]["rank"], i + 1);
    }
    const auto sums = database->Acquire()->Execute(
        "SELECT level, SUM(n) FROM rank_buckets WHERE board = '" + QUIZ + "' GROUP BY level");
    ASSERT_EQ(sums.size(), static_cast<std::size_t>(RankBuckets::LEVELS));
    for (const SqlRow& level : sums) {
        EXPECT_EQ(level[1], "8") << "level " << *level[0];
    }
}

TEST_F(HttpFrontTest, EachRequestIsOneAccessLogLineAndCounted)
{
    std::ostringstream log;
    Serve({}, &log);
    const std::string ann = Join("Ann");
    RawClient client(port);
    client.Exchange("GET", "/v1/boards/" + QUIZ + "?limit=5");
    client.Exchange("POST", "/v1/boards/" + QUIZ + "/scores", R"({"score":5,"key":"a"})", "0123456789abcdef0123456789abcdef");
    const std::string metrics = Metrics();
    server.reset();

    const std::string text = log.str();
    const std::regex line(R"(127\.0\.0\.1 - - \[\d\d/\w{3}/\d{4}:\d\d:\d\d:\d\d \+0000\] "(\S+) (\S+) HTTP/1\.1" (\d{3}) (\d+) \d+\.\d{3})");
    std::vector<std::string> seen;
    std::istringstream lines(text);
    for (std::string entry; std::getline(lines, entry);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(entry, match, line)) << entry;
        seen.push_back(match[1].str() + " " + match[3].str());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"POST 201", "GET 200", "POST 401", "GET 200"}));
    EXPECT_EQ(text.find(ann), std::string::npos) << "no token in the log";

    for (const char* expected : {"numora_http_requests_total{route=\"players\",status=\"201\"} 1",
                                 "numora_http_requests_total{route=\"board\",status=\"200\"} 1",
                                 "numora_http_requests_total{route=\"scores\",status=\"401\"} 1",
                                 "numora_http_request_duration_seconds_count{route=\"board\"} 1",
                                 "numora_db_pool_threads 8"}) {
        EXPECT_NE(metrics.find(std::string(expected) + "\n"), std::string::npos) << expected << "\n" << metrics;
    }
}

} // namespace Numora::Server::Tests
