// SPDX-License-Identifier: GPL-3.0-or-later
// History and the progress screen through the driver: every answer of every mode in
// history.db, `numora stats`, the screen's texts, its advice, recording off, a kill.
#include "ProgressGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Numora::App::Testing {
namespace {

using nlohmann::json;

const std::string AREAS = ProgressGame::AREAS;
// Where the cards are, under the screen: the week's table with the advice, then all
// time's with the daily chart, then the median chart.
constexpr const char* PAGES = "Content/Pages/";
constexpr const char* WEEK = "Content/Pages/Page_1/Week/";
constexpr const char* PRACTISE = "Content/Pages/Page_1/Practise/";
constexpr const char* ALL_TIME = "Content/Pages/Page_2/AllTime/";

struct Played {
    std::string mode;
    std::string operation;
    std::string outcome;
    double waited; // seconds before the answer; the time limit for a time-out
    bool slept;
};

class ProgressDriveTest : public ::testing::Test {
protected:
    void Play(const std::string& _area, const std::string& _mode, bool _right, double _wait, bool _slept = false)
    {
        const std::string task = game.TaskText(_area);
        game.Advance(_wait);
        game.Answer(_area, _right);
        played.push_back({_mode, OperationOfTask(task), _right ? "correct" : "wrong", _wait, _slept});
    }
    void TimeOut(const std::string& _area, const std::string& _mode)
    {
        const std::string task = game.TaskText(_area);
        game.Advance(30.0);
        played.push_back({_mode, OperationOfTask(task), "timeout", 0.0, false});
    }
    void PressNext(const std::string& _area)
    {
        game.Advance(0.5);
        game.Client().TapPath(AREAS + _area + "/taskPanel/nextUIE/NextBtn");
    }
    int Score(const std::string& _area) { return std::stoi(game.Text(AREAS + _area + "/scoresUIE/scoresText")); }

    ProgressGame game{"numora-progress"};
    std::vector<Played> played;
};

TEST_F(ProgressDriveTest, EveryAnswerOfEveryModeIsRecordedCountedAndShown)
{
    DriveClient& drive = game.Start({"--lang", "en"});
    // Quiz: a right answer on the sleeping first task, then the clock runs out.
    drive.TapHandler("MainMenuUIC.OnQuizPressed");
    game.Advance(0.5);
    Play("quizUIC", "QUIZ", true, 1.5, true);
    TimeOut("quizUIC", "QUIZ");
    const int quizScore = Score("quizUIC");
    PressNext("quizUIC");
    game.Advance(0.5);
    drive.TapHandler("ResultPopup.OnEndPressed");
    game.Advance(1.0);
    // Practice: no clock, a right and a wrong answer, then back.
    drive.TapHandler("MainMenuUIC.OnPracticePressed");
    game.Advance(0.5);
    Play("practiceUIC", "PRACTICE", true, 1.0);
    Play("practiceUIC", "PRACTICE", false, 2.0);
    const int practiceScore = Score("practiceUIC");
    drive.Back();
    game.Advance(1.0);
    // Marathon: right, wrong, Next, time-out, back.
    drive.TapHandler("MainMenuUIC.OnMarathonPressed");
    game.Advance(0.5);
    Play("marathonUIC", "MARATHON", true, 1.2, true);
    Play("marathonUIC", "MARATHON", false, 0.8);
    PressNext("marathonUIC");
    TimeOut("marathonUIC", "MARATHON");
    const int marathonScore = Score("marathonUIC");
    drive.Back();
    game.Advance(1.0);
    ASSERT_EQ(game.Quit(), 0);

    EXPECT_EQ(game.Query("SELECT mode, final_score, end_reason, ended_at >= started_at FROM sessions ORDER BY id"),
              (std::vector<std::string>{"QUIZ|" + std::to_string(quizScore) + "|menu|1",
                                        "PRACTICE|" + std::to_string(practiceScore) + "|menu|1",
                                        "MARATHON|" + std::to_string(marathonScore) + "|menu|1"}));
    const auto rows = game.Query(
        "SELECT s.mode, a.operation, a.operations, a.tier, a.operation_count, a.outcome, a.timer_slept,"
        " COALESCE(a.time_limit_ms, -1), a.response_ms, a.task <> '' FROM answers a JOIN sessions s ON s.id = a.session_id"
        " ORDER BY a.id");
    ASSERT_EQ(rows.size(), played.size());
    std::map<std::string, std::pair<int, int>> perOperation; // answers, right
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Played& p = played[i];
        SCOPED_TRACE(rows[i]);
        std::vector<std::string> columns;
        for (std::size_t start = 0, bar; start <= rows[i].size(); start = bar + 1) {
            bar = rows[i].find('|', start);
            bar = bar == std::string::npos ? rows[i].size() : bar;
            columns.push_back(rows[i].substr(start, bar - start));
        }
        const std::string expected = p.mode + "|" + p.operation + "|" + p.operation + "|EASY|1|" + p.outcome + "|" +
                                     (p.slept ? "1" : "0");
        EXPECT_EQ(rows[i].substr(0, expected.size()), expected);
        const long limit = std::stol(columns[7]);
        const long response = std::stol(columns[8]);
        EXPECT_EQ(limit < 0, p.mode == "PRACTICE") << "only Practice runs without a clock";
        if (p.outcome == "timeout") {
            EXPECT_NEAR(static_cast<double>(response), static_cast<double>(limit), 50) << "a time-out takes the whole limit";
        } else {
            // From the moment the answers opened: the wait, plus the screen's move for a first task.
            EXPECT_GE(response, std::lround(p.waited * 1000.0));
            EXPECT_LE(response, std::lround(p.waited * 1000.0) + 300);
        }
        EXPECT_EQ(columns[9], "1");
        perOperation[p.operation].first += 1;
        perOperation[p.operation].second += p.outcome == "correct" ? 1 : 0;
    }

    int code = -1;
    const json stats = json::parse(game.Stats("--format json", code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(stats.at("totals"), (json{{"answers", 7}, {"correct", 3}, {"wrong", 2}, {"timedOut", 2}}));
    for (const json& kind : stats.at("allTime")) {
        const auto it = perOperation.find(kind.at("operation"));
        const int expected = it != perOperation.end() && kind.at("tier") == "EASY" ? it->second.first : 0;
        EXPECT_EQ(kind.at("answers"), expected) << kind.dump();
    }
    EXPECT_TRUE(stats.at("practise").is_null()) << "no kind has 20 answers yet";
    const std::string table = game.Stats("", code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(table.find("Answers 7, right 3, timed out 2"), std::string::npos) << table;
    const std::string csv = game.Stats("--format csv", code);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 8) << "a header and one line per answer\n" << csv;
    std::size_t crlf = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) {
        ++crlf;
    }
    EXPECT_EQ(crlf, 8u) << "every line ends with CRLF (RFC 4180)";

    // The screen says the same, row by row.
    game.Start({"--lang", "en"});
    game.OpenProgress();
    EXPECT_TRUE(game.Active(std::string(ProgressGame::SCREEN) + "Content"));
    EXPECT_FALSE(game.Active(std::string(ProgressGame::SCREEN) + "EmptyState"));
    EXPECT_FALSE(game.Active(std::string(ProgressGame::SCREEN) + "noticeText"));
    for (const char* operation : {"ADDITION", "SUBTRACTION", "MULTIPLICATION", "DIVISION"}) {
        SCOPED_TRACE(operation);
        const std::string week = std::string(WEEK) + "Row_" + operation + "_EASY/";
        const std::string row = std::string(ALL_TIME) + "Row_" + operation + "_EASY/";
        const auto it = perOperation.find(operation);
        if (it == perOperation.end()) {
            EXPECT_EQ(game.ScreenText(row + "allAnswers"), "–");
            continue;
        }
        const auto [answers, right] = it->second;
        EXPECT_EQ(game.ScreenText(row + "allAnswers"), std::to_string(answers));
        EXPECT_EQ(game.ScreenText(week + "weekAnswers"), std::to_string(answers));
        EXPECT_EQ(game.ScreenText(row + "allAccuracy"), std::to_string(std::lround(100.0 * right / answers)) + "%");
        EXPECT_NE(game.ScreenText(row + "allMedian").find(" s"), std::string::npos);
    }
    EXPECT_EQ(game.ScreenText(std::string(ALL_TIME) + "Row_DIVISION_HIGH/allAnswers"), "–");
    EXPECT_EQ(game.ScreenText("Content/Pages/Page_2/Daily/maxText"), "7") << "all seven today";
    EXPECT_EQ(game.ScreenText(std::string(PRACTISE) + "adviceText"), "Advice comes after 20 answers of one operation and level.");
    EXPECT_FALSE(game.Active(std::string(ProgressGame::SCREEN) + PRACTISE + "PractiseBtn"));
    // Back closes the screen and leaves the menu.
    game.Client().Back();
    game.Advance(0.2);
    EXPECT_FALSE(game.Active(std::string(ProgressGame::SCREEN).substr(0, std::string(ProgressGame::SCREEN).size() - 1)));
    EXPECT_TRUE(game.Active(AREAS + "mainMenuUIC"));
}

TEST_F(ProgressDriveTest, ANewPlayerSeesTheEmptyStateAndRecordingOffIsSaid)
{
    struct Case {
        std::vector<std::string> args;
        bool recording;
        const char* empty;
    };
    const Case cases[] = {
        {{"--lang", "ru", "--no-history"}, false, "Ответов пока нет.\nСыграйте, и здесь появится ваш прогресс."},
        {{"--lang", "en"}, true, "No answers yet.\nPlay a game, and your progress will show up here."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        game.Start(c.args);
        game.OpenProgress();
        EXPECT_TRUE(game.Active(std::string(ProgressGame::SCREEN) + "EmptyState"));
        EXPECT_FALSE(game.Active(std::string(ProgressGame::SCREEN) + "Content"));
        EXPECT_EQ(game.ScreenText("EmptyState/emptyText"), c.empty);
        EXPECT_EQ(game.Active(std::string(ProgressGame::SCREEN) + "noticeText"), !c.recording);
        if (!c.recording) {
            EXPECT_EQ(game.ScreenText("noticeText"), "Запись выключена (--no-history): новые ответы не сохраняются.");
            game.Client().Back();
            game.Client().TapHandler("MainMenuUIC.OnPracticePressed");
            game.Advance(0.5);
            game.Answer("practiceUIC", true);
            game.Advance(0.5);
        }
        ASSERT_EQ(game.Quit(), 0);
        if (!c.recording) {
            EXPECT_FALSE(std::filesystem::exists(game.HistoryFile())) << "nothing was recorded, nothing created";
            int code = -1;
            EXPECT_EQ(json::parse(game.Stats("--format json", code)).at("totals").at("answers"), 0);
            EXPECT_EQ(code, 0);
        }
    }
}

TEST_F(ProgressDriveTest, ThePageButtonsTurnThePagesRoundAndTheScreenOpensAtTheFirst)
{
    game.SeedKind("ADDITION", "EASY", 1, 30, 27);
    game.Start({"--lang", "en"});
    game.OpenProgress();
    const std::string screen = ProgressGame::SCREEN;
    // Which page shows and the counter; both buttons stay for the focus to stay on.
    auto expectPage = [&](int _page) {
        SCOPED_TRACE("page " + std::to_string(_page));
        for (int page = 1; page <= 3; ++page) {
            EXPECT_EQ(game.Active(screen + PAGES + "Page_" + std::to_string(page)), page == _page) << page;
        }
        EXPECT_EQ(game.ScreenText("Content/pageText"), std::to_string(_page) + " / 3");
        EXPECT_TRUE(game.Active(screen + "Content/PreviousPageBtn"));
        EXPECT_TRUE(game.Active(screen + "Content/NextPageBtn"));
    };
    expectPage(1);
    game.Client().TapHandler("ProgressUIC.OnNextPagePressed");
    expectPage(2);
    EXPECT_EQ(game.ScreenText(std::string(ALL_TIME) + "Row_ADDITION_EASY/allAnswers"), "30");
    game.Client().TapHandler("ProgressUIC.OnNextPagePressed");
    expectPage(3);
    EXPECT_TRUE(game.Active(screen + PAGES + "Page_3/Median/medianChart"));
    game.Client().TapHandler("ProgressUIC.OnPreviousPagePressed");
    expectPage(2);
    // The keys that move the focus reach the buttons, and Enter turns the page, round
    // past the last with the focus still on the button.
    auto framed = [&] { return NodeEndingWith(game.Client().Tree(), "focusFrame").at("frames").get<std::string>(); };
    for (int tab = 0; tab < 6 && !framed().ends_with("/NextPageBtn"); ++tab) {
        game.Client().Ok({{"cmd", "key"}, {"key", "tab"}});
    }
    ASSERT_TRUE(framed().ends_with("/NextPageBtn"));
    game.Client().Ok({{"cmd", "key"}, {"key", "return"}});
    expectPage(3);
    game.Client().Ok({{"cmd", "key"}, {"key", "return"}});
    expectPage(1);
    EXPECT_TRUE(framed().ends_with("/NextPageBtn"));
    // Closed on another page and opened again, the screen starts from its first page.
    game.Client().TapHandler("ProgressUIC.OnNextPagePressed");
    game.Client().Back();
    game.Advance(0.2);
    game.OpenProgress();
    expectPage(1);
    ASSERT_EQ(game.Quit(), 0);
}

TEST_F(ProgressDriveTest, PractiseThisOpensPracticeSetToTheWeakestKind)
{
    game.SeedKind("ADDITION", "EASY", 1, 30, 27);
    game.SeedKind("MULTIPLICATION", "HIGH", 2, 25, 10);
    game.Start({"--lang", "en"});
    game.OpenProgress();
    EXPECT_EQ(game.ScreenText(std::string(PRACTISE) + "adviceText"), "\u00D7  Level 3  2 operations\n40% right (10 of 25) · 2.0 s");
    // `numora stats` names the levels as the screen does.
    int code = -1;
    const std::string table = game.Stats("", code);
    EXPECT_NE(table.find("Practise this: \u00D7 Level 3, 2 operations"), std::string::npos) << table;
    EXPECT_NE(table.find("\u00D7   Level 3 "), std::string::npos) << table;
    EXPECT_EQ(table.find("HIGH"), std::string::npos) << table;
    game.Client().TapHandler("ProgressUIC.OnPractisePressed");
    game.Advance(1.0);
    EXPECT_FALSE(game.Active(std::string(ProgressGame::SCREEN).substr(0, std::string(ProgressGame::SCREEN).size() - 1)));
    EXPECT_TRUE(game.Active(AREAS + "practiceUIC"));
    const std::string settings = AREAS + "practiceUIC/settingsUIE/Buttons/";
    EXPECT_EQ(game.Text(settings + "TierBtn/tierText") + " " + game.Text(settings + "ExprCountBtn/exprCountText") + " " +
                  game.Text(settings + "OperationBtn/operationText"),
              "Level 3 2 operations \u00D7");
    std::vector<std::string> names;
    for (const json& event : game.Client().Events()) {
        names.push_back(event.at("name"));
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), "PRCTC_Show"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "MN_B_Practice"), 0) << "the player pressed no menu button";
    game.Answer("practiceUIC", false);
    game.Advance(0.5);
    ASSERT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Query("SELECT operation, tier, operation_count, outcome FROM answers ORDER BY id DESC LIMIT 1"),
              (std::vector<std::string>{"MULTIPLICATION|HIGH|2|wrong"}));
}

TEST_F(ProgressDriveTest, AKilledGameLosesAtMostTheAnswerInFlight)
{
    game.Start();
    game.Client().TapHandler("MainMenuUIC.OnPracticePressed");
    game.Advance(0.5);
    constexpr int ANSWERS = 6;
    for (int i = 0; i < ANSWERS; ++i) {
        game.Advance(0.4);
        game.Answer("practiceUIC", true);
    }
    game.Client().Kill();
    const int kept = std::stoi(game.Query("SELECT COUNT(*) FROM answers").at(0));
    EXPECT_GE(kept, ANSWERS - 1);
    EXPECT_LE(kept, ANSWERS);
    EXPECT_EQ(game.Query("PRAGMA quick_check"), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(game.Query("SELECT COUNT(*) FROM sessions WHERE ended_at IS NULL"), (std::vector<std::string>{"1"}))
        << "the killed game never ended";

    // The next run goes on in the same file.
    game.Start();
    game.Client().TapHandler("MainMenuUIC.OnPracticePressed");
    game.Advance(0.5);
    game.Answer("practiceUIC", true);
    game.Advance(0.5);
    ASSERT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Query("SELECT COUNT(*) FROM answers"), (std::vector<std::string>{std::to_string(kept + 1)}));
}

} // namespace
} // namespace Numora::App::Testing
