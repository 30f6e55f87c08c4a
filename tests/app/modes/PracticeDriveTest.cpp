// SPDX-License-Identifier: GPL-3.0-or-later
#include "../kit/ModeGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Numora::App::Testing {
namespace {

using nlohmann::json;

// The result a back sent: the event before the next game's "PRCTC_Show".
std::string BackResult(const json& _events)
{
    const std::vector<std::string> lines = Described(_events);
    if (lines.size() < 2 || lines.back() != "PRCTC_Show") {
        return "no game ended";
    }
    return lines[lines.size() - 2];
}

class PracticeDriveTest : public ::testing::Test {
protected:
    void OpenSettings()
    {
        game.TapHandler("SettingsUIE.OnSettingsPressed");
        game.Advance(0.4);
    }
    // Wrong answers one after the other, confirming each with Next but the last.
    void Fail(int _times)
    {
        for (int i = 0; i < _times; ++i) {
            if (i > 0) {
                game.Next();
            }
            game.AnswerWrong();
        }
    }
    std::string Captions()
    {
        return game.Text("settingsUIE/Buttons/TierBtn/tierText") + " " +
               game.Text("settingsUIE/Buttons/ExprCountBtn/exprCountText") + " " +
               game.Text("settingsUIE/Buttons/OperationBtn/operationText");
    }

    ModeGame game{ModeGame::PRACTICE, 4242};
};

TEST_F(PracticeDriveTest, TwoMediumOperationsScoreFortyEitherWayWhateverTheTimeTaken)
{
    EXPECT_FALSE(game.IsActive("taskPanel/taskTimer")) << "Practice runs without a clock";
    EXPECT_FALSE(game.IsActive("settingsUIE/Buttons"));
    EXPECT_EQ(Captions(), "Level 1 1 operation +");
    OpenSettings();
    EXPECT_TRUE(game.IsActive("settingsUIE/Buttons"));
    game.TapHandler("SettingsUIE.OnTierPressed");
    game.TapHandler("SettingsUIE.OnExprCountPressed");
    EXPECT_EQ(Captions(), "Level 2 2 operations +");
    EXPECT_EQ(game.Operations(), 2);
    EXPECT_EQ(game.Sign(), "+");

    struct Step {
        bool right;
        double waitBefore;
        const char* flash;
        int scores;
    };
    const Step steps[] = {
        {true, 0.0, "+40", 40}, {true, 25.0, "+40", 80}, {false, 0.0, "-40", 40},
        {false, 40.0, "-40", 0}, {false, 1.0, "-40", -40}, {true, 9.0, "+40", 0},
    };
    bool afterFailure = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.flash + std::string(" to ") + std::to_string(step.scores));
        game.Advance(step.waitBefore);
        if (afterFailure) {
            game.Next();
        }
        EXPECT_EQ(game.Operations(), 2);
        step.right ? game.AnswerRight() : game.AnswerWrong();
        EXPECT_EQ(game.Flash(), step.flash);
        EXPECT_EQ(game.Scores(), step.scores);
        afterFailure = !step.right;
    }
    EXPECT_EQ(Described(game.NewEvents()),
              (std::vector<std::string>{"PRCTC_Show", "PRCTC_B_SettingsOn", "PRCTC_B_SetLevel", "PRCTC_B_SetCount",
                                        "PRCTC_EV_FirstMove", "PRCTC_B_Ok", "PRCTC_B_Ok", "PRCTC_B_Ok"}));
}

TEST_F(PracticeDriveTest, TheTotalMovesToTheAntiRecordBelowZeroAndBack)
{
    // A first game sets the Practice best to 50, so that the best tip tells the two
    // records apart: the counter shows it only against the record it is showing.
    for (int i = 0; i < 5; ++i) {
        game.AnswerRight();
    }
    EXPECT_TRUE(game.IsBestTipShown());
    EXPECT_EQ(game.Text("scoresUIE/bestTipObj/Text"), "New best!");
    game.TapHandler("PracticeScreen.OnUIBackPressed");
    game.NewEvents();

    game.AnswerRight();
    EXPECT_EQ(game.Scores(), 10);
    EXPECT_FALSE(game.IsBestTipShown()) << "10 against the Practice best of 50";
    OpenSettings();
    game.TapHandler("SettingsUIE.OnTierPressed");
    game.TapHandler("SettingsUIE.OnTierPressed");
    EXPECT_EQ(Captions(), "Level 3 1 operation +");
    EXPECT_EQ(game.Scores(), 10) << "a settings change moves no points";

    game.AnswerWrong();
    EXPECT_EQ(game.Flash(), "-30");
    EXPECT_EQ(game.Scores(), -20);
    EXPECT_TRUE(game.IsBestTipShown()) << "-20 shown from the anti-record, whose best is 0";
    EXPECT_EQ(game.Text("scoresUIE/bestTipObj/Text"), "New low!") << "a total below zero is no best";

    game.Next();
    game.AnswerRight();
    EXPECT_EQ(game.Flash(), "+30");
    EXPECT_EQ(game.Scores(), 10);
    EXPECT_FALSE(game.IsBestTipShown()) << "back on the Practice record, best 50";
    game.AnswerRight();
    game.AnswerRight();
    EXPECT_EQ(game.Scores(), 70);
    EXPECT_TRUE(game.IsBestTipShown());
    EXPECT_EQ(game.Text("scoresUIE/bestTipObj/Text"), "New best!");

    game.TapHandler("PracticeScreen.OnUIBackPressed");
    EXPECT_EQ(Described(game.NewEvents()),
              (std::vector<std::string>{"PRCTC_EV_FirstMove", "PRCTC_B_SettingsOn", "PRCTC_B_SetLevel",
                                        "PRCTC_B_SetLevel", "PRCTC_B_Ok", "PRCTC_B_Back",
                                        R"(PRCTC_EV_BackResult {"Result":70})", "PRCTC_Show"}));
}

// The sounds played since the last call, by name.
std::vector<std::string> Sounds(ModeGame& _game)
{
    std::vector<std::string> names;
    const json answer = _game.Client().Ok({{"cmd", "sounds"}});
    for (const json& sound : answer.at("sounds")) {
        names.push_back(sound.at("name").get<std::string>());
    }
    return names;
}

TEST_F(PracticeDriveTest, ANewLowComesWithTheMissAloneAndARightPickIsMarkedOnItsButton)
{
    Sounds(game);
    game.AnswerWrong();
    EXPECT_EQ(game.Text("scoresUIE/bestTipObj/Text"), "New low!");
    EXPECT_EQ(Sounds(game), std::vector<std::string>{"wrong"}) << "no fanfare for a new low";
    game.Next();

    const int right = game.RightIndex();
    const std::string mark = ModeGame::ButtonPath(right) + "/answerMark";
    game.Answer(right);
    EXPECT_EQ(Sounds(game), (std::vector<std::string>{"press", "right"}));
    ASSERT_TRUE(game.IsActive(mark)) << "the pick is marked though the next task is already on the buttons";
    EXPECT_EQ(game.Text(mark), "✓");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game.IsActive(ModeGame::ButtonPath(i) + "/answerMark"), i == right) << i;
    }
    game.Advance(0.5);
    EXPECT_FALSE(game.IsActive(mark)) << "the mark goes before the player reads the new answers";

    // A miss right after a right pick shows its own marks only.
    const int next = game.RightIndex();
    game.Answer(next);
    game.AnswerWrong();
    EXPECT_EQ(game.Text(ModeGame::ButtonPath(game.RightIndex()) + "/answerMark"), "✓");
    int marks = 0;
    for (int i = 0; i < 4; ++i) {
        marks += game.IsActive(ModeGame::ButtonPath(i) + "/answerMark") ? 1 : 0;
    }
    EXPECT_EQ(marks, 2) << "✗ on the pick and ✓ on the right answer";
}

TEST_F(PracticeDriveTest, ASettingsChangeReplacesTheTaskHidesNextAndMovesNoPoints)
{
    game.AnswerWrong();
    EXPECT_EQ(game.Flash(), "-10");
    EXPECT_EQ(game.Scores(), -10);
    game.Advance(0.4);
    EXPECT_TRUE(game.IsNextShown());
    const std::string failedTask = game.TaskText();
    game.NewEvents();

    OpenSettings();
    game.TapHandler("SettingsUIE.OnOperationPressed");
    game.Advance(0.4);
    EXPECT_FALSE(game.IsNextShown());
    EXPECT_NE(game.TaskText(), failedTask);
    EXPECT_EQ(game.Sign(), "-");
    EXPECT_EQ(game.Scores(), -10);
    EXPECT_EQ(Described(game.NewEvents()), (std::vector<std::string>{"PRCTC_B_SettingsOn", "PRCTC_B_SetSign"}));

    // The new task is open at once.
    game.AnswerRight();
    EXPECT_EQ(game.Flash(), "+10");
    EXPECT_EQ(game.Scores(), 0);
    EXPECT_TRUE(game.NewEvents().empty()) << "no second first move, no Next";
}

TEST_F(PracticeDriveTest, BackEndsWithTheSignedTotalAndOnlyADeeperTotalBeatsTheAntiRecord)
{
    // Back before any answer.
    game.SystemBack();
    EXPECT_EQ(Described(game.NewEvents()),
              (std::vector<std::string>{"PRCTC_Show", "PRCTC_B_SysBack", "PRCTC_EV_SilentBack",
                                        R"(PRCTC_EV_BackResult {"Result":0})", "PRCTC_Show"}));

    // -30 becomes the anti-record.
    Fail(3);
    EXPECT_EQ(game.Scores(), -30);
    game.TapHandler("PracticeScreen.OnUIBackPressed");
    EXPECT_EQ(BackResult(game.NewEvents()), R"(PRCTC_EV_BackResult {"Result":-30})");

    // -50 beats it: the tip comes only past -30.
    Fail(3);
    EXPECT_FALSE(game.IsBestTipShown()) << "-30 against -30";
    game.Next();
    game.AnswerWrong();
    EXPECT_TRUE(game.IsBestTipShown()) << "-40 against -30";
    game.Next();
    game.AnswerWrong();
    EXPECT_EQ(game.Scores(), -50);
    game.SystemBack();
    EXPECT_EQ(BackResult(game.NewEvents()), R"(PRCTC_EV_BackResult {"Result":-50})");

    // -20 does not.
    Fail(2);
    game.SystemBack();
    EXPECT_EQ(BackResult(game.NewEvents()), R"(PRCTC_EV_BackResult {"Result":-20})");

    Fail(5);
    EXPECT_EQ(game.Scores(), -50);
    EXPECT_FALSE(game.IsBestTipShown()) << "the anti-record is still -50";
    game.Next();
    game.AnswerWrong();
    EXPECT_TRUE(game.IsBestTipShown()) << "-60 against -50";
}

TEST_F(PracticeDriveTest, SettingsSurviveARestartOfTheProcess)
{
    OpenSettings();
    for (const char* handler : {"SettingsUIE.OnOperationPressed", "SettingsUIE.OnOperationPressed",
                                "SettingsUIE.OnTierPressed", "SettingsUIE.OnTierPressed",
                                "SettingsUIE.OnExprCountPressed", "SettingsUIE.OnExprCountPressed"}) {
        game.TapHandler(handler);
    }
    EXPECT_EQ(Captions(), "Level 3 3 operations \u00D7");

    game.Restart();
    EXPECT_EQ(Captions(), "Level 3 3 operations \u00D7");
    EXPECT_EQ(game.Operations(), 3);
    EXPECT_EQ(game.Sign(), "\u00D7");
    game.AnswerRight();
    EXPECT_EQ(game.Flash(), "+90") << "3 operations at HIGH";
}

TEST_F(PracticeDriveTest, FourOperationHighTasksStayOnOneLineWithARealMinus)
{
    OpenSettings();
    for (int i = 0; i < 2; ++i) {
        game.TapHandler("SettingsUIE.OnTierPressed");
    }
    for (int i = 0; i < 3; ++i) {
        game.TapHandler("SettingsUIE.OnExprCountPressed");
    }
    ASSERT_EQ(Captions().substr(0, 20), "Level 3 4 operations");
    const std::string minus = "\u2212";
    for (int operation = 0; operation < 4; ++operation) {
        if (operation > 0) {
            game.TapHandler("SettingsUIE.OnOperationPressed");
            game.Advance(0.4);
        }
        for (int task = 0; task < 6; ++task) {
            const json node = game.Node("taskPanel/TaskCard/taskText");
            const std::string text = node.at("text");
            const std::string drawn = node.at("drawn");
            SCOPED_TRACE(text);
            // Shrunk within its floor, never wrapped.
            EXPECT_EQ(node.at("lines"), 1);
            EXPECT_GE(node.at("drawnFontSize").get<double>(), 70.0 * 0.6);
            EXPECT_LE(node.at("drawnFontSize").get<double>(), 70.0);
            // The text keeps the hyphen; the drawing has the minus sign in its place.
            EXPECT_EQ(text.find(minus), std::string::npos);
            std::string expected = text;
            for (std::size_t at = expected.find(" - "); at != std::string::npos; at = expected.find(" - ", at)) {
                expected.replace(at + 1, 1, minus);
            }
            EXPECT_EQ(drawn, expected);
            game.AnswerRight();
        }
    }
}

} // namespace
} // namespace Numora::App::Testing
