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

#include <memory>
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
    // The task and the answer buttons on screen: a session asks for them forty times, and
    // the whole tree each time is what a sanitizer build spends its minutes on.
    json AnswerNodes()
    {
        json nodes = json::array();
        for (const char* name : {"taskText", "btnText"}) {
            json found = Request({{"cmd", "find"}, {"name", name}});
            for (json& node : found.at("nodes")) {
                nodes.push_back(std::move(node));
            }
        }
        return nodes;
    }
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
        return Numora::App::Testing::NodeAt(AnswerNodes(), TRAINING + "/taskPanel/TaskCard/taskText").at("text");
    }
    // Plays a whole session right; returns the facts it asked.
    std::set<std::string> PlaySession()
    {
        std::set<std::string> asked;
        for (int task = 0; task < 20; ++task) {
            const json shown = AnswerNodes();
            asked.insert(Numora::App::Testing::NodeAt(shown, TRAINING + "/taskPanel/TaskCard/taskText").at("text"));
            const int right = Numora::App::Testing::RightAnswerIndex(shown, TRAINING);
            Request({{"cmd", "tap"}, {"path", TRAINING + "/taskPanel/buttons/" + std::to_string(right)}});
            Advance(1.0);
        }
        return asked;
    }
    // Quits and starts the game again on the same data folder.
    void Restart()
    {
        session.reset();
        host.reset();
        Numora::App::AppOptions options;
        options.seed = 9;
        options.dataDir = dataDir;
        options.assetsDir = NUMORA_TEST_ASSETS_DIR;
        host = std::make_unique<Numora::App::GameHost>(options);
        session = std::make_unique<Numora::App::DriveSession>(host->Runtime());
        Advance(3.0);
    }
    void TapPath(const std::string& _relative)
    {
        Request({{"cmd", "tap"}, {"path", TRAINING + "/" + _relative}});
        Advance(1.0);
    }
    std::string Text(const std::string& _relative)
    {
        return Numora::App::Testing::NodeAt(Tree(), TRAINING + "/" + _relative).at("text");
    }
    static void ExpectAllIn(const std::set<std::string>& _asked, const char* _code)
    {
        const FactSet set = *FactSet::Parse(_code);
        for (const std::string& text : _asked) {
            const auto fact = Numora::Learning::ParseFact(text);
            ASSERT_TRUE(fact.has_value()) << text;
            EXPECT_TRUE(set.Contains(*fact)) << text << " is not of " << _code;
        }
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

// The picker on the end card makes a set of × by 3 and 9, saves it and trains it; after a
// restart the game is back on the path and the saved set is there to pick.
TEST_F(TrainingSetGameTest, ASetMadeInThePickerIsTrainedAndSurvivesARestart)
{
    // The first session places the player (quick right answers pass the first two stages).
    Tap("MainMenuUIC.OnTrainingPressed");
    ExpectAllIn(PlaySession(), "a10/s10/a20c/s20c");
    Tap("TrainingEndPopup.OnSetsPressed");
    EXPECT_EQ(Text("setPicker/Dialog/PathBtn/Text"), "The path ✓");
    EXPECT_EQ(Text("setPicker/Dialog/draftText"), "Choose tables or a range");
    TapPath("setPicker/Dialog/TableBtn_3");
    TapPath("setPicker/Dialog/TableBtn_9");
    EXPECT_EQ(Text("setPicker/Dialog/TableBtn_9/Text"), "9 ✓");
    EXPECT_EQ(Text("setPicker/Dialog/draftText"), "× by 3, 9");
    Tap("TrainingSetPicker.OnSaveTrainPressed");
    ASSERT_FALSE(Numora::App::Testing::NodeAt(Tree(), TRAINING + "/endPopup").at("active").get<bool>());
    ExpectAllIn(PlaySession(), "m3,9");
    EXPECT_EQ(Text("endPopup/Dialog/stageText").rfind("Set × by 3, 9: ", 0), 0u);

    Restart();
    Tap("MainMenuUIC.OnTrainingPressed");
    const std::set<std::string> onPath = PlaySession();
    EXPECT_EQ(onPath.count("3 × 9"), 0u);
    Tap("TrainingEndPopup.OnSetsPressed");
    ASSERT_TRUE(Numora::App::Testing::NodeAt(Tree(), TRAINING + "/setPicker/Dialog/SavedBtn_0").at("active").get<bool>());
    EXPECT_FALSE(Numora::App::Testing::NodeAt(Tree(), TRAINING + "/setPicker/Dialog/SavedBtn_1").at("active").get<bool>());
    EXPECT_EQ(Text("setPicker/Dialog/SavedBtn_0/Text"), "× by 3, 9");
    TapPath("setPicker/Dialog/SavedBtn_0");
    ExpectAllIn(PlaySession(), "m3,9");

    // Back to the path through the picker.
    Tap("TrainingEndPopup.OnSetsPressed");
    EXPECT_EQ(Text("setPicker/Dialog/SavedBtn_0/Text"), "× by 3, 9 ✓");
    Tap("TrainingSetPicker.OnPathPressed");
    ExpectAllIn(PlaySession(), "a10/s10/a20c/s20c");
    EXPECT_EQ(Text("endPopup/Dialog/stageText").rfind("Stage 3: ", 0), 0u);
}

} // namespace
