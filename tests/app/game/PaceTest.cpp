// SPDX-License-Identifier: GPL-3.0-or-later
// The pace, played whole through the driver on the manual clock with a fixed seed: each
// pace's tasks run against the limit the scoring rules give, stretched by its factor, a
// right answer scores what the time rule gives for that stretched limit, and only a game
// at the normal pace reaches the shared boards and the bests of the player record (which
// the menu's carousel shows). "No clock" drops Training's clock and plays the quiz and the
// marathon at the calm pace.
#include "InProcessGame.h"
#include "../kit/DriveClient.h"
#include "../kit/TaskText.h"

#include "game/data/LevelConfig.h"
#include "game/generators/TaskGenerator.h"
#include "game/managers/GameInfo.h"
#include "game/ui/taskpanel/TaskTimerUIE.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using nlohmann::json;
using Numora::App::Testing::NodeAt;
using Numora::App::Testing::RightAnswerButton;

constexpr const char* AREAS = "Canvas/GameController/SafeZone/";

struct PaceCase {
    const char* name;
    int presses;      // of the setting's button, from normal
    float factor;     // of the quiz's and marathon's limits
    bool trainingClock;
};
const PaceCase PACES[] = {
    {"normal", 0, 1.0f, true},
    {"relaxed", 1, 1.5f, true},
    {"calm", 2, 2.0f, true},
    {"no clock", 3, 2.0f, false},
};

class PaceGame : public Numora::Testing::InProcessGame {
public:
    explicit PaceGame(const PaceCase& _pace)
    {
        Numora::App::AppOptions options;
        options.seed = 23;
        options.lang = "en";
        Start(std::string("pace-") + std::to_string(_pace.presses), options);
        Request({{"cmd", "advance"}, {"seconds", 3}});
        // Signed in before any game, so a score left off the boards is the pace's doing.
        Tap("MainMenuUIC.OnLeaderboardsPressed");
        Tap("RecordsUIC.OnSharedPressed");
        Key("back");
        Key("back");
        EXPECT_TRUE(Request({{"cmd", "leaderboards"}}).at("signedIn").get<bool>());
        Tap("MainMenuUIC.OnInfoPressed");
        for (int i = 0; i < _pace.presses; ++i) {
            Tap("InfoPopup.OnPacePressed");
        }
        Tap("InfoPopup.OnClosePressed");
    }

    void Tap(const std::string& _handler)
    {
        Request({{"cmd", "tap"}, {"handler", _handler}});
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
    void Key(const std::string& _key)
    {
        Request({{"cmd", "key"}, {"key", _key}});
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
    json Tree() { return Request({{"cmd", "tree"}}).at("nodes"); }
    // The active objects of these names: a few nodes where the whole tree at every answer is
    // what a sanitizer build spends its minutes on.
    json Found(std::initializer_list<std::string> _names)
    {
        json nodes = json::array();
        for (const std::string& name : _names) {
            json found = Request({{"cmd", "find"}, {"name", name}});
            for (json& node : found.at("nodes")) {
                nodes.push_back(std::move(node));
            }
        }
        return nodes;
    }
    // A node by its path: found by its name while it shows, else read off the whole tree.
    json Node(const std::string& _path)
    {
        const json shown = Found({_path.substr(_path.rfind('/') + 1)});
        return Numora::App::Testing::HasNode(shown, _path) ? NodeAt(shown, _path) : NodeAt(Tree(), _path);
    }
    double Now() { return Request({{"cmd", "frames"}, {"n", 0}}).at("time").get<double>(); }
    void AnswerRight(const std::string& _area)
    {
        Request({{"cmd", "tap"}, {"path", RightAnswerButton(Found({"taskText", "btnText"}), _area)}});
    }
    std::string Score(const std::string& _area) { return Node(_area + "/scoresUIE/scoresText").at("text"); }
    bool NextShown(const std::string& _area) { return Node(_area + "/taskPanel/nextUIE/NextBtn").at("active"); }

    // The task on screen times out exactly at _limit seconds after it started.
    void ExpectTimeOutAt(const std::string& _area, double _limit)
    {
        Request({{"cmd", "advance"}, {"seconds", _limit - 0.05}});
        EXPECT_FALSE(NextShown(_area)) << "timed out before " << _limit << " s";
        Request({{"cmd", "advance"}, {"seconds", 0.1}});
        EXPECT_TRUE(NextShown(_area)) << "no time-out at " << _limit << " s";
    }

    // A timed mode whose first two tasks are single EASY operations: the first, asleep,
    // shows its stretched limit and scores three times its base; the second is answered
    // after 1.7 s and scores by the time rule for the stretched limit; the third times out
    // at that limit. Returns the score shown.
    int PlayThreeTasks(const std::string& _area, float _factor)
    {
        const float limit = Numora::Generators::TaskGenerator::TimeFor(
                                Numora::Data::LevelConfig(Numora::Data::Operation::ADDITION, Numora::Data::ExpressionTier::EASY, 1)) *
                            _factor;
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.1f",
                      static_cast<float>(Numora::UIElements::TaskPanel::TaskTimerUIE::ShowTimeOf(limit)) / 10.0f);
        EXPECT_EQ(Node(_area + "/taskPanel/taskTimer/timerText").at("text"), shown);
        Request({{"cmd", "advance"}, {"seconds", 0.6}});
        AnswerRight(_area);
        EXPECT_EQ(Score(_area), "30");

        const double started = Now();
        Request({{"cmd", "advance"}, {"seconds", 1.7}});
        AnswerRight(_area);
        const double taken = Now() - started;
        // The answer's frame may read the countdown of the frame before: both give the same
        // points here, so the rule's value is exact.
        using Numora::Managers::GameInfo;
        const int points = GameInfo::CalculateScoresByTime(1, 0, limit, limit - static_cast<float>(taken));
        EXPECT_EQ(GameInfo::CalculateScoresByTime(1, 0, limit, limit - static_cast<float>(taken - 1.0 / 60.0)), points);
        EXPECT_EQ(Score(_area), std::to_string(30 + points));

        ExpectTimeOutAt(_area, limit);
        return 30 + points;
    }
};

TEST(PaceTest, EachPaceStretchesTheLimitsScoresByThemAndOnlyNormalReachesTheBoardsAndTheBests)
{
    int normalQuiz = 0;
    for (const PaceCase& pace : PACES) {
        SCOPED_TRACE(pace.name);
        PaceGame game(pace);
        const bool isNormal = pace.presses == 0;

        // Training first, while the history is empty: a new fact's countdown is 10 s.
        const std::string training = std::string(AREAS) + "trainingUIC";
        game.Tap("MainMenuUIC.OnTrainingPressed");
        EXPECT_EQ(game.Node(training + "/taskPanel/taskTimer").at("active"), pace.trainingClock);
        if (pace.trainingClock) {
            // The first task started during the screen's move; the next one starts with Next.
            game.Request({{"cmd", "advance"}, {"seconds", 60}});
            ASSERT_TRUE(game.NextShown(training));
            game.Request({{"cmd", "tap"}, {"handler", "NextUIE.OnBtnPressed"}});
            game.ExpectTimeOutAt(training, 10.0 * pace.factor);
        } else {
            game.Request({{"cmd", "advance"}, {"seconds", 60}});
            EXPECT_FALSE(game.NextShown(training));
            game.AnswerRight(training);
            EXPECT_EQ(game.Score(training), "1");
        }
        game.Key("back");

        const std::string quiz = std::string(AREAS) + "quizUIC";
        game.Tap("MainMenuUIC.OnQuizPressed");
        const int quizScore = game.PlayThreeTasks(quiz, pace.factor);
        game.Tap("NextUIE.OnBtnPressed");
        const json paceLine = game.Node(quiz + "/resultPopup/Dialog/paceText");
        EXPECT_EQ(paceLine.at("active").get<bool>(), !isNormal);
        if (!isNormal) {
            EXPECT_EQ(paceLine.at("text"), pace.factor == 1.5f ? "Relaxed pace: not on the shared boards"
                                                               : "Calm pace: not on the shared boards");
        }
        game.Tap("ResultPopup.OnEndPressed");
        // The menu's carousel opens on the quiz's best.
        const std::string carousel = "Canvas/GameController/SafeZone/mainMenuUIC/scoresInfoUIC/Content/";
        EXPECT_EQ(game.Node(carousel + "tipText").at("text"), "Quiz");
        EXPECT_EQ(game.Node(carousel + "scoresText").at("text"), isNormal ? std::to_string(quizScore) : "----");
        const json boards = game.Request({{"cmd", "leaderboards"}}).at("leaderboards");
        if (isNormal) {
            normalQuiz = quizScore;
            ASSERT_EQ(boards.size(), 1u);
            EXPECT_EQ(boards[0].at("board"), "NUMORA_LB_QUIZ_001");
            EXPECT_EQ(boards[0].at("score"), quizScore);
        } else {
            EXPECT_TRUE(boards.empty()) << boards.dump();
            // Slower, and the rule gives more for it: the stretched limit is really used.
            EXPECT_GT(quizScore, normalQuiz);
        }

        const std::string marathon = std::string(AREAS) + "marathonUIC";
        game.Tap("MainMenuUIC.OnMarathonPressed");
        game.PlayThreeTasks(marathon, pace.factor);
        // The time-out took the last points back.
        const int marathonScore = std::stoi(game.Score(marathon));
        EXPECT_EQ(marathonScore, 30);
        game.Key("back");

        // The player record's bests, which the carousel shows, know only the normal pace.
        const json properties = game.Request({{"cmd", "userProperties"}}).at("userProperties");
        EXPECT_EQ(properties.at("Quiz"), isNormal ? quizScore : 0);
        EXPECT_EQ(properties.at("Marathon"), isNormal ? marathonScore : 0);
        EXPECT_EQ(properties.at("Pace"), pace.presses == 0 ? "normal"
                                         : pace.presses == 1 ? "relaxed"
                                         : pace.presses == 2 ? "calm"
                                                             : "no_clock");
    }
}

} // namespace
