// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Result.h"
#include "engine/core/Subscription.h"
#include "engine/services/WallClock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Sqlite {
class Connection;
struct Problem;
}

namespace Engine {

class Runtime;
class LeaderboardServerClient;

// The phone's game services as the game sees them: activation, sign-in of the local
// player, leaderboard scores and the leaderboard screen. There is no network: a sign-in
// succeeds unless the client was told to fail (tests, automation, --offline), and an
// accepted score is kept in a local SQLite table scores(board, score, time) in
// services.db.
//
// Every completion callback runs on the main thread at the start of a later frame (posted
// to the runtime), never inside the call that asked for it. A callback whose client is
// gone by then is dropped. Disk failures never throw: the report completes with false
// and the message is kept in LastError.
//
// With a leaderboard server (UseServer), the same calls speak to numora-server instead,
// off the main thread, each answered within five seconds: the first sign-in asks the
// player for a name (through the name prompt) and keeps the token the server hands out in
// the preference store (never in the player record, never logged); later sign-ins check
// that the server answers. A report goes to the server (and, once accepted, into
// services.db as before). No answer, a refusal or a cancelled name is a failed sign-in or
// report, so the game keeps the score pending. Completions still run on the main thread
// at the start of a later frame.
class GameServices {
public:
    using Completion = std::function<void(bool _success)>;
    struct Score {
        std::string board;
        std::int64_t score = 0;
        std::string time; // ISO 8601 UTC
        bool operator==(const Score&) const = default;
    };

    static constexpr const char* DATABASE_FILE_NAME = "services.db";

    // The database is opened on Activate.
    GameServices(Runtime& _runtime, std::filesystem::path _databaseFile);
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;
    ~GameServices();

    // Makes the client the engine's social back end; once per run (a second call does
    // nothing). Every other request throws std::logic_error before it.
    void Activate();
    bool IsActivated() const { return activated; }

    // While set, sign-ins asked for complete with false and leave the player signed out.
    void SetSignInFails(bool _fails) { signInFails = _fails; }
    bool SignInFails() const { return signInFails; }
    // While set, score reports asked for complete with false, signed in or not.
    void SetReportsFail(bool _fails) { reportsFail = _fails; }

    // Completes with the outcome; the signed-in flag changes when the completion runs,
    // just before _onDone (which may be empty).
    void SignIn(Completion _onDone);
    bool IsSignedIn() const { return signedIn; }
    // Whether the last sign-in that completed failed because the leaderboard server could
    // not be reached or failed itself (no answer, a 5xx), rather than being refused: the
    // player's answer is not known then, and a later try may succeed.
    bool LastSignInUnreachable() const { return lastSignInUnreachable; }
    // Whether a sign-in would ask the player nothing (no server, or its token is kept).
    bool CanSignInQuietly() const;
    // Back to signed out at once, as when the player signs out in the services' own app.
    void SignOut() { signedIn = false; }

    // Completes with true once the score is stored; with false when signed out (at
    // completion time), told to fail, the board is empty, or the disk refused.
    void ReportScore(const std::string& _board, std::int64_t _score, Completion _onDone);

    // Asks the front end to show its leaderboard overlay: counts the request and calls the
    // overlay handler, if one is set. Ignored while signed out, as the services' screen
    // is only for a signed-in player.
    void ShowLeaderboards();
    void SetOverlayHandler(std::function<void()> _handler) { overlayHandler = std::move(_handler); }
    int LeaderboardsRequests() const { return leaderboardsRequests; }

    // Every stored score, oldest first (read from the database; empty when it cannot be read).
    std::vector<Score> ReportedScores() const;
    // Requests still waiting for their completion.
    int PendingCompletions() const { return pendingCompletions; }
    const std::string& LastError() const { return lastError; }
    const std::filesystem::path& DatabaseFile() const { return databaseFile; }

    void SetClock(WallClock _clock) { clock = std::move(_clock); }

    // A leaderboard server: "http://host:port". Before Activate; once.
    void UseServer(const std::string& _url);
    bool HasServer() const { return server != nullptr; }
    const std::string& ServerUrl() const;
    // Preference keys of the token and of the server it belongs to.
    static constexpr const char* TOKEN_KEY = "LeaderboardServerToken";
    static constexpr const char* TOKEN_SERVER_KEY = "LeaderboardServerTokenUrl";

    // Asks the player for a name and answers it (nullopt: the player cancelled). _problem
    // is empty the first time, "taken" or "invalid" when the server refused the last one.
    using NameAnswer = std::function<void(std::optional<std::string> _name)>;
    using NamePrompt = std::function<void(const std::string& _problem, NameAnswer _answer)>;
    void SetNamePrompt(NamePrompt _prompt) { namePrompt = std::move(_prompt); }

    struct BoardEntry {
        std::int64_t rank = 0;
        std::string name;
        std::int64_t score = 0;
        bool operator==(const BoardEntry&) const = default;
    };
    struct BoardView {
        std::string board;
        // False when the server did not answer for this board.
        bool isRead = false;
        std::int64_t count = 0;
        std::vector<BoardEntry> top;
        std::optional<BoardEntry> me;
    };
    // Reads the first ten entries of each board and the player's own, from the server;
    // _onDone gets one view per board, in order, on the main thread.
    void ReadBoards(const std::vector<std::string>& _boards, std::function<void(std::vector<BoardView>)> _onDone);
    // Blocks until every request to the server has its answer (at most its timeout each),
    // so the next frame delivers them: the headless driver's runs stay reproducible.
    void AwaitServer();

private:
    void SignInWithServer(Completion _onDone);
    void AskForName(const std::string& _problem, Completion _onDone);
    void ReportToServer(const std::string& _board, std::int64_t _score, Completion _onDone);
    void FinishSignIn(bool _success, const Completion& _onDone, bool _unreachable = false);
    std::string StoredToken() const;
    void StoreToken(const std::string& _token);

    void RequireActivated(const char* _what) const;
    void Complete(std::function<void()> _work);
    // Opens services.db; one that is not a scores database is moved aside (as the
    // preference store does) and a fresh one made. Reports what it did.
    bool OpenDatabase();
    // A file that is not ours goes aside and a fresh one is opened in its place.
    Result<void, Sqlite::Problem> MoveAsideAndReopen(Sqlite::Connection& _connection, Sqlite::Problem _problem);
    static Result<void, Sqlite::Problem> OpenChecked(Sqlite::Connection& _db, const std::filesystem::path& _file);
    void Report(const char* _kind, const std::string& _text) const;
    bool StoreScore(const std::string& _board, std::int64_t _score);

    Runtime& runtime;
    std::filesystem::path databaseFile;
    WallClock clock = SystemWallClock();
    std::unique_ptr<Sqlite::Connection> db;
    bool activated = false;
    bool signInFails = false;
    bool reportsFail = false;
    bool signedIn = false;
    bool lastSignInUnreachable = false;
    int leaderboardsRequests = 0;
    int pendingCompletions = 0;
    std::string lastError;
    bool openFailureReported = false;
    // Rows with a NULL where a score needs a value are left out, and said so once.
    mutable bool damagedRowsReported = false;
    std::function<void()> overlayHandler;
    std::unique_ptr<LeaderboardServerClient> server;
    // Hands the server client's answers to the game at the start of each frame.
    Subscription deliverHook;
    NamePrompt namePrompt;
    // The key of a report that failed, per (board, score): its retry reuses it, so a post
    // that reached the server before the answer was lost counts once.
    std::map<std::pair<std::string, std::int64_t>, std::string> retryKeys;
    // Posted completions hold a weak view of it, so they know whether the client is alive.
    std::shared_ptr<GameServices*> alive;
};

} // namespace Engine
