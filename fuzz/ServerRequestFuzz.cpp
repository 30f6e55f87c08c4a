// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes numora-server's request handling below the HTTP library: the routing, the query
// and JSON parsing, the name and key checks and the store behind them, on a scratch SQLite
// database. An input is four lines: method, target, authorization, then the body (the rest).
// An authorization of "@" stands for a real player's token, so the fuzzer reaches the
// handlers behind the token check too.
#include "server/ApiHandler.h"
#include "server/BoardTable.h"
#include "server/Database.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace Numora::Server;

struct Harness {
    Harness()
        : folder(std::filesystem::temp_directory_path() / ("numora-server-fuzz-" + std::to_string(::getpid()))),
          database((std::filesystem::create_directories(folder), Database::Open((folder / "fuzz.db").string()))),
          store(*database, [] { return std::chrono::system_clock::time_point{}; }),
          // A clock that never moves would make every token hit the rate limit at once.
          limiter([this] { return std::chrono::steady_clock::time_point{} + std::chrono::seconds(++ticks); }),
          addressLimits([] { return std::chrono::steady_clock::time_point{}; }),
          api(store, BoardTable::Standard(), limiter, addressLimits)
    {
        const ApiResponse joined = api.Handle({.method = "POST", .target = "/v1/players", .body = R"({"name":"Fuzz"})"});
        token = nlohmann::json::parse(joined.body).at("token").get<std::string>();
    }
    ~Harness()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    std::filesystem::path folder;
    std::unique_ptr<Database> database;
    ScoreStore store;
    long ticks = 0;
    RateLimiter limiter;
    AddressLimits addressLimits;
    ApiHandler api;
    std::string token;
};

std::string_view Line(std::string_view& _rest)
{
    const std::size_t end = _rest.find('\n');
    const std::string_view line = _rest.substr(0, end);
    _rest = end == std::string_view::npos ? std::string_view{} : _rest.substr(end + 1);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static Harness harness;
    std::string_view rest(reinterpret_cast<const char*>(_data), _size);
    ApiRequest request;
    request.method = Line(rest);
    request.target = Line(rest);
    const std::string_view authorization = Line(rest);
    request.authorization = authorization == "@" ? "Bearer " + harness.token : std::string(authorization);
    request.body = rest;

    const ApiResponse response = harness.api.Handle(request);
    // Every answer is JSON with a status the API documents.
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        std::abort();
    }
    switch (response.status) {
    case 200: case 201: case 400: case 401: case 404: case 405: case 409: case 413: case 429: break;
    default: std::abort();
    }
    if (response.status >= 400 && !body.contains("error")) {
        std::abort();
    }
    ApiHandler::ParseQuery(request.target);
    ApiHandler::CleanName(request.body);
    return 0;
}
