// SPDX-License-Identifier: GPL-3.0-or-later
#include "../kit/ModeGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Numora::App::Testing {
namespace {

using nlohmann::json;

constexpr int SESSION_TASKS = 20;

// A Training session played through the driver: every task is one fact, each answered at
// once, right unless _isWrong says otherwise. Returns how often each task text came.
std::map<std::string, int> PlaySession(ModeGame& _game, bool (*_isWrong)(const std::string& _task))
{
    std::map<std::string, int> seen;
    for (int task = 0; task < SESSION_TASKS; ++task) {
        const std::string text = _game.TaskText();
        EXPECT_EQ(_game.Operations(), 1) << text;
        ++seen[text];
        _game.Advance(1.0);
        if (_isWrong(text)) {
            _game.AnswerWrong();
            _game.Next();
        } else {
            _game.AnswerRight();
        }
    }
    _game.Advance(0.6);
    return seen;
}

bool NeverWrong(const std::string& /*_task*/) { return false; }

// The group answered wrong: the sums that are odd ("1 + 2", "4 + 1"), about half of the
// first facts a new player meets.
bool OddSum(const std::string& _task)
{
    int left = 0;
    int right = 0;
    return std::sscanf(_task.c_str(), "%d + %d", &left, &right) == 2 && (left + right) % 2 == 1;
}

// A new player's first session is a placement: eight quick right answers pass + within 10,
// eight more - within 10, and the session's last four tasks check the third stage, on
// which it places the player.
TEST(TrainingDriveTest, AFirstSessionPlacesANewPlayerAndEndsOnWhatMoved)
{
    ModeGame game(ModeGame::TRAINING, 7);
    EXPECT_TRUE(game.IsActive("taskPanel/taskTimer")) << "every fact runs on its own countdown";
    std::vector<std::string> order;
    for (int task = 0; task < SESSION_TASKS; ++task) {
        order.push_back(game.TaskText());
        EXPECT_EQ(game.Operations(), 1) << order.back();
        game.Advance(1.0);
        game.AnswerRight();
    }
    game.Advance(0.6);
    for (int task = 0; task < SESSION_TASKS; ++task) {
        const char* sign = task < 8 ? " + " : task < 16 ? " - " : nullptr;
        if (sign != nullptr) {
            EXPECT_NE(order[static_cast<std::size_t>(task)].find(sign), std::string::npos) << task << ": " << order[static_cast<std::size_t>(task)];
        }
    }
    ASSERT_TRUE(game.IsActive("endPopup/Dialog")) << "the end card comes after the twentieth task";
    EXPECT_EQ(game.Text("endPopup/Dialog/rightText"), "20/20");
    EXPECT_EQ(game.Text("endPopup/Dialog/streakText"), "Days in a row: 1");
    EXPECT_EQ(game.Text("endPopup/Dialog/stageText").rfind("Placed on stage 3: ", 0), 0u)
        << game.Text("endPopup/Dialog/stageText");
    EXPECT_EQ(game.Text("endPopup/Dialog/masteredText").rfind("Facts mastered: ", 0), 0u);
    EXPECT_EQ(game.Text("endPopup/Dialog/dueText").rfind("Due tomorrow: ", 0), 0u);

    // Its own events only, under its prefix: nothing of the other modes, no leaderboard.
    const std::vector<std::string> names = game.EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "TRN_Show"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "TRN_EV_FirstMove"), names.end());
    int ends = 0;
    for (const json& event : game.Events()) {
        const std::string name = event.at("name").get<std::string>();
        EXPECT_TRUE(name.rfind("TRN_", 0) == 0 || name.rfind("APP_", 0) == 0) << name;
        if (name == "TRN_EV_End") {
            ++ends;
            EXPECT_EQ(event.at("params").at("Tasks"), SESSION_TASKS);
            EXPECT_EQ(event.at("params").at("Right"), SESSION_TASKS);
            EXPECT_EQ(event.at("params").at("Stage"), 3);
            EXPECT_EQ(event.at("params").at("Placed"), 3);
        }
    }
    EXPECT_EQ(ends, 1);

    // Again starts a session on the stage placed, without checks; the place holds after a
    // restart.
    game.TapHandler("TrainingEndPopup.OnAgainPressed");
    game.Advance(0.6);
    EXPECT_FALSE(game.IsActive("endPopup"));
    PlaySession(game, NeverWrong);
    EXPECT_EQ(game.Text("endPopup/Dialog/stageText").rfind("Stage 3: ", 0), 0u) << game.Text("endPopup/Dialog/stageText");
    game.Restart();
    PlaySession(game, NeverWrong);
    EXPECT_EQ(game.Text("endPopup/Dialog/stageText").rfind("Stage 3: ", 0), 0u) << game.Text("endPopup/Dialog/stageText");
}

TEST(TrainingDriveTest, FactsAnsweredWrongComeBackMoreOftenThanTheRest)
{
    ModeGame game(ModeGame::TRAINING, 11);
    const std::map<std::string, int> seen = PlaySession(game, OddSum);
    double wrongShown = 0;
    double wrongFacts = 0;
    double rightShown = 0;
    double rightFacts = 0;
    for (const auto& [text, count] : seen) {
        (OddSum(text) ? wrongShown : rightShown) += count;
        (OddSum(text) ? wrongFacts : rightFacts) += 1;
    }
    ASSERT_GT(wrongFacts, 0) << "the session asked no fact of the group";
    ASSERT_GT(rightFacts, 0) << "the session asked no fact outside the group";
    EXPECT_GT(wrongShown / wrongFacts, 1.5 * (rightShown / rightFacts))
        << wrongShown << " tasks of " << wrongFacts << " missed facts, " << rightShown << " of " << rightFacts
        << " known ones";
    EXPECT_TRUE(game.IsActive("endPopup/Dialog"));
}

TEST(TrainingDriveTest, ASeededSessionRepeatsTaskForTask)
{
    std::vector<std::map<std::string, int>> runs;
    for (int run = 0; run < 2; ++run) {
        ModeGame game(ModeGame::TRAINING, 5);
        runs.push_back(PlaySession(game, OddSum));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
} // namespace Numora::App::Testing
