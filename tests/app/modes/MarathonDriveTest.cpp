// SPDX-License-Identifier: GPL-3.0-or-later
#include "../kit/ModeGame.h"

#include "game/data/LevelConfig.h"
#include "game/generators/TaskGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Numora::App::Testing {
namespace {

using Data::ExpressionTier;
using Data::Operation;
using nlohmann::json;

// Plays Marathon runs through the driver and checks how answers, failures and time move the score,
// the task counter and the difficulty. Each test gets its own game on the same seed, so no score
// or step carries over from one test to another. A test reads the task from the screen, lets game
// time pass or answers, then compares the points flash, the total and the counter. Analytics are
// checked through NewEvents(), which hands out each event once, so a check covers just what was
// sent since the call before it.
class MarathonDriveTest : public ::testing::Test {
protected:
    // Answers right with 1.5 s left, past the time bonus: the flash shows the task's base,
    // operation count × (tier + 1) × 10.
    void AnswerRightLate(Operation _operation, ExpressionTier _tier, int _count)
    {
        // The time limit depends on the operation, tier and count, so these must match the task on
        // screen. The wait is counted from now: call this as soon as the task appears, before any
        // of its time has run.
        const float time = Generators::TaskGenerator::TimeFor(Data::LevelConfig(_operation, _tier, _count));
        game.Advance(time - 1.5);
        game.AnswerRight();
    }
    std::string Counter() { return game.Text("tasksInfoUIE/counterText"); }

    ModeGame game{ModeGame::MARATHON, 777};
};

// Each operation keeps its own step on the ladder. After one round of four, addition comes back
// with 2 operations because its own right answer raised it, not the answers to the other three.
TEST_F(MarathonDriveTest, TheOperationsTakeTurnsAtTheirOwnStepsFromEasyOne)
{
    struct Task {
        const char* sign;
        int operations;
        const char* flash;
    };
    const Task tasks[] = {
        {"+", 1, "+30"}, // asleep: the full bonus
        {"-", 1, "+10"}, {"\u00D7", 1, "+10"}, {"\u00F7", 1, "+10"},
        {"+", 2, "+20"}, // addition has climbed one step, still EASY
    };
    const Operation operations[] = {Operation::ADDITION, Operation::SUBTRACTION, Operation::MULTIPLICATION,
                                    Operation::DIVISION, Operation::ADDITION};
    for (int i = 0; i < 5; ++i) {
        const Task& task = tasks[i];
        SCOPED_TRACE(std::to_string(i + 1) + ": " + game.TaskText());
        EXPECT_EQ(Counter(), std::to_string(i + 1) + "/48");
        EXPECT_EQ(game.Sign(), task.sign);
        EXPECT_EQ(game.Operations(), task.operations);
        // The 9 seconds cost nothing because the first task's clock has not started: the flash is
        // the base of 10 with 20 of bonus on top. Later tasks run at once, so they go through the
        // late answer and earn the base alone.
        if (i == 0) {
            EXPECT_TRUE(game.IsActive("taskPanel/taskTimer/zzObj")) << "the first task waits for the player";
            game.Advance(9.0);
            game.AnswerRight();
        } else {
            AnswerRightLate(operations[i], ExpressionTier::EASY, task.operations);
        }
        EXPECT_EQ(game.Flash(), task.flash);
    }
    // 30 + 10 + 10 + 10 + 20, the five flashes together.
    EXPECT_EQ(game.Scores(), 80);
}

TEST_F(MarathonDriveTest, FailuresTakeBackTheLastPointsThenTheOnesBeforeThenNothing)
{
    game.AnswerRight();
    EXPECT_EQ(game.Flash(), "+30");
    // The delay lowers the second award from 30 to 25. With two different amounts, the flashes
    // below show which award is taken back first.
    game.Advance(0.65);
    game.AnswerRight();
    EXPECT_EQ(game.Flash(), "+25");
    EXPECT_EQ(game.Scores(), 55);

    struct Failure {
        const char* flash;
        const char* shown;
    };
    bool first = true;
    for (const Failure& failure : {Failure{"-25", "30"}, Failure{"-30", "0"}, Failure{"0", "0"}}) {
        SCOPED_TRACE(failure.flash);
        // A failed task has to be confirmed with Next before it can be tried again; the first pass
        // already stands on a fresh task.
        if (!first) {
            game.Next();
        }
        first = false;
        // The third task stays multiplication and the counter stays at 3 through all the failures:
        // a wrong answer does not pass the turn on.
        EXPECT_EQ(game.Sign(), "\u00D7");
        game.AnswerWrong();
        EXPECT_EQ(game.Flash(), failure.flash);
        EXPECT_EQ(game.Text("scoresUIE/scoresText"), failure.shown);
        EXPECT_EQ(Counter(), "3/48");
    }
    // Three failures but two presses of Next, hence two MRTHN_B_Ok; the first move is reported
    // once, however many answers follow.
    EXPECT_EQ(Described(game.NewEvents()),
              (std::vector<std::string>{"MRTHN_Show", "MRTHN_EV_FirstMove", "MRTHN_B_Ok", "MRTHN_B_Ok"}));
}

// With no points earned yet there is nothing to take back, so the score stays at 0 instead of
// going negative. Addition is already on its lowest step, so Next brings a task with 1 operation
// again.
TEST_F(MarathonDriveTest, AFailureOnTheFirstTaskTakesNothingAndTheBottomStepStays)
{
    game.AnswerWrong();
    EXPECT_EQ(game.Flash(), "0");
    EXPECT_EQ(game.Scores(), 0);
    game.Next();
    EXPECT_EQ(game.Sign(), "+");
    EXPECT_EQ(game.Operations(), 1);
    AnswerRightLate(Operation::ADDITION, ExpressionTier::EASY, 1);
    EXPECT_EQ(game.Flash(), "+10") << "(EASY, 1) again";
    EXPECT_EQ(Counter(), "2/48");
}

TEST_F(MarathonDriveTest, TheLadderCrossesIntoTheNextTierAndBackAfterATimeOut)
{
    std::vector<int> additions;
    for (int task = 1; task <= 16; ++task) {
        // Four operations take turns, so tasks 1, 5, 9 and 13 are the additions, and each right
        // answer adds one operation to the next of them.
        if (task % 4 == 1) {
            additions.push_back(game.Operations());
        }
        game.AnswerRight();
    }
    EXPECT_EQ(additions, (std::vector<int>{1, 2, 3, 4}));
    // (EASY, 4) answered right climbed to (MEDIUM, 1).
    EXPECT_EQ(game.Sign(), "+");
    EXPECT_EQ(game.Operations(), 1);
    const float mediumTime = Generators::TaskGenerator::TimeFor({Operation::ADDITION, ExpressionTier::MEDIUM, 1});
    // Half a second past the limit, so the task fails without an answer being tapped.
    game.Advance(mediumTime + 0.5);
    EXPECT_EQ(game.Text("taskPanel/taskTimer/timerText"), "0.0");
    EXPECT_TRUE(game.IsNextShown()) << "the time ran out";
    // Read after the time-out, so that the last comparison measures the 40 points of the late
    // answer alone, whatever the time-out did to the score.
    const int scores = game.Scores();

    // (MEDIUM, 1) failed and confirmed falls back to (EASY, 4).
    game.Next();
    EXPECT_EQ(game.Sign(), "+");
    EXPECT_EQ(game.Operations(), 4);
    AnswerRightLate(Operation::ADDITION, ExpressionTier::EASY, 4);
    EXPECT_EQ(game.Flash(), "+40") << "4 operations at EASY";
    EXPECT_EQ(game.Scores(), scores + 40);
    // The failed 17th task kept its number; answering its easier replacement moves the counter to
    // 18.
    EXPECT_EQ(Counter(), "18/48");
}

TEST_F(MarathonDriveTest, BackAfterAFailureEndsTheRunAtTheCurrentTask)
{
    game.AnswerRight();
    game.AnswerRight();
    const int scores = game.Scores();
    game.AnswerWrong();
    const int afterTakeBack = game.Scores();
    // The second award is taken back and the first 30 points remain; this is also the Result
    // reported below, with Level 3 for the task that was failed.
    EXPECT_EQ(afterTakeBack, 30);
    EXPECT_LT(afterTakeBack, scores);
    game.TapHandler("MarathonScreen.OnUIBackPressed");
    EXPECT_EQ(Described(game.NewEvents()),
              (std::vector<std::string>{"MRTHN_Show", "MRTHN_EV_FirstMove", "MRTHN_B_Back",
                                        R"(MRTHN_EV_Result {"Level":3,"Result":30})", "MRTHN_Show"}));
    EXPECT_EQ(Counter(), "1/48") << "the scene starts the next run";
}

TEST_F(MarathonDriveTest, TheFortyEighthRightAnswerShowsTheResultAndEndReportsLevelFortyEight)
{
    for (int task = 1; task <= 48; ++task) {
        EXPECT_EQ(Counter(), std::to_string(task) + "/48");
        game.AnswerRight();
    }
    // The counter stops at the last task instead of moving on to 49.
    EXPECT_EQ(Counter(), "48/48");
    game.Advance(0.5);
    EXPECT_TRUE(game.IsActive("resultPopup"));
    const int scores = game.Scores();
    EXPECT_EQ(game.Text("resultPopup/Dialog/scoresUIE/scoresText"), std::to_string(scores));
    EXPECT_TRUE(game.IsActive("resultPopup/Dialog/scoresUIE/bestTipObj")) << "a first run beats the best of 0";
    game.Screenshot("marathon-result-dark");

    // Also marks everything up to the popup as seen, which the check for an empty list further
    // down relies on.
    json events = game.NewEvents();
    // An ASSERT, because back() on an empty list would be undefined.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(Described(events).back(), "MRTHN_RS_Show {\"Result\":" + std::to_string(scores) + "}");

    // Only the buttons and back leave it: time alone does not.
    game.Advance(5.0);
    EXPECT_TRUE(game.IsActive("resultPopup"));
    EXPECT_TRUE(game.NewEvents().empty());

    // The run's result is reported when End is pressed, not when the popup opens, and the Show of
    // the next run follows it.
    game.TapHandler("ResultPopup.OnEndPressed");
    EXPECT_EQ(Described(game.NewEvents()),
              (std::vector<std::string>{"MRTHN_RS_B_End",
                                        "MRTHN_EV_Result {\"Level\":48,\"Result\":" + std::to_string(scores) + "}",
                                        "MRTHN_Show"}));
    game.Advance(0.5);
    EXPECT_FALSE(game.IsActive("resultPopup"));
    EXPECT_EQ(Counter(), "1/48");
}

} // namespace
} // namespace Numora::App::Testing
