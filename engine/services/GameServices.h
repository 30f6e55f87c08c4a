#pragma once
#include "engine/services/WallClock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace Engine {

class Runtime;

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

private:
    void RequireActivated(const char* _what) const;
    void Complete(std::function<void()> _work);
    // Opens services.db; one that is not a scores database is moved aside (as the
    // preference store does) and a fresh one made. Reports what it did.
    bool OpenDatabase();
    void Report(const char* _kind, const std::string& _text);
    bool StoreScore(const std::string& _board, std::int64_t _score);

    Runtime& runtime;
    std::filesystem::path databaseFile;
    WallClock clock = SystemWallClock();
    sqlite3* db = nullptr;
    bool activated = false;
    bool signInFails = false;
    bool reportsFail = false;
    bool signedIn = false;
    int leaderboardsRequests = 0;
    int pendingCompletions = 0;
    std::string lastError;
    bool openFailureReported = false;
    std::function<void()> overlayHandler;
    // Posted completions hold a weak view of it, so they know whether the client is alive.
    std::shared_ptr<GameServices*> alive;
};

} // namespace Engine
