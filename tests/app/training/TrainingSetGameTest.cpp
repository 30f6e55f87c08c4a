// SPDX-License-Identifier: GPL-3.0-or-later
// Training on a set of the player's choosing, in the whole game on the manual clock: a cell
// of the fact map starts a session on that fact's group.
#include "tests/app/game/InProcessGame.h"
#include "../kit/DriveClient.h"
#include "../kit/TaskText.h"

#include "game/learning/Fact.h"
#include "game/learning/FactSet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace {

using nlohmann::json;
using Numora::Learning::FactSet;

const std::string TRAINING = "Canvas/GameController/SafeZone/trainingUIC";

class TrainingSetGameTest : public ::testing::Test, protected Numora::Testing::InProcessGame {
protected:
    TrainingSetGameTest()
    {
        Numora::App::AppOptions options;
        options.seed = 9;
        Start("training-set", options);
        Advance(3.0);
    }
    void Advance(double _seconds) { Request({{"cmd", "advance"}, {"seconds", _seconds}}); }
    json Tree() { return Request({{"cmd", "tree"}}).at("nodes"); }
    void Tap(const std::string& _handler)
    {
        Request({{"cmd", "tap"}, {"handler", _handler}});
        Advance(1.0);
    }
    std::string PathEndingWith(const std::string& _suffix)
    {
        return Numora::App::Testing::NodeEndingWith(Tree(), _suffix).at("path").get<std::string>();
    }
    std::string TaskText()
    {
        return Numora::App::Testing::NodeAt(Tree(), TRAINING + "/taskPanel/TaskCard/taskText").at("text");
    }
    // Plays a whole session right; returns the facts it asked.
    std::set<std::string> PlaySession()
    {
        std::set<std::string> asked;
        for (int task = 0; task < 20; ++task) {
            asked.insert(TaskText());
            const int right = Numora::App::Testing::RightAnswerIndex(Tree(), TRAINING);
            Request({{"cmd", "tap"}, {"path", TRAINING + "/taskPanel/buttons/" + std::to_string(right)}});
            Advance(1.0);
        }
        return asked;
    }
    void OpenTimesTable()
    {
        Tap("MainMenuUIC.OnProgressPressed");
        Tap("ProgressUIC.OnFactMapPressed");
        Tap("FactMapUIE.OnTablePressed");
    }
};

TEST_F(TrainingSetGameTest, ATapOnACellOfTheTimesTableTrainsThatTable)
{
    OpenTimesTable();
    // Row 7, column 8: 7 × 8, of the table of 7.
    Request({{"cmd", "tap"}, {"path", PathEndingWith("factMap/Grid/cell_6_7")}});
    Advance(1.0);
    ASSERT_TRUE(Numora::App::Testing::NodeAt(Tree(), TRAINING).at("active").get<bool>()) << "Training opened";
    const FactSet seven = *FactSet::Parse("m7");
    const std::set<std::string> asked = PlaySession();
    EXPECT_GT(asked.size(), 4u);
    for (const std::string& text : asked) {
        const auto fact = Numora::Learning::ParseFact(text);
        ASSERT_TRUE(fact.has_value()) << text;
        EXPECT_TRUE(seven.Contains(*fact)) << text;
    }
    const std::string stage = Numora::App::Testing::NodeEndingWith(Tree(), "endPopup/Dialog/stageText").at("text");
    EXPECT_EQ(stage.rfind("Set × by 7: ", 0), 0u) << stage;
}

TEST_F(TrainingSetGameTest, EnterOnAFocusedCellOfTheStageTrainsItsPart)
{
    Tap("MainMenuUIC.OnProgressPressed");
    Tap("ProgressUIC.OnFactMapPressed");
    // The first stage, + within 10, for a new player: its first cell with the keyboard.
    std::string focused;
    for (int step = 0; step < 12 && focused.find("/cell_0_0") == std::string::npos; ++step) {
        Request({{"cmd", "key"}, {"key", "tab"}});
        Advance(0.2);
        focused = Numora::App::Testing::NodeEndingWith(Tree(), "focusFrame").at("frames").get<std::string>();
    }
    ASSERT_NE(focused.find("/cell_0_0"), std::string::npos) << focused;
    Request({{"cmd", "key"}, {"key", "enter"}});
    Advance(1.0);
    for (const std::string& text : PlaySession()) {
        EXPECT_TRUE(FactSet::Parse("a10")->Contains(*Numora::Learning::ParseFact(text))) << text;
    }
}

} // namespace
