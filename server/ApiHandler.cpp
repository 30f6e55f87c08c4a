// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ApiHandler.h"

#include "server/PlayerName.h"
#include "server/PlayerToken.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <vector>

namespace Numora::Server {

namespace {

using nlohmann::json;

ApiResponse Answer(int _status, const json& _body) { return {.status = _status, .body = _body.dump()}; }
ApiResponse Error(int _status, std::string_view _message) { return Answer(_status, {{"error", _message}}); }

bool IsBoardId(std::string_view _id)
{
    if (_id.empty() || _id.size() > 64) {
        return false;
    }
    for (const char c : _id) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
            return false;
        }
    }
    return true;
}

bool IsKey(std::string_view _key)
{
    if (_key.empty() || _key.size() > ApiHandler::MAX_KEY) {
        return false;
    }
    for (const char c : _key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.')) {
            return false;
        }
    }
    return true;
}

int HexDigit(char _c)
{
    if (_c >= '0' && _c <= '9') {
        return _c - '0';
    }
    if (_c >= 'a' && _c <= 'f') {
        return _c - 'a' + 10;
    }
    if (_c >= 'A' && _c <= 'F') {
        return _c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view _text)
{
    std::string decoded;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        if (_text[i] == '+') {
            decoded += ' ';
        } else if (_text[i] == '%') {
            if (i + 2 >= _text.size()) {
                return std::nullopt;
            }
            const int high = HexDigit(_text[i + 1]);
            const int low = HexDigit(_text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += _text[i];
        }
    }
    return decoded;
}

json EntryJson(const ScoreStore::Entry& _entry)
{
    return {{"rank", _entry.rank}, {"name", _entry.name}, {"score", _entry.score}, {"time", _entry.time}};
}

} // namespace

std::vector<std::string_view> PathSegments(std::string_view _path)
{
    std::vector<std::string_view> segments;
    while (!_path.empty()) {
        if (_path.front() == '/') {
            _path.remove_prefix(1);
            continue;
        }
        const std::size_t end = _path.find('/');
        segments.push_back(_path.substr(0, end));
        _path = end == std::string_view::npos ? std::string_view{} : _path.substr(end);
    }
    return segments;
}

ApiHandler::ApiHandler(ScoreStore& _store, const BoardTable& _boards, RateLimiter& _limiter,
                       AddressLimits& _addressLimits, Metrics* _metrics)
    : store(_store), boards(_boards), limiter(_limiter), addressLimits(_addressLimits), metrics(_metrics)
{
}

ApiResponse ApiHandler::Refuse(const std::string& _limit, int _retryAfter, std::string_view _message)
{
    if (metrics != nullptr) {
        metrics->CountRateLimited(_limit);
    }
    ApiResponse answer = Error(429, _message);
    answer.retryAfter = _retryAfter;
    return answer;
}

std::optional<std::string> ApiHandler::CleanName(std::string_view _name) { return PlayerName::Clean(_name); }

std::string ApiHandler::NameKey(std::string_view _name) { return PlayerName::Key(_name); }

std::optional<std::map<std::string, std::string>> ApiHandler::ParseQuery(std::string_view _query)
{
    std::map<std::string, std::string> pairs;
    while (!_query.empty()) {
        const std::size_t end = _query.find('&');
        const std::string_view pair = _query.substr(0, end);
        _query = end == std::string_view::npos ? std::string_view{} : _query.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        auto name = PercentDecode(pair.substr(0, equals));
        auto value = PercentDecode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        pairs[*name] = *value;
    }
    return pairs;
}

ApiResponse ApiHandler::Handle(const ApiRequest& _request)
{
    if (_request.body.size() > MAX_BODY) {
        return Error(413, "the body is over 4 KiB");
    }
    try {
        return Route(_request);
    } catch (const StoreError& error) {
        // The details may name the database: they go to the server's log, not to the client.
        errorLog.Report(error.what());
        ApiResponse answer = Error(503, "the leaderboard storage is unavailable");
        answer.retryAfter = 1;
        return answer;
    }
}

ApiResponse ApiHandler::Route(const ApiRequest& _request)
{
    const std::string_view target = _request.target;
    const std::size_t question = target.find('?');
    const std::string_view path = target.substr(0, question);
    const std::string_view query = question == std::string_view::npos ? std::string_view{} : target.substr(question + 1);
    const auto segments = PathSegments(path);
    const bool isGet = _request.method == "GET";
    const bool isPost = _request.method == "POST";

    if (segments.empty() || segments[0] != "v1") {
        return Error(404, "no such path");
    }
    if (segments.size() == 2 && segments[1] == "health") {
        return isGet ? Health() : Error(405, "use GET");
    }
    if (segments.size() == 2 && segments[1] == "ready") {
        return isGet ? Ready() : Error(405, "use GET");
    }
    if (segments.size() == 2 && segments[1] == "players") {
        return isPost ? CreatePlayer(_request) : Error(405, "use POST");
    }
    if ((segments.size() == 3 || segments.size() == 4) && segments[1] == "boards") {
        const Board* board = IsBoardId(segments[2]) ? boards.Find(segments[2]) : nullptr;
        if (segments.size() == 4 && segments[3] != "scores") {
            return Error(404, "no such path");
        }
        if (board == nullptr) {
            return Error(404, "no such board");
        }
        if (segments.size() == 4) {
            return isPost ? PostScore(*board, _request) : Error(405, "use POST");
        }
        return isGet ? ReadBoard(*board, _request, query) : Error(405, "use GET");
    }
    return Error(404, "no such path");
}

ApiResponse ApiHandler::CreatePlayer(const ApiRequest& _request)
{
    const json body = json::parse(_request.body, nullptr, false);
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
        return Error(400, "expected {\"name\": text}");
    }
    const auto name = CleanName(body["name"].get<std::string>());
    if (!name) {
        return Error(400, "a name has 1 to 24 printable characters");
    }
    if (const int wait = addressLimits.Check(AddressLimits::Kind::REGISTRATION, _request.address, true); wait > 0) {
        return Refuse("registrations", wait, "too many new players from this address");
    }
    const std::string token = PlayerToken::Generate();
    const auto id = store.CreatePlayer(*name, NameKey(*name), PlayerName::Skeleton(*name), PlayerToken::Digest(token));
    if (!id) {
        return Error(409, "the name is taken");
    }
    return Answer(201, {{"id", *id}, {"name", *name}, {"token", token}});
}

std::optional<ScoreStore::Player> ApiHandler::Authenticate(const ApiRequest& _request, int& _retryAfter)
{
    constexpr std::string_view PREFIX = "Bearer ";
    const std::string_view header = _request.authorization;
    _retryAfter = 0;
    // An address that keeps guessing is refused before its guesses cost a lookup.
    if (const int wait = addressLimits.Check(AddressLimits::Kind::FAILED_AUTH, _request.address, false); wait > 0) {
        _retryAfter = wait;
        return std::nullopt;
    }
    std::optional<ScoreStore::Player> player;
    if (header.starts_with(PREFIX) && PlayerToken::IsWellFormed(header.substr(PREFIX.size()))) {
        player = store.FindPlayer(PlayerToken::Digest(header.substr(PREFIX.size())));
    }
    if (!player) {
        addressLimits.Check(AddressLimits::Kind::FAILED_AUTH, _request.address, true);
    }
    return player;
}

ApiResponse ApiHandler::PostScore(const Board& _board, const ApiRequest& _request)
{
    int wait = 0;
    const auto player = Authenticate(_request, wait);
    if (wait > 0) {
        return Refuse("failed_auth", wait, "too many requests with a wrong token from this address");
    }
    if (!player) {
        return Error(401, "a valid Bearer token is required");
    }
    if (!limiter.Allow(std::to_string(player->id))) {
        return Refuse("posts", 1, "more than 10 posts in a second");
    }
    const json body = json::parse(_request.body, nullptr, false);
    if (!body.is_object() || !body.contains("score") || !body.contains("key") || !body["key"].is_string() ||
        !(body["score"].is_number_integer())) {
        return Error(400, "expected {\"score\": integer, \"key\": text}");
    }
    const std::string key = body["key"].get<std::string>();
    if (!IsKey(key)) {
        return Error(400, "a key has 1 to 64 letters, digits, '-', '_' or '.'");
    }
    // An unsigned number past the signed range is out of every board's range too.
    if (body["score"].is_number_unsigned() && body["score"].get<std::uint64_t>() > static_cast<std::uint64_t>(_board.maxScore)) {
        return Error(400, "the score is outside the board's range");
    }
    const std::int64_t score = body["score"].get<std::int64_t>();
    if (!_board.Accepts(score)) {
        return Error(400, "the score is outside the board's range");
    }
    const auto standing = store.Submit(_board, *player, score, key);
    return Answer(200, {{"best", standing.best}, {"rank", standing.rank}, {"count", standing.count}});
}

ApiResponse ApiHandler::ReadBoard(const Board& _board, const ApiRequest& _request, std::string_view _query)
{
    const auto params = ParseQuery(_query);
    if (!params) {
        return Error(400, "a malformed query");
    }
    int limit = 10;
    if (const auto found = params->find("limit"); found != params->end()) {
        const std::string& text = found->second;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
        if (error != std::errc() || end != text.data() + text.size() || limit < 1 || limit > MAX_LIMIT) {
            return Error(400, "limit is a number from 1 to 100");
        }
    }
    std::optional<ScoreStore::Player> me;
    if (const auto found = params->find("around"); found != params->end()) {
        if (found->second != "me") {
            return Error(400, "around takes only \"me\"");
        }
        int wait = 0;
        me = Authenticate(_request, wait);
        if (wait > 0) {
            return Refuse("failed_auth", wait, "too many requests with a wrong token from this address");
        }
        if (!me) {
            return Error(401, "around=me needs a valid Bearer token");
        }
    }
    const auto view = store.Read(_board, limit, me ? &*me : nullptr);
    json top = json::array();
    for (const auto& entry : view.top) {
        top.push_back(EntryJson(entry));
    }
    return Answer(200, {{"board", _board.id},
                        {"lowestFirst", _board.lowestFirst},
                        {"count", view.count},
                        {"top", top},
                        {"me", view.me ? EntryJson(*view.me) : json(nullptr)}});
}

ApiResponse ApiHandler::Health()
{
    // A read alone says nothing of a full disk or a read-only database: health writes.
    store.Heartbeat();
    return Answer(200, {{"status", "ok"}, {"api", 1}, {"storage", store.BackEnd()}});
}

ApiResponse ApiHandler::Ready()
{
    store.Check();
    return Answer(200, {{"status", "ready"}});
}

} // namespace Numora::Server
