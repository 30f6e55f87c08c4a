// SPDX-License-Identifier: GPL-3.0-or-later
// The game-services client's leaderboard-server half (see GameServices.h).
#include "engine/services/GameServices.h"

#include "engine/core/Runtime.h"
#include "engine/services/LeaderboardServerClient.h"
#include "engine/store/PreferenceStore.h"

#include <sys/random.h>

#include <stdexcept>

namespace Engine {

namespace {

using Reply = LeaderboardServerClient::Reply;

// An idempotency key, not game randomness: it must differ between runs even when the
// game's random source is seeded alike, or a second run's post would read as a retry.
// The kernel's generator is enough, and keeps the game free of libcrypto.
std::string NewReportKey()
{
    unsigned char bytes[12] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        throw std::runtime_error("the system has no random bytes for a report key");
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string key = "r";
    for (const unsigned char byte : bytes) {
        key += DIGITS[byte >> 4];
        key += DIGITS[byte & 0x0F];
    }
    return key;
}

GameServices::BoardEntry EntryOf(const nlohmann::json& _json)
{
    return {.rank = _json.value("rank", std::int64_t{0}),
            .name = _json.value("name", std::string()),
            .score = _json.value("score", std::int64_t{0})};
}

bool IsObjectReply(const Reply& _reply, int _status) { return _reply.status == _status && _reply.body.is_object(); }

// No answer in time, or the server failing on its side: nothing was decided.
bool IsUnreachable(const Reply& _reply) { return _reply.status == 0 || _reply.status >= 500; }

} // namespace

void GameServices::UseServer(const std::string& _url)
{
    if (activated || server) {
        throw std::logic_error("the leaderboard server is chosen once, before the game services are activated");
    }
    server = std::make_unique<LeaderboardServerClient>(_url);
    std::weak_ptr<GameServices*> self = alive;
    deliverHook = runtime.AddPreFrameHook([self] {
        if (const auto client = self.lock()) {
            (*client)->server->Deliver();
        }
    });
}

bool GameServices::CanSignInQuietly() const { return !server || !StoredToken().empty(); }

const std::string& GameServices::ServerUrl() const
{
    static const std::string none;
    return server ? server->BaseUrl() : none;
}

std::string GameServices::StoredToken() const
{
    const PreferenceStore& prefs = PreferenceStore::Instance();
    return prefs.GetString(TOKEN_SERVER_KEY) == server->BaseUrl() ? prefs.GetString(TOKEN_KEY) : "";
}

void GameServices::StoreToken(const std::string& _token)
{
    PreferenceStore& prefs = PreferenceStore::Instance();
    prefs.SetString(TOKEN_KEY, _token);
    prefs.SetString(TOKEN_SERVER_KEY, _token.empty() ? "" : server->BaseUrl());
    try {
        prefs.Save();
    } catch (const std::exception& error) {
        // Kept in memory for this run; the next run asks for a name again.
        lastError = std::string("cannot keep the leaderboard token: ") + error.what();
    }
}

void GameServices::FinishSignIn(bool _success, const Completion& _onDone, bool _unreachable)
{
    --pendingCompletions;
    signedIn = _success;
    lastSignInUnreachable = !_success && _unreachable;
    if (_onDone) {
        _onDone(_success);
    }
}

void GameServices::SignInWithServer(Completion _onDone)
{
    ++pendingCompletions;
    if (StoredToken().empty()) {
        AskForName("", std::move(_onDone));
        return;
    }
    server->Send("GET", "/v1/health", nullptr, "", [this, onDone = std::move(_onDone)](const Reply& _reply) {
        FinishSignIn(_reply.status == 200, onDone, IsUnreachable(_reply));
    });
}

void GameServices::AskForName(const std::string& _problem, Completion _onDone)
{
    if (!namePrompt) {
        // Nobody to ask: a failed sign-in, completed on a later frame like every other.
        Complete([this, onDone = std::move(_onDone)] {
            ++pendingCompletions;
            FinishSignIn(false, onDone);
        });
        return;
    }
    std::weak_ptr<GameServices*> self = alive;
    namePrompt(_problem, [this, self, onDone = std::move(_onDone)](std::optional<std::string> _name) {
        if (!self.lock()) {
            return;
        }
        if (!_name) {
            FinishSignIn(false, onDone);
            return;
        }
        server->Send("POST", "/v1/players", {{"name", *_name}}, "", [this, onDone](const Reply& _reply) {
            if (IsObjectReply(_reply, 201) && _reply.body.value("token", std::string()).size() == 32) {
                StoreToken(_reply.body["token"].get<std::string>());
                FinishSignIn(true, onDone);
            } else if (_reply.status == 409 || _reply.status == 400) {
                AskForName(_reply.status == 409 ? "taken" : "invalid", onDone);
            } else {
                FinishSignIn(false, onDone, IsUnreachable(_reply));
            }
        });
    });
}

void GameServices::ReportToServer(const std::string& _board, std::int64_t _score, Completion _onDone)
{
    const auto attempt = std::make_pair(_board, _score);
    auto [found, isNew] = retryKeys.try_emplace(attempt, "");
    if (isNew) {
        found->second = NewReportKey();
    }
    ++pendingCompletions;
    server->Send("POST", "/v1/boards/" + _board + "/scores", {{"score", _score}, {"key", found->second}}, StoredToken(),
                 [this, attempt, onDone = std::move(_onDone)](const Reply& _reply) {
                     --pendingCompletions;
                     const bool accepted = IsObjectReply(_reply, 200);
                     if (accepted) {
                         retryKeys.erase(attempt);
                         // The local table keeps what was sent, as without a server.
                         StoreScore(attempt.first, attempt.second);
                     } else if (_reply.status == 401) {
                         // The server no longer knows the token: the next sign-in asks for a name.
                         StoreToken("");
                         signedIn = false;
                     }
                     if (onDone) {
                         onDone(accepted);
                     }
                 });
}

void GameServices::ReadBoards(const std::vector<std::string>& _boards,
                              std::function<void(std::vector<BoardView>)> _onDone)
{
    RequireActivated("the boards are read");
    auto views = std::make_shared<std::vector<BoardView>>(_boards.size());
    auto left = std::make_shared<std::size_t>(_boards.size());
    auto onDone = std::make_shared<std::function<void(std::vector<BoardView>)>>(std::move(_onDone));
    if (!server || _boards.empty()) {
        Complete([views, onDone] { (*onDone)(*views); });
        return;
    }
    const std::string token = StoredToken();
    for (std::size_t i = 0; i < _boards.size(); ++i) {
        (*views)[i].board = _boards[i];
        ++pendingCompletions;
        const std::string query = token.empty() ? "?limit=10" : "?limit=10&around=me";
        server->Send("GET", "/v1/boards/" + _boards[i] + query, nullptr, token,
                     [this, views, left, onDone, i](const Reply& _reply) {
                         --pendingCompletions;
                         BoardView& view = (*views)[i];
                         if (IsObjectReply(_reply, 200) && _reply.body.value("top", nlohmann::json()).is_array()) {
                             view.isRead = true;
                             view.count = _reply.body.value("count", std::int64_t{0});
                             for (const auto& entry : _reply.body["top"]) {
                                 view.top.push_back(EntryOf(entry));
                             }
                             if (_reply.body.value("me", nlohmann::json()).is_object()) {
                                 view.me = EntryOf(_reply.body["me"]);
                             }
                         }
                         if (--*left == 0) {
                             (*onDone)(*views);
                         }
                     });
    }
}

void GameServices::AwaitServer()
{
    if (server) {
        server->AwaitAnswers();
    }
}

} // namespace Engine
