// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerFixture.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace Numora::Server::Tests {

namespace {

std::string PostgresAddress()
{
    const char* address = std::getenv("NUMORA_TEST_POSTGRES");
    return address != nullptr ? address : "";
}

void RunAdmin(const std::string& _sql)
{
    PGconn* connection = PQconnectdb(PostgresAddress().c_str());
    ASSERT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
    PGresult* result = PQexec(connection, ("SET client_min_messages = warning; " + _sql).c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(connection);
}

std::string UniqueName()
{
    static std::atomic<int> counter = 0;
    return "t" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
}

} // namespace

std::string BackEndName(const testing::TestParamInfo<BackEnd>& _info)
{
    return _info.param == BackEnd::SQLITE ? "Sqlite" : "Postgres";
}

ScratchDatabase::ScratchDatabase(BackEnd _backEnd) : backEnd(_backEnd)
{
    const std::string name = UniqueName();
    folder = std::filesystem::temp_directory_path() / ("numora-server-" + name);
    std::filesystem::create_directories(folder);
    if (backEnd == BackEnd::SQLITE) {
        location = (folder / "leaderboards.db").string();
        return;
    }
    if (PostgresAddress().empty()) {
        return;
    }
    schema = name;
    RunAdmin("CREATE SCHEMA " + schema);
    const std::string address = PostgresAddress();
    location = address + (address.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

ScratchDatabase::~ScratchDatabase()
{
    if (!schema.empty()) {
        RunAdmin("DROP SCHEMA " + schema + " CASCADE");
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void ServerTest::SetUp()
{
    scratch = std::make_unique<ScratchDatabase>(GetParam());
    if (scratch->Location().empty()) {
        GTEST_SKIP() << "no PostgreSQL cluster (NUMORA_TEST_POSTGRES) here";
    }
    database = Database::Open(scratch->Location());
    store = std::make_unique<ScoreStore>(*database, [this] { return wallNow; });
    limiter = std::make_unique<RateLimiter>([this] { return steadyNow; });
    addressLimits = std::make_unique<AddressLimits>([this] { return steadyNow; });
    api = std::make_unique<ApiHandler>(*store, BoardTable::Standard(), *limiter, *addressLimits);
}

ServerTest::Reply ServerTest::Call(const std::string& _method, const std::string& _target, const std::string& _body,
                                   const std::string& _token)
{
    const ApiResponse response = api->Handle({.method = _method,
                                              .target = _target,
                                              .authorization = _token.empty() ? "" : "Bearer " + _token,
                                              .body = _body});
    Reply reply{.status = response.status, .body = nlohmann::json::parse(response.body, nullptr, false)};
    EXPECT_FALSE(reply.body.is_discarded()) << "not JSON: " << response.body;
    return reply;
}

std::string ServerTest::Join(const std::string& _name)
{
    const Reply reply = Call("POST", "/v1/players", nlohmann::json{{"name", _name}}.dump());
    EXPECT_EQ(reply.status, 201) << reply.body.dump();
    return reply.body.value("token", "");
}

ServerTest::Reply ServerTest::Post(const std::string& _board, std::int64_t _score, const std::string& _token,
                                   const std::string& _key)
{
    return Call("POST", "/v1/boards/" + _board + "/scores",
                nlohmann::json{{"score", _score}, {"key", _key.empty() ? "k" + std::to_string(++keys) : _key}}.dump(),
                _token);
}

void ServerTest::Tick(std::chrono::milliseconds _step)
{
    wallNow += _step;
    steadyNow += _step;
}

} // namespace Numora::Server::Tests
