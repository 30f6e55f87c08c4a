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

GameServices::~GameServices() { alive.reset(); }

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

} // namespace

// Opens, checks and prepares the file; the problem when it is not a usable scores database.
Sqlite::Checked GameServices::OpenChecked(Sqlite::Connection& _db, const std::filesystem::path& _file)
{
    if (const std::error_code error = CreatePrivateFile(_file)) {
        return Fail(Sqlite::Problem{false, "cannot create it: " + error.message()});
    }
    NUMORA_TRY(Sqlite::Check(_db.Open(_file, SQLITE_OPEN_READWRITE), _db));
    NUMORA_TRY(Sqlite::QuickCheck(_db));
    // The shape is checked before the set-up writes anything (the journal mode changes the
    // file), so a file that is not ours goes aside as it was: a file of ours, when it has
    // the table, has these columns (a row's values are checked as read).
    bool hasTable = false;
    {
        Sqlite::Statement table(_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'scores'");
        NUMORA_TRY(Sqlite::Check(table.PrepareCode(), _db));
        hasTable = table.Step() == SQLITE_ROW;
    } // finalized: an open read would keep the journal mode from changing
    if (hasTable) {
        Sqlite::Statement shape(_db, "SELECT id, board, score, time FROM scores WHERE 0");
        NUMORA_TRY(Sqlite::Check(shape.PrepareCode(), _db));
    }
    return Sqlite::Check(_db.Exec(SETUP), _db);
}

bool GameServices::OpenDatabase()
{
    if (db) {
        return true;
    }
    if (databaseFile.has_parent_path()) {
        CreatePrivateFolder(databaseFile.parent_path());
    }
    auto connection = std::make_unique<Sqlite::Connection>();
    Sqlite::Checked opened = OpenChecked(*connection, databaseFile);
    if (!opened.Ok() && opened.Error().notOurs) {
        opened = MoveAsideAndReopen(*connection, Sqlite::Problem(opened.Error()));
    }
    if (!opened.Ok()) {
        lastError = "cannot use " + databaseFile.string() + ": " + opened.Error().reason;
        if (!openFailureReported) {
            openFailureReported = true;
            Report(NoticeFeed::STORE_UNREADABLE, lastError + ". It is left untouched; scores are not stored.");
        }
        return false;
    }
    db = std::move(connection);
    return true;
}

Sqlite::Checked GameServices::MoveAsideAndReopen(Sqlite::Connection& _connection, Sqlite::Problem _problem)
{
    _connection.Close();
    std::string error;
    const auto target = Sqlite::MoveAside(databaseFile, error);
    if (!error.empty()) {
        _problem.reason += "; it could not be moved aside: " + error;
        return Fail(std::move(_problem));
    }
    if (target.empty()) {
        return Fail(std::move(_problem));
    }
    Report(NoticeFeed::STORE_MOVED_ASIDE, databaseFile.string() + " is not a usable scores database (" + _problem.reason
                                              + "). It was moved to " + target.string() + "; new scores go into a fresh one.");
    return OpenChecked(_connection, databaseFile);
}

void GameServices::Report(const char* _kind, const std::string& _text) const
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
    Sqlite::Statement insert(*db, "INSERT INTO scores(board, score, time) VALUES(?1, ?2, ?3)");
    if (!insert.Prepared()) {
        lastError = "cannot store a score: " + db->Error();
        return false;
    }
    insert.Bind(1, _board).Bind(2, _score).Bind(3, FormatIsoUtc(clock()));
    if (insert.Step() != SQLITE_DONE) {
        lastError = "cannot store a score: " + db->Error();
        return false;
    }
    return true;
}

std::vector<GameServices::Score> GameServices::ReportedScores() const
{
    std::vector<Score> scores;
    if (!db) {
        return scores;
    }
    Sqlite::Statement rows(*db, "SELECT board, score, time FROM scores ORDER BY id");
    if (!rows.Prepared()) {
        return scores;
    }
    // The shape check only sees column names: a file made elsewhere may hold NULLs.
    int damaged = 0;
    while (rows.Step() == SQLITE_ROW) {
        if (rows.IsNull(0) || rows.IsNull(1) || rows.IsNull(2)) {
            ++damaged;
            continue;
        }
        scores.push_back(Score{rows.Text(0), rows.Int(1), rows.Text(2)});
    }
    if (damaged > 0 && !damagedRowsReported) {
        damagedRowsReported = true;
        const std::string what = damaged == 1 ? " score lacks its board, score or time and was"
                                              : " scores lack their board, score or time and were";
        Report(NoticeFeed::STORE_CLEANED,
               databaseFile.string() + ": " + std::to_string(damaged) + what + " left out; the file is left as it is.");
    }
    return scores;
}

} // namespace Engine
