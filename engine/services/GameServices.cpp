// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/GameServices.h"

#include "engine/core/Runtime.h"
#include "engine/services/LeaderboardServerClient.h"

#include "engine/store/PrivateFiles.h"
#include "engine/store/SqliteFile.h"

#include <iostream>
#include <optional>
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
        lastSignInUnreachable = false;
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

namespace {

// WAL with NORMAL sync keeps a report to a fraction of a millisecond on the main thread;
// it may lose the last report on power loss, which the player record re-sends.
constexpr const char* SETUP = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                              "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY, board TEXT NOT NULL,"
                              " score INTEGER NOT NULL, time TEXT NOT NULL);";

// Opens, checks and prepares the file; the problem when it is not a usable scores database.
std::optional<Sqlite::Problem> OpenChecked(Sqlite::Connection& _db, const std::filesystem::path& _file)
{
    if (const std::error_code error = CreatePrivateFile(_file)) {
        return Sqlite::Problem{false, "cannot create it: " + error.message()};
    }
    if (const int rc = _db.Open(_file, SQLITE_OPEN_READWRITE); rc != SQLITE_OK) {
        return Sqlite::ProblemOf(rc, _db);
    }
    if (auto problem = Sqlite::QuickCheck(_db)) {
        return problem;
    }
    if (const int rc = _db.Exec(SETUP); rc != SQLITE_OK) {
        return Sqlite::ProblemOf(rc, _db);
    }
    Sqlite::Statement shape(_db, "SELECT id, board, score, time FROM scores WHERE 0");
    if (!shape.Prepared()) {
        return Sqlite::ProblemOf(shape.PrepareCode(), _db);
    }
    return std::nullopt;
}

} // namespace

bool GameServices::OpenDatabase()
{
    if (db != nullptr) {
        return true;
    }
    if (databaseFile.has_parent_path()) {
        CreatePrivateFolder(databaseFile.parent_path());
    }
    Sqlite::Connection connection;
    auto problem = OpenChecked(connection, databaseFile);
    if (problem && problem->notOurs) {
        connection.Close();
        std::string error;
        const auto target = Sqlite::MoveAside(databaseFile, error);
        if (!target.empty() && error.empty()) {
            Report(NoticeFeed::STORE_MOVED_ASIDE, databaseFile.string() + " is not a usable scores database ("
                                                      + problem->reason + "). It was moved to " + target.string()
                                                      + "; new scores go into a fresh one.");
            problem = OpenChecked(connection, databaseFile);
        } else if (!error.empty()) {
            problem->reason += "; it could not be moved aside: " + error;
        }
    }
    if (problem) {
        lastError = "cannot use " + databaseFile.string() + ": " + problem->reason;
        if (!openFailureReported) {
            openFailureReported = true;
            Report(NoticeFeed::STORE_UNREADABLE, lastError + ". It is left untouched; scores are not stored.");
        }
        return false;
    }
    db = connection.Release();
    return true;
}

void GameServices::Report(const char* _kind, const std::string& _text)
{
    const Notice notice{_kind, "Game services: " + _text};
    std::cerr << notice.text << "\n";
    runtime.Notices().Publish(notice);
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
