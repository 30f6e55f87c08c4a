#include "engine/services/GameServices.h"

#include "engine/core/Runtime.h"
#include "engine/services/LeaderboardServerClient.h"

#include <sqlite3.h>

#include <stdexcept>
#include <system_error>

namespace Engine {

GameServices::GameServices(Runtime& _runtime, std::filesystem::path _databaseFile)
    : runtime(_runtime), databaseFile(std::move(_databaseFile)), alive(std::make_shared<GameServices*>(this))
{
}

GameServices::~GameServices()
{
    alive.reset();
    if (db != nullptr) {
        sqlite3_close(db);
    }
}

void GameServices::Activate()
{
    if (activated) {
        return;
    }
    activated = true;
    // A database that will not open only makes every report fail later.
    OpenDatabase();
}

void GameServices::RequireActivated(const char* _what) const
{
    if (!activated) {
        throw std::logic_error(std::string("The game services must be activated before ") + _what);
    }
}

void GameServices::Complete(std::function<void()> _work)
{
    ++pendingCompletions;
    std::weak_ptr<GameServices*> self = alive;
    runtime.Post([self, work = std::move(_work)] {
        const auto client = self.lock();
        if (!client) {
            return;
        }
        --(*client)->pendingCompletions;
        work();
    });
}

void GameServices::SignIn(Completion _onDone)
{
    RequireActivated("a sign-in");
    if (server && !signInFails) {
        SignInWithServer(std::move(_onDone));
        return;
    }
    const bool success = !signInFails;
    Complete([this, success, onDone = std::move(_onDone)] {
        signedIn = success;
        if (onDone) {
            onDone(success);
        }
    });
}

void GameServices::ReportScore(const std::string& _board, std::int64_t _score, Completion _onDone)
{
    RequireActivated("a score report");
    if (server && signedIn && !reportsFail && !_board.empty()) {
        ReportToServer(_board, _score, std::move(_onDone));
        return;
    }
    const bool toldToFail = reportsFail;
    Complete([this, board = _board, _score, toldToFail, onDone = std::move(_onDone)] {
        const bool success = signedIn && !toldToFail && !board.empty() && StoreScore(board, _score);
        if (onDone) {
            onDone(success);
        }
    });
}

void GameServices::ShowLeaderboards()
{
    RequireActivated("the leaderboards are shown");
    if (!signedIn) {
        return;
    }
    ++leaderboardsRequests;
    if (overlayHandler) {
        overlayHandler();
    }
}

bool GameServices::OpenDatabase()
{
    if (db != nullptr) {
        return true;
    }
    std::error_code error;
    if (databaseFile.has_parent_path()) {
        std::filesystem::create_directories(databaseFile.parent_path(), error);
    }
    sqlite3* handle = nullptr;
    if (sqlite3_open(databaseFile.string().c_str(), &handle) != SQLITE_OK) {
        lastError = "cannot open " + databaseFile.string() + ": " + sqlite3_errmsg(handle);
        sqlite3_close(handle);
        return false;
    }
    // WAL with NORMAL sync keeps a report to a fraction of a millisecond on the main thread;
    // it may lose the last report on power loss, which the player record re-sends.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY, board TEXT NOT NULL,"
                        " score INTEGER NOT NULL, time TEXT NOT NULL);";
    char* message = nullptr;
    if (sqlite3_exec(handle, setup, nullptr, nullptr, &message) != SQLITE_OK) {
        lastError = "cannot prepare " + databaseFile.string() + ": " + (message != nullptr ? message : "unknown error");
        sqlite3_free(message);
        sqlite3_close(handle);
        return false;
    }
    db = handle;
    return true;
}

bool GameServices::StoreScore(const std::string& _board, std::int64_t _score)
{
    if (!OpenDatabase()) {
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO scores(board, score, time) VALUES(?, ?, ?)", -1, &statement, nullptr) !=
        SQLITE_OK) {
        lastError = std::string("cannot store a score: ") + sqlite3_errmsg(db);
        return false;
    }
    const std::string time = FormatIsoUtc(clock());
    sqlite3_bind_text(statement, 1, _board.c_str(), static_cast<int>(_board.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, _score);
    sqlite3_bind_text(statement, 3, time.c_str(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    const int result = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
        lastError = std::string("cannot store a score: ") + sqlite3_errmsg(db);
        return false;
    }
    return true;
}

std::vector<GameServices::Score> GameServices::ReportedScores() const
{
    std::vector<Score> scores;
    if (db == nullptr) {
        return scores;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT board, score, time FROM scores ORDER BY id", -1, &statement, nullptr) !=
        SQLITE_OK) {
        return scores;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Score score;
        score.board = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        score.score = sqlite3_column_int64(statement, 1);
        score.time = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        scores.push_back(std::move(score));
    }
    sqlite3_finalize(statement);
    return scores;
}

} // namespace Engine
