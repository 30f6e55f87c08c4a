// SPDX-License-Identifier: GPL-3.0-or-later
// Answering by typing, played whole through the driver: the same answers at the same
// moments score and report exactly as picks do, in each mode; a miss shows what was typed
// beside the right answer; the field takes only what an answer can be.
#include "InProcessGame.h"
#include "../kit/DriveClient.h"
#include "../kit/TaskText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Numora::App::Testing::NodeAt;
using Numora::App::Testing::RightAnswerIndex;
using Numora::App::Testing::TaskValue;

constexpr const char* AREAS = "Canvas/GameController/SafeZone/";

struct Mode {
    const char* handler;
    const char* area;
};
const Mode MODES[] = {
    {"MainMenuUIC.OnQuizPressed", "quizUIC"},
    {"MainMenuUIC.OnPracticePressed", "practiceUIC"},
    {"MainMenuUIC.OnMarathonPressed", "marathonUIC"},
};

// One answer: after _wait seconds on the task, the right one or the wrong neighbour.
struct Move {
    double wait;
    bool right;
};
const std::vector<Move> MOVES = {{0.6, true}, {1.7, true}, {0.9, true}, {2.4, true}, {0.5, false}};

class TypedAnswerGame : public Numora::Testing::InProcessGame {
public:
    TypedAnswerGame(const std::string& _name, const Mode& _mode, bool _typing) : panel(std::string(AREAS) + _mode.area + "/taskPanel/")
    {
        Numora::App::AppOptions options;
        options.seed = 23;
        Start(_name, options);
        Request({{"cmd", "advance"}, {"seconds", 3}});
        // Both runs pass by the setting, so their event streams can be compared whole.
        Tap("MainMenuUIC.OnInfoPressed");
        if (_typing) {
            Tap("InfoPopup.OnAnswerInputPressed");
        }
        Tap("InfoPopup.OnClosePressed");
        Tap(_mode.handler);
        area = std::string(AREAS) + _mode.area;
        typing = _typing;
    }

    void Tap(const std::string& _handler)
    {
        Request({{"cmd", "tap"}, {"handler", _handler}});
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
    json Tree() { return Request({{"cmd", "tree"}}).at("nodes"); }
    std::string Text(const json& _tree, const std::string& _relative)
    {
        return NodeAt(_tree, panel + _relative).at("text").get<std::string>();
    }
    bool Active(const std::string& _relative) { return NodeAt(Tree(), panel + _relative).at("active").get<bool>(); }

    // Plays _move: the same value, picked from its button or typed and confirmed.
    void Play(const Move& _move)
    {
        const json tree = Tree();
        const int right = RightAnswerIndex(tree, area);
        const int index = _move.right ? right : (right + 1) % 4;
        Request({{"cmd", "advance"}, {"seconds", _move.wait}});
        if (!typing) {
            Request({{"cmd", "tap"}, {"path", panel + "buttons/" + std::to_string(index)}});
            return;
        }
        const std::string value = Text(tree, "buttons/" + std::to_string(index) + "/btnText");
        if (_move.right) {
            EXPECT_EQ(std::stoi(value), TaskValue(Text(tree, "TaskCard/taskText")));
        }
        Request({{"cmd", "text"}, {"text", value}});
        Request({{"cmd", "key"}, {"key", "enter"}});
    }

    json Events() { return Request({{"cmd", "events"}}).at("events"); }
    // The score the mode shows.
    std::string Score()
    {
        for (const json& node : Tree()) {
            const std::string path = node.at("path");
            if (path.rfind(area, 0) == 0 && path.size() > 22 && path.ends_with("/scoresUIE/scoresText") &&
                node.at("active").get<bool>()) {
                return node.at("text");
            }
        }
        throw std::runtime_error("no score shown in " + area);
    }

    std::string panel;
    std::string area;
    bool typing = false;
};

TEST(TypedAnswerTest, TypedAnswersScoreAndReportAsPicksDoInEveryMode)
{
    for (const Mode& mode : MODES) {
        SCOPED_TRACE(mode.area);
        std::vector<json> events;
        std::vector<std::string> scores;
        for (bool typing : {false, true}) {
            TypedAnswerGame game(std::string("typed-") + mode.area + (typing ? "-t" : "-c"), mode, typing);
            EXPECT_EQ(game.Active("typedAnswer"), typing);
            EXPECT_EQ(game.Active("buttons"), !typing);
            for (const Move& move : MOVES) {
                game.Play(move);
                game.Request({{"cmd", "advance"}, {"seconds", 0.1}});
            }
            if (typing) {
                // The miss: what was typed with ✗, the right answer with ✓.
                const json tree = game.Tree();
                EXPECT_NE(game.Text(tree, "typedAnswer/field/fieldText").find("✗"), std::string::npos);
                EXPECT_NE(game.Text(tree, "typedAnswer/field/rightText").find("✓"), std::string::npos);
            }
            scores.push_back(game.Score());
            game.Tap("NextUIE.OnBtnPressed");
            json sent = game.Events();
            // A fresh record's theme follows the minute of the clock, which may turn between
            // the two games: the start event's Theme is the one thing they may differ in.
            ASSERT_FALSE(sent.empty());
            ASSERT_EQ(sent[0].at("name"), "APP_EV_Start");
            sent[0].at("params").erase("Theme");
            events.push_back(std::move(sent));
        }
        EXPECT_EQ(events[0], events[1]);
        EXPECT_EQ(scores[0], scores[1]);
        // The moves scored: the runs compared are not two empty games.
        EXPECT_NE(scores[0], "0");
    }
}

TEST(TypedAnswerTest, TheFieldTakesDigitsUpToTheLongestAnswerAndAMinusOnlyInFront)
{
    TypedAnswerGame game("typed-field", MODES[1], true);
    const json tree = game.Tree();
    std::size_t digits = 1;
    for (int i = 0; i < 4; ++i) {
        std::string value = game.Text(tree, "buttons/" + std::to_string(i) + "/btnText");
        if (!value.empty() && value.front() == '-') {
            value.erase(0, 1);
        }
        digits = std::max(digits, value.size());
    }
    game.Request({{"cmd", "text"}, {"text", "1-2a3456789012"}});
    EXPECT_EQ(game.Text(game.Tree(), "typedAnswer/field/fieldText"), std::string("1234567890").substr(0, digits));
    // Enter on an empty field does nothing; erasing takes the last sign.
    for (std::size_t i = 0; i < digits; ++i) {
        game.Request({{"cmd", "key"}, {"key", "backspace"}});
    }
    game.Request({{"cmd", "key"}, {"key", "enter"}});
    game.Request({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_FALSE(game.Active("nextUIE/NextBtn")) << "an empty field answered";
    game.Request({{"cmd", "text"}, {"text", "-7"}});
    EXPECT_EQ(game.Text(game.Tree(), "typedAnswer/field/fieldText"), "−7");
    // The keypad's keys type as the keyboard does.
    game.Request({{"cmd", "tap"}, {"handler", "TypedAnswerUIE.Erase"}});
    game.Request({{"cmd", "tap"}, {"handler", "TypedAnswerUIE.Erase"}});
    game.Request({{"cmd", "tap"}, {"handler", "TypedAnswerUIE.Type4"}});
    game.Request({{"cmd", "tap"}, {"handler", "TypedAnswerUIE.TypeMinus"}});
    EXPECT_EQ(game.Text(game.Tree(), "typedAnswer/field/fieldText"), "4");
}

} // namespace
