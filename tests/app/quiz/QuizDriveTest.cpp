// SPDX-License-Identifier: GPL-3.0-or-later
// The Quiz played headless through the driver on seeded games.
#include "../kit/ModeGame.h"

#include "game/managers/GameInfo.h"
#include "game/ui/taskpanel/TaskTimerUIE.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace Numora::App::Testing {
namespace {

using Colors::ColoredType;
using nlohmann::json;

// The other tests add a small offset to this seed, so each plays its own game and still gets the
// same tasks on every run.
constexpr std::uint64_t SEED = 20250607;

TEST(QuizDrive, FirstAnswerOnASleepingTimerScoresThirtyAndATimedOneByTheTimeLeft)
{
    ModeGame game(ModeGame::QUIZ, SEED);
    EXPECT_EQ(game.Text("levelInfoUIE/infoText"), "1-1");
    EXPECT_EQ(game.Text("scoresUIE/scoresText"), "0");
    EXPECT_TRUE(game.IsActive("taskPanel/taskTimer/zzObj"));
    EXPECT_FALSE(game.IsActive("taskPanel/blockerObj"));
    EXPECT_EQ(game.Node("taskPanel/TaskCard/taskText").at("fontSize"), 90);

    // A sleeping timer does not count: the first answer has all its time.
    game.Advance(3.0);
    EXPECT_EQ(game.Text("taskPanel/taskTimer/timerText"), "5.0");
    game.AnswerRight();
    // The frame count right after the first answer is the moment the second task's timer starts.
    // It is the base for both time calculations below.
    const long started = game.FramesRun();
    EXPECT_EQ(game.Scores(), 30);
    EXPECT_EQ(game.Text("taskPanel/addScoresUIE/scoresText"), "+30");
    EXPECT_FALSE(game.IsActive("taskPanel/taskTimer/zzObj"));
    EXPECT_EQ(game.Events(), json::array({Event("QZ_Show"), Event("QZ_EV_FirstMove")}));

    // The second task runs at once; its points follow the time left when it is answered.
    game.Advance(1.0);
    const float fullTime = 5.0f;
    // The time left is the full five seconds less the clock gone by since the first answer. About
    // 60 frames later that is near 4.0. Subtracting two ClockAt sums, rather than dividing frames
    // by 60, keeps the rounding of the game's own clock.
    const float shownLeft =
        fullTime - static_cast<float>(ModeGame::ClockAt(game.FramesRun()) - ModeGame::ClockAt(started));
    // The timer's own rounding gives whole tenths, so the test repeats no rounding rule. A value
    // of 43 is then split by / 10 and % 10 into "4.3".
    const auto tenths = UIElements::TaskPanel::TaskTimerUIE::ShowTimeOf(shownLeft);
    EXPECT_EQ(game.Text("taskPanel/taskTimer/timerText"),
              std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    game.AnswerRight();
    // This is worked out again after the answer, because the frame count may have moved on since
    // the label was read, and the points depend on the time at the answer itself.
    const float remaining =
        fullTime - static_cast<float>(ModeGame::ClockAt(game.FramesRun()) - ModeGame::ClockAt(started));
    const int points = Managers::GameInfo::CalculateScoresByTime(1, 0, fullTime, remaining);
    // Strictly between 10 and 30: below the full award the sleeping timer gave, so the second that
    // passed did cost points.
    EXPECT_GT(points, 10);
    EXPECT_LT(points, 30);
    EXPECT_EQ(game.Scores(), 30 + points);
    EXPECT_EQ(game.Text("taskPanel/addScoresUIE/scoresText"), "+" + std::to_string(points));
    // Right answers never colour the buttons.
    game.Advance(0.3);
    // The wait above gives a colour change the time to show; a check straight after the tap could
    // miss it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(SameColor(game.Tint(ModeGame::ButtonPath(i)), game.Theme().ColorOf(ColoredType::BUTTON)));
    }
}

TEST(QuizDrive, LevelsOfFourOperationsMakeSegmentsOfThreeWithOneMoreOperationEach)
{
    ModeGame game(ModeGame::QUIZ, SEED + 1);
    // A set drops duplicates, so four tasks can fill it with four signs just when no operation
    // comes twice in the level.
    std::set<std::string> signs;
    for (int task = 0; task < 4; ++task) {
        // The label is read before each answer, so it has to stay at 1-1 through all four tasks
        // and change with the fourth answer.
        EXPECT_EQ(game.Text("levelInfoUIE/infoText"), "1-1");
        EXPECT_EQ(OperationsIn(game.TaskText()), 1);
        signs.insert(TopSign(game.TaskText()));
        game.AnswerRight();
    }
    // One task per operation in a level.
    EXPECT_EQ(signs, (std::set<std::string>{"+", "-", "×", "÷"}));
    EXPECT_EQ(game.Text("levelInfoUIE/infoText"), "1-2");
    const Colors::ColorsTheme& theme = game.Theme();
    EXPECT_TRUE(SameColor(game.ColorOf("levelInfoUIE/tasksImages/0"), theme.ColorOf(ColoredType::TASK_INDICATOR)));
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(SameColor(game.ColorOf("levelInfoUIE/tasksImages/" + std::to_string(i)),
                              theme.ColorOf(ColoredType::BUTTON)));
    }
    // One answer into level 1-2: the first mark turns to the finished colour and the current-task
    // colour moves on to the second.
    game.AnswerRight();
    EXPECT_TRUE(SameColor(game.ColorOf("levelInfoUIE/tasksImages/0"), theme.ColorOf(ColoredType::FIELD)));
    EXPECT_TRUE(SameColor(game.ColorOf("levelInfoUIE/tasksImages/1"), theme.ColorOf(ColoredType::TASK_INDICATOR)));

    // Five answers are given by now: four for level 1-1 and one for 1-2. Tasks 5 to 11 add seven,
    // which makes twelve, or three levels of four, so the next task opens segment 2.
    for (int task = 5; task < 12; ++task) {
        game.AnswerRight();
    }
    EXPECT_EQ(game.Text("levelInfoUIE/infoText"), "2-1");
    EXPECT_EQ(OperationsIn(game.TaskText()), 2);
    // Two EASY operations: 2 + 3 · 1 · 2 seconds.
    EXPECT_EQ(game.Text("taskPanel/taskTimer/timerText"), "8.0");
    EXPECT_EQ(game.Node("taskPanel/TaskCard/taskText").at("fontSize"), 90);
}

TEST(QuizDrive, AWrongPickShowsRedAndGreenThenReviveRestartAndNoSecondRevive)
{
    ModeGame game(ModeGame::QUIZ, SEED + 2);
    game.AnswerRight();
    game.AnswerRight();
    // The score before the failure is the base for the rest of the test: the wrong pick, the
    // result events, the popup and the revive must all show this same number.
    const int scores = game.Scores();
    ASSERT_GT(scores, 0);
    // The sign is read while the failing task is still on screen, since the revive replaces the
    // task and has to keep its operation.
    const std::string failedSign = TopSign(game.TaskText());
    const int right = game.RightIndex();
    const int wrong = game.WrongIndex();
    game.Answer(wrong);
    // The tints are read after a short wait, so the buttons have had time to change from their
    // usual colour.
    game.Advance(0.3);
    const Colors::ColorsTheme& theme = game.Theme();
    EXPECT_TRUE(SameColor(game.Tint(ModeGame::ButtonPath(wrong)), theme.ColorOf(ColoredType::ANSWER_RED)));
    EXPECT_TRUE(SameColor(game.Tint(ModeGame::ButtonPath(right)), theme.ColorOf(ColoredType::ANSWER_GREEN)));
    EXPECT_TRUE(game.IsActive("taskPanel/blockerObj"));
    EXPECT_TRUE(game.IsActive("taskPanel/nextUIE/NextBtn"));
    EXPECT_EQ(game.Scores(), scores); // a wrong answer costs nothing
    EXPECT_EQ(game.Text("levelInfoUIE/infoText"), "1-1");

    // A second press on the blocked answers does nothing.
    EXPECT_EQ(game.Client().TapPath(game.PathOf(ModeGame::ButtonPath(right))).at("hit"),
              game.PathOf("taskPanel/blockerObj"));
    EXPECT_THROW(game.Answer(right), std::runtime_error) << "the kit lets no blocked answer pass for a press";

    // The number of events so far marks a starting point, so that EventsAfter compares just what
    // the next press causes.
    std::size_t seen = game.Events().size();
    game.TapHandler("NextUIE.OnBtnPressed");
    EXPECT_EQ(game.EventsAfter(seen),
              json::array({Event("QZ_B_Ok"), Event("QZ_EV_Result", {{"Level", 1}, {"Result", scores}}),
                           Event("QZ_RS_Show", {{"HasRevive", "True"}, {"Level", 1}, {"Result", scores}})}));
    EXPECT_TRUE(game.IsActive("resultPopup"));
    // This is the first failure of a game with an answered task, so a revive is on offer, in line
    // with HasRevive "True" in the event.
    EXPECT_TRUE(game.IsActive("resultPopup/Dialog/reviveBtnObj"));
    EXPECT_EQ(game.Text("resultPopup/Dialog/scoresUIE/scoresText"), std::to_string(scores));
    EXPECT_TRUE(game.IsActive("resultPopup/Dialog/scoresUIE/bestTipObj")); // the first best of this record

    // The run had points and the player never answered the sign-in: it is asked for, and
    // the score reaches the Quiz board once signed in.
    game.Advance(0.2);
    const json events = game.Events();
    EXPECT_EQ(events.back(), Event("GPG_EV_SignIn", {{"Result", "True"}}));
    const json boards = game.Client().Ok({{"cmd", "leaderboards"}});
    EXPECT_NE(boards.dump().find(std::to_string(scores)), std::string::npos) << boards.dump();

    // A tap outside the dialog does nothing.
    seen = game.Events().size();
    game.TapHandler("ResultPopup.OnRaycastBlockPressed");
    EXPECT_TRUE(game.IsActive("resultPopup"));
    EXPECT_EQ(game.Events().size(), seen);

    game.TapHandler("ResultPopup.OnRevivePressed");
    EXPECT_EQ(game.EventsAfter(seen),
              json::array({Event("QZ_RS_B_Revive"), Event("QZ_EV_Revive", {{"Level", 1}, {"Result", scores}})}));
    // The popup takes time to hide, so its state and the new task are checked half a second after
    // the press.
    game.Advance(0.5);
    EXPECT_FALSE(game.IsActive("resultPopup"));
    // The same operation in a new task, on a sleeping timer, level and score kept.
    EXPECT_EQ(TopSign(game.TaskText()), failedSign);
    EXPECT_TRUE(game.IsActive("taskPanel/taskTimer/zzObj"));
    EXPECT_FALSE(game.IsActive("taskPanel/nextUIE/NextBtn"));
    EXPECT_EQ(game.Scores(), scores);
    // Six seconds is more than the whole five of this task. A running timer would be at zero by
    // now, so "5.0" proves that it sleeps.
    game.Advance(6.0);
    EXPECT_EQ(game.Text("taskPanel/taskTimer/timerText"), "5.0");

    // The second failure of the game offers no revive.
    game.AnswerWrong();
    game.Advance(0.3); // Next pops in
    seen = game.Events().size();
    game.TapHandler("NextUIE.OnBtnPressed");
    // Just the last event is compared here: the revive flag is now "False", while level and score
    // are still those of the first failure.
    EXPECT_EQ(game.EventsAfter(seen).back(),
              Event("QZ_RS_Show", {{"HasRevive", "False"}, {"Level", 1}, {"Result", scores}}));
    EXPECT_FALSE(game.IsActive("resultPopup/Dialog/reviveBtnObj"));
    EXPECT_FALSE(game.IsActive("resultPopup/Dialog/scoresUIE/bestTipObj")); // no better than the best

    // Restart: a new game from 1-1 with its own revive.
    game.TapHandler("ResultPopup.OnRestartPressed");
    game.Advance(0.5);
    EXPECT_EQ(game.Scores(), 0);
    EXPECT_EQ(game.Text("levelInfoUIE/infoText"), "1-1");
    EXPECT_TRUE(game.IsActive("taskPanel/taskTimer/zzObj"));
    // One right answer and then a failure repeats the path of the first game. The revive button
    // shows again, so the revive spent earlier doesn't carry over a restart.
    game.AnswerRight();
    game.AnswerWrong();
    game.Advance(0.3);
    game.TapHandler("NextUIE.OnBtnPressed");
    EXPECT_TRUE(game.IsActive("resultPopup/Dialog/reviveBtnObj"));
}

TEST(QuizDrive, ATimeOutShowsTheRightAnswerInBlueWithNothingLeft)
{
    ModeGame game(ModeGame::QUIZ, SEED + 3);
    // The first answer wakes the timer. Without it the task would wait on a sleeping timer and
    // never run out.
    game.AnswerRight();
    const int right = game.RightIndex();
    const std::size_t seen = game.Events().size();
    // Half a second past the five this task has, so the time is surely up and the colours have had
    // time to change.
    game.Advance(5.5);
    const Colors::ColorsTheme& theme = game.Theme();
    EXPECT_EQ(game.Text("taskPanel/taskTimer/timerText"), "0.0");
    EXPECT_TRUE(SameColor(game.ColorOf("taskPanel/taskTimer/timerText"), theme.ColorOf(ColoredType::RED_TEXT)));
    EXPECT_TRUE(SameColor(game.ColorOf("taskPanel/taskTimer/titleText"), theme.ColorOf(ColoredType::RED_TEXT)));
    // Blue marks the right answer after a time-out, where a wrong pick shows it in green. Nobody
    // pressed a button here, so none is red.
    EXPECT_TRUE(SameColor(game.Tint(ModeGame::ButtonPath(right)), theme.ColorOf(ColoredType::ANSWER_BLUE)));
    EXPECT_TRUE(game.IsActive("taskPanel/nextUIE/NextBtn"));
    EXPECT_EQ(game.Events().size(), seen); // the quiz waits for Next

    // Next by keyboard, through the button's own handler.
    game.Key("enter");
    // Only the first new event matters here: it is the same one a tap on Next sends, which shows
    // that the key takes the same path.
    EXPECT_EQ(game.EventsAfter(seen).at(0), Event("QZ_B_Ok"));
    EXPECT_TRUE(game.IsActive("resultPopup"));
}

TEST(QuizDrive, BackBeforeAnyAnswerEndsSilentlyThroughThePopup)
{
    ModeGame game(ModeGame::QUIZ, SEED + 4);
    game.TapHandler("QuizScreen.OnUIBackPressed");
    // The game has just begun, so its whole event list can be compared from the first entry. With
    // nothing answered the result is 0 and no revive is offered.
    EXPECT_EQ(game.Events(),
              json::array({Event("QZ_Show"), Event("QZ_B_Back"), Event("QZ_EV_Result", {{"Level", 1}, {"Result", 0}}),
                           Event("QZ_RS_Show", {{"HasRevive", "False"}, {"Level", 1}, {"Result", 0}})}));
    EXPECT_FALSE(game.IsActive("resultPopup/Dialog/reviveBtnObj"));
    EXPECT_TRUE(game.IsActive("taskPanel/blockerObj"));
    const std::size_t seen = game.Events().size();
    game.TapHandler("ResultPopup.OnEndPressed");
    // The scene starts the next game when one ends.
    EXPECT_EQ(game.EventsAfter(seen),
              json::array({Event("QZ_RS_B_End"), Event("QZ_EV_SilentBack"), Event("QZ_Show")}));
}

TEST(QuizDrive, ABackPressWhileThePopupShowsEndsTheGameOnce)
{
    ModeGame game(ModeGame::QUIZ, SEED + 5);
    game.AnswerRight();
    // The score is read before leaving, because the next game starts by itself and shows 0.
    const int scores = game.Scores();
    // The first press is handled by the quiz, which ends the run and opens the popup. The second,
    // further down, is handled by the popup and logs a different event.
    game.Key("back");
    EXPECT_TRUE(game.IsActive("resultPopup"));
    game.Advance(0.3); // the sign-in it asked for completes
    // The starting point is taken after the sign-in is done; otherwise its event could land in the
    // list compared below.
    std::size_t seen = game.Events().size();
    game.Key("back");
    game.Key("back"); // while the popup hides
    game.Advance(0.5);
    EXPECT_FALSE(game.IsActive("resultPopup"));
    // The list is compared whole, so one more event from the third press, or a second new game,
    // would fail the test.
    EXPECT_EQ(game.EventsAfter(seen), json::array({Event("QZ_RS_B_SysBack"), Event("QZ_Show")}));
    // These counts cover the run from its start, since the list above leaves out what came before
    // the popup. One result and one back press prove that the game ended once.
    std::vector<std::string> names = game.EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "QZ_EV_Result"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "QZ_B_SysBack"), 1);
    // The game that ended had its score; the next one starts from nothing.
    EXPECT_GT(scores, 0);
    EXPECT_EQ(game.Scores(), 0);
}

TEST(QuizDrive, KeysOneToFourAnswerOnlyWhileTheAnswersAreOpen)
{
    ModeGame game(ModeGame::QUIZ, SEED + 6);
    // Buttons count from 0 and keys from 1, so the button at index 2 is answered by key "3".
    game.Key(std::to_string(game.RightIndex() + 1));
    EXPECT_EQ(game.Scores(), 30);
    const int wrong = game.WrongIndex();
    game.Key(std::to_string(wrong + 1));
    game.Advance(0.3);
    EXPECT_TRUE(SameColor(game.Tint(ModeGame::ButtonPath(wrong)), game.Theme().ColorOf(ColoredType::ANSWER_RED)));
    // Blocked now: another key neither answers nor recolours.
    const int right = game.RightIndex();
    // The events are counted after the wrong pick, so the two key presses below have to leave the
    // number unchanged.
    const std::size_t seen = game.Events().size();
    game.Key(std::to_string(right + 1));
    // This key belongs to the button two places on from the one picked, wrapping round. For wrong
    // = 3 it is (3 + 2) % 4 = 1, so key "2".
    game.Key(std::to_string((wrong + 2) % 4 + 1));
    game.Advance(0.3);
    EXPECT_EQ(game.Events().size(), seen);
    EXPECT_EQ(game.Scores(), 30);
    // Space works as Next once the answers are blocked, and the popup follows.
    game.Key("space");
    EXPECT_TRUE(game.IsActive("resultPopup"));
}

} // namespace
} // namespace Numora::App::Testing
