// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/AddressLimits.h"
#include "server/BoardTable.h"
#include "server/ErrorThrottle.h"
#include "server/Metrics.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Numora::Server {

// One HTTP exchange as the API sees it, independent of the HTTP library, so the
// handlers can be tested and fuzzed without sockets.
struct ApiRequest {
    std::string method;
    // The path with its query, as sent: "/v1/boards/X?limit=10&around=me".
    std::string target;
    std::string authorization;
    std::string body;
    // The client's address: the key of the limits per address.
    std::string address;
    // What the class routes read besides: the Cookie, X-CSRF-Token and Content-Type
    // headers, and whether the request came through TLS (a trusted proxy said so).
    std::string cookie;
    std::string csrf;
    std::string contentType;
    bool secure = false;
    // The validator of a copy the client holds (If-None-Match), for the static pages.
    std::string ifNoneMatch;
};

struct ApiResponse {
    int status = 200;
    std::string body; // JSON, unless contentType says otherwise
    // Seconds a refused client should wait before trying again; 0 sends no Retry-After.
    int retryAfter = 0;
    std::string contentType = "application/json";
    // More headers to send (Set-Cookie, Cache-Control, Content-Disposition; the teacher's page's
    // security and cache fields).
    std::vector<std::pair<std::string, std::string>> headers;
};

// The non-empty segments of a request path ("/v1//boards/q" gives v1, boards, q): how both
// the leaderboard routes and the class routes read theirs.
std::vector<std::string_view> PathSegments(std::string_view _path);

// The versioned API:
//   POST /v1/players {"name"}                          → 201 {"id","name","token"}; 409 when taken
//   POST /v1/boards/{board}/scores {"score","key"}     → 200 {"best","rank","count"} (Bearer token)
//   GET  /v1/boards/{board}?limit=10&around=me         → 200 {"board","count","top":[…],"me"}
//   GET  /v1/health                                    → 200 {"status":"ok",…} after a heartbeat write; 503
//   GET  /v1/ready                                     → 200 {"status":"ready"} when the database answers; 503
// Errors are {"error": text}: 400 bad input, 401 bad or missing token, 404 unknown board
// or path, 405 wrong method, 413 body over MAX_BODY, 429 over a rate (with Retry-After),
// 503 storage (with Retry-After).
class ApiHandler {
public:
    static constexpr std::size_t MAX_BODY = 4096;
    static constexpr int MAX_LIMIT = 100;
    static constexpr std::size_t MAX_NAME = 24;
    static constexpr std::size_t MAX_KEY = 64;

    ApiHandler(ScoreStore& _store, const BoardTable& _boards, RateLimiter& _limiter, AddressLimits& _addressLimits,
               Metrics* _metrics = nullptr);
    ApiResponse Handle(const ApiRequest& _request);

    // PlayerName::Clean and PlayerName::Key.
    static std::optional<std::string> CleanName(std::string_view _name);
    static std::string NameKey(std::string_view _name);
    // Splits "a=1&b=%20x" into decoded pairs; nullopt for a malformed escape.
    static std::optional<std::map<std::string, std::string>> ParseQuery(std::string_view _query);

private:
    ApiResponse Route(const ApiRequest& _request);
    ApiResponse CreatePlayer(const ApiRequest& _request);
    ApiResponse PostScore(const Board& _board, const ApiRequest& _request);
    ApiResponse ReadBoard(const Board& _board, const ApiRequest& _request, std::string_view _query);
    ApiResponse Health();
    ApiResponse Ready();
    // The player the request's Bearer token names, or nullopt; _retryAfter > 0 when the
    // address is over its failed-authentication limit (nothing was looked up).
    std::optional<ScoreStore::Player> Authenticate(const ApiRequest& _request, int& _retryAfter);
    ApiResponse Refuse(const std::string& _limit, int _retryAfter, std::string_view _message);

    ScoreStore& store;
    const BoardTable& boards;
    RateLimiter& limiter;
    AddressLimits& addressLimits;
    Metrics* metrics;
    ErrorThrottle errorLog{"storage error"};
};

} // namespace Numora::Server
