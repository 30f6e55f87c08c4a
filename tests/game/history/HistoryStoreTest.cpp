// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryFixture.h"

#include "engine/core/Runtime.h"
#include "game/history/HistoryRecorder.h"

#include <fstream>
#include <vector>

namespace {

using Numora::History::HistoryRecorder;
using Numora::History::HistoryStore;
using Numora::History::Outcome;
using Numora::History::StoredAnswer;

using HistoryStoreTest = HistoryFixture;

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& _dir)
{
    std::vector<std::filesystem::path> moved;
    for (const auto& entry : std::filesystem::directory_iterator(_dir)) {
        if (entry.path().filename().string().rfind("history.db.corrupt-", 0) == 0) {
            moved.push_back(entry.path());
        }
    }
    return moved;
}

TEST_F(HistoryStoreTest, AGameAndItsAnswersReadBackAsWritten)
{
    {
        HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
        ASSERT_TRUE(store.IsWritable()) << store.Error();
        std::int64_t id = 0;
        ASSERT_TRUE(store.BeginSession({"MARATHON", 1000}, id));
        auto timedOut = Answer("DIVISION", "HIGH", Outcome::TIMEOUT, 5000, 2000, 2);
        timedOut.task = "(8 ÷ 2) × 3, 'quoted'";
        timedOut.operations = "DIVISION,MULTIPLICATION";
        timedOut.timerSlept = true;
        ASSERT_TRUE(store.RecordAnswer(id, timedOut));
        auto untimed = Answer("ADDITION", "EASY", Outcome::CORRECT, 800, 3000);
        untimed.timeLimitMs.reset();
        untimed.input = Numora::Data::AnswerInput::TYPING;
        ASSERT_TRUE(store.RecordAnswer(id, untimed));
        ASSERT_TRUE(store.EndSession(id, {4000, 120, "menu"}));
    }
    EXPECT_EQ(Scalar("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Scalar("PRAGMA user_version"), std::to_string(HistoryStore::SCHEMA_VERSION));
    EXPECT_EQ(Scalar("SELECT mode || '|' || started_at || '|' || ended_at || '|' || final_score || '|' || end_reason"
                     " FROM sessions"),
              "MARATHON|1000|4000|120|menu");

    const HistoryStore reader(File(), HistoryStore::Access::READ_ONLY);
    std::vector<StoredAnswer> rows;
    reader.ForEachAnswer(0, [&rows](const StoredAnswer& _row) { rows.push_back(_row); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mode, "MARATHON");
    EXPECT_EQ(rows[0].answer.task, "(8 ÷ 2) × 3, 'quoted'");
    EXPECT_EQ(rows[0].answer.operations, "DIVISION,MULTIPLICATION");
    EXPECT_EQ(rows[0].answer.operationCount, 2);
    EXPECT_EQ(rows[0].answer.outcome, Outcome::TIMEOUT);
    EXPECT_EQ(rows[0].answer.timeLimitMs, 5000);
    EXPECT_TRUE(rows[0].answer.timerSlept);
    EXPECT_EQ(rows[1].answer.outcome, Outcome::CORRECT);
    EXPECT_FALSE(rows[1].answer.timeLimitMs.has_value());
    EXPECT_EQ(rows[0].answer.input, Numora::Data::AnswerInput::CHOOSING);
    EXPECT_EQ(rows[1].answer.input, Numora::Data::AnswerInput::TYPING);
    EXPECT_EQ(Scalar("SELECT group_concat(input) FROM (SELECT input FROM answers ORDER BY id)"), "choosing,typing");
    std::vector<StoredAnswer> later;
    reader.ForEachAnswer(2500, [&later](const StoredAnswer& _row) { later.push_back(_row); });
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].answer.responseMs, 800);
}

TEST_F(HistoryStoreTest, RecentGamesAreTheLastEndedOnesWithAnAnswerNewestFirst)
{
    {
        HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
        ASSERT_TRUE(store.IsWritable()) << store.Error();
        for (int i = 0; i < 14; ++i) {
            std::int64_t id = 0;
            ASSERT_TRUE(store.BeginSession({i % 2 == 0 ? "QUIZ" : "PRACTICE", 1000 * i}, id));
            // Games 3 and 5 had no answer; game 13 never ended (the process was killed).
            if (i != 3 && i != 5) {
                ASSERT_TRUE(store.RecordAnswer(id, Answer("ADDITION", "EASY", Outcome::CORRECT, 800, 1000 * i + 10)));
            }
            if (i != 13) {
                ASSERT_TRUE(store.EndSession(id, {1000 * i + 500, 10 * i - 30, "menu"}));
            }
        }
    }
    const HistoryStore reader(File(), HistoryStore::Access::READ_ONLY);
    const auto games = reader.RecentGames(10);
    std::vector<int> scores;
    for (const auto& game : games) {
        scores.push_back(game.finalScore);
    }
    EXPECT_EQ(scores, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 10, -10, -20}));
    ASSERT_FALSE(games.empty());
    EXPECT_EQ(games.front().mode, "QUIZ");
    EXPECT_EQ(games.front().endedAt, 12500);
    EXPECT_TRUE(HistoryStore(File().parent_path() / "missing.db", HistoryStore::Access::READ_ONLY).RecentGames(10).empty());
}

TEST_F(HistoryStoreTest, AnOlderFileIsBroughtForwardKeepingItsAnswers)
{
    // The first released layout: tables without the progress screen's indexes.
    Exec("CREATE TABLE sessions(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, started_at INTEGER NOT NULL,"
         " ended_at INTEGER, final_score INTEGER, end_reason TEXT);"
         "CREATE TABLE answers(id INTEGER PRIMARY KEY, session_id INTEGER NOT NULL REFERENCES sessions(id),"
         " answered_at INTEGER NOT NULL, task TEXT NOT NULL, operation TEXT NOT NULL, operations TEXT NOT NULL,"
         " tier TEXT NOT NULL, operation_count INTEGER NOT NULL,"
         " outcome TEXT NOT NULL CHECK (outcome IN ('correct', 'wrong', 'timeout')),"
         " response_ms INTEGER NOT NULL, time_limit_ms INTEGER, timer_slept INTEGER NOT NULL);"
         "INSERT INTO sessions(mode, started_at) VALUES ('QUIZ', 5);"
         "INSERT INTO answers VALUES (1, 1, 6, '1 + 1', 'ADDITION', 'ADDITION', 'EASY', 1, 'correct', 900, 5000, 0);"
         "PRAGMA user_version = 1;");
    {
        // Read as found, before any step: an answer from before the input column was picked.
        const HistoryStore reader(File(), HistoryStore::Access::READ_ONLY);
        std::vector<StoredAnswer> rows;
        reader.ForEachAnswer(0, [&rows](const StoredAnswer& _row) { rows.push_back(_row); });
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].answer.input, Numora::Data::AnswerInput::CHOOSING);
    }
    {
        HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
        ASSERT_TRUE(store.IsWritable()) << store.Error();
    }
    EXPECT_EQ(Scalar("SELECT input FROM answers"), "choosing");
    EXPECT_EQ(Scalar("PRAGMA user_version"), std::to_string(HistoryStore::SCHEMA_VERSION));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'answers_by_%'"), "2");
    EXPECT_EQ(Scalar("SELECT task || '|' || response_ms FROM answers"), "1 + 1|900");
    // The running totals start from what the old file held, and keep counting.
    EXPECT_EQ(Scalar("SELECT operation || '|' || answers || '|' || correct FROM kind_totals"), "ADDITION|1|1");
    EXPECT_EQ(Scalar("SELECT step || '|' || answers FROM kind_time_steps"), "9|1");
    {
        HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
        ASSERT_TRUE(store.RecordAnswer(1, Answer("ADDITION", "EASY", Outcome::WRONG, 950, 7)));
    }
    EXPECT_EQ(Scalar("SELECT answers || '|' || correct FROM kind_totals"), "2|1");
    EXPECT_EQ(Scalar("SELECT answers FROM day_totals"), "2");
    EXPECT_EQ(Scalar("SELECT day || '|' || answers || '|' || correct FROM kind_day_totals WHERE operation_count = 1"),
              "0|2|1");
    EXPECT_EQ(Scalar("SELECT group_concat(step || ':' || answers) FROM kind_day_steps"), "9:2");
    EXPECT_TRUE(MovedAside(dir).empty());
}

TEST_F(HistoryStoreTest, AFileOfALaterGameIsReadButNeverWritten)
{
    {
        HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
        std::int64_t id = 0;
        ASSERT_TRUE(store.BeginSession({"QUIZ", 1}, id));
        ASSERT_TRUE(store.RecordAnswer(id, Answer("ADDITION", "EASY", Outcome::WRONG, 700, 2)));
    }
    Exec("PRAGMA user_version = 99");
    HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.IsWritable());
    EXPECT_NE(store.Error().find("99"), std::string::npos) << store.Error();
    std::int64_t id = 0;
    EXPECT_FALSE(store.BeginSession({"QUIZ", 3}, id));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM sessions"), "1");
    int rows = 0;
    store.ForEachAnswer(0, [&rows](const StoredAnswer&) { ++rows; });
    EXPECT_EQ(rows, 1);
}

TEST_F(HistoryStoreTest, ADamagedFileIsMovedAsideWithItsLogAndAFreshOneStarts)
{
    struct Case {
        const char* name;
        void (*damage)(HistoryStoreTest&);
    };
    const Case cases[] = {
        {"not SQLite", [](HistoryStoreTest& _t) { std::ofstream(_t.File()) << "this is not a database at all, not even close"; }},
        {"foreign tables", [](HistoryStoreTest& _t) { _t.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }},
        {"torn pages",
         [](HistoryStoreTest& _t) {
             {
                 HistoryStore store(_t.File(), HistoryStore::Access::READ_WRITE);
                 std::int64_t id = 0;
                 ASSERT_TRUE(store.BeginSession({"QUIZ", 1}, id));
                 for (int i = 0; i < 300; ++i) {
                     ASSERT_TRUE(store.RecordAnswer(id, Answer("ADDITION", "EASY", Outcome::CORRECT, 700 + i, i)));
                 }
             }
             // Scribble over the middle pages, past the header.
             std::fstream file(_t.File(), std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096 + 100);
             const std::string junk(12000, '\x5a');
             file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.damage(*this);
        const auto before = std::filesystem::file_size(File());
        {
            HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
            EXPECT_TRUE(store.IsWritable()) << store.Error();
            EXPECT_FALSE(store.MovedAside().empty());
        }
        const auto moved = MovedAside(dir);
        ASSERT_EQ(moved.size(), 1u) << "the damaged file is kept, not deleted";
        EXPECT_EQ(std::filesystem::file_size(moved[0]), before);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM answers"), "0");
    }
}

TEST_F(HistoryStoreTest, TheRecorderCommitsInOrderOffTheCallingThreadAndNotAtAllWhenOff)
{
    {
        HistoryRecorder recorder({.file = File(), .recording = true});
        Engine::Runtime runtime{Engine::Runtime::Options{}};
        EXPECT_EQ(HistoryRecorder::Current(), nullptr);
        runtime.Services().Register(recorder);
        EXPECT_EQ(HistoryRecorder::Current(), &recorder);
        const auto game = recorder.BeginSession("PRACTICE");
        recorder.RecordAnswer(game, Answer("SUBTRACTION", "MEDIUM", Outcome::CORRECT, 1200, recorder.Now()));
        recorder.RecordAnswer(game, Answer("SUBTRACTION", "MEDIUM", Outcome::WRONG, 1500, recorder.Now()));
        recorder.EndSession(game, -20, "menu");
        recorder.Flush();
        EXPECT_EQ(recorder.CommittedAnswers(), 2);
        EXPECT_EQ(recorder.WriteError(), "");
        const auto report = recorder.Report();
        EXPECT_EQ(report.TotalAnswers(), 2);
        EXPECT_EQ(report.TotalCorrect(), 1);
    }
    EXPECT_EQ(HistoryRecorder::Current(), nullptr);
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(outcome) FROM (SELECT outcome FROM answers ORDER BY id)"), "correct,wrong");
    EXPECT_EQ(Scalar("SELECT final_score || ' ' || end_reason FROM sessions"), "-20 menu");

    HistoryRecorder off({.file = File(), .recording = false});
    const auto game = off.BeginSession("QUIZ");
    off.RecordAnswer(game, Answer("ADDITION", "EASY", Outcome::CORRECT, 900, off.Now()));
    off.Flush();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM answers"), "2");
    EXPECT_EQ(off.Report().TotalAnswers(), 2) << "with recording off, what was recorded still shows";
}

int Count(const std::string& _text, const std::string& _part)
{
    int n = 0;
    for (auto at = _text.find(_part); at != std::string::npos; at = _text.find(_part, at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(HistoryStoreTest, AFileOfALaterGameIsReportedOnceByTheRecorder)
{
    {
        HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
    }
    Exec("PRAGMA user_version = 99");
    testing::internal::CaptureStderr();
    {
        HistoryRecorder recorder({.file = File(), .recording = true});
        recorder.EndSession(recorder.BeginSession("QUIZ"), 10, "menu");
        recorder.Flush();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(said, "newer than this game's"), 1) << said;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM sessions"), "0");
}

TEST_F(HistoryStoreTest, AHistoryThatCouldNotBeOpenedIsTriedAgainAtTheNextGame)
{
    // A file where the history's folder belongs stops the open, as a full disk would.
    const auto folder = dir / "data";
    std::ofstream(folder) << "in the way";
    testing::internal::CaptureStderr();
    HistoryRecorder recorder({.file = folder / HistoryStore::FILE_NAME, .recording = true});
    const auto lost = recorder.BeginSession("QUIZ");
    recorder.RecordAnswer(lost, Answer("ADDITION", "EASY", Outcome::CORRECT, 900, recorder.Now()));
    recorder.EndSession(lost, 10, "menu");
    recorder.Flush();
    EXPECT_NE(recorder.WriteError(), "");
    EXPECT_EQ(recorder.CommittedAnswers(), 0);

    // The disk has room again: the next game is recorded.
    std::filesystem::remove(folder);
    const auto game = recorder.BeginSession("QUIZ");
    recorder.RecordAnswer(game, Answer("ADDITION", "EASY", Outcome::WRONG, 900, recorder.Now()));
    recorder.EndSession(game, 0, "menu");
    recorder.Flush();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(recorder.CommittedAnswers(), 1);
    EXPECT_EQ(recorder.WriteError(), "");
    EXPECT_EQ(recorder.Report().TotalAnswers(), 1);
    EXPECT_EQ(Count(said, "play goes on without recording"), 1) << said;
    EXPECT_EQ(Count(said, "recorded again"), 1) << said;
}

TEST_F(HistoryStoreTest, FlushWaitsForTheWorkerToHaveItsStoreEvenWithNothingQueued)
{
    // Opening is the worker's first step and allocates most (the connection, its cache):
    // a leak check or an exit right after Flush must not race it.
    std::ofstream(dir / "not-a-folder") << "x";
    HistoryRecorder recorder({.file = dir / "not-a-folder" / "history.db", .recording = true});
    recorder.Flush();
    EXPECT_NE(recorder.WriteError(), "") << "the refused open is known once Flush returns";

    HistoryRecorder fine({.file = File(), .recording = true});
    fine.Flush();
    EXPECT_TRUE(std::filesystem::exists(File()));
}

} // namespace
