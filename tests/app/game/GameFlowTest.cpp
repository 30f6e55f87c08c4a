// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game through the driver: start-up, menu, the screen's moves between menu and
// modes, back presses, themes, the carousel, the information popup and languages. Sections:
//   [fixture]     GameFlowTest: a driven game in a fresh data folder
//   [start-up]    runs counted, tampered and mended records, the first frame's theme
//   [moves]       a mode starts once the game state is entered; every mode back to the menu
//   [menu]        back in the menu, themes, carousel, information popup, Russian texts
//   [popups]      a closing popup, end and restart, a best score surviving a kill
#include "../kit/DriveClient.h"
#include "../kit/TaskText.h"

#include "engine/core/Runtime.h"
#include "framework/stores/SecurePreferences.h"
#include "game/data/Constants.h"
#include "game/data/PrefsKeys.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using nlohmann::json;
using Numora::App::Testing::DriveClient;
using Numora::App::Testing::HasNode;
using Numora::App::Testing::MakeTempDir;
using Numora::App::Testing::NodeAt;
using Numora::App::Testing::NodeEndingWith;
using Numora::App::Testing::RightAnswerButton;

namespace {

constexpr const char* AREAS = "Canvas/GameController/SafeZone/";
const std::string QUIZ = std::string(AREAS) + "quizUIC/";
const std::string MENU = std::string(AREAS) + "mainMenuUIC/";
const std::string MENU_AREA = std::string(AREAS) + "mainMenuUIC";

class GameFlowTest : public ::testing::Test {
protected:
    GameFlowTest() : dataDir(MakeTempDir("numora-game")) {}
    ~GameFlowTest() override
    {
        game.reset();
        std::filesystem::remove_all(dataDir);
    }

    DriveClient& Start(std::vector<std::string> _extra = {})
    {
        std::vector<std::string> args = {"--data-dir", dataDir.string(), "--seed", "11"};
        args.insert(args.end(), _extra.begin(), _extra.end());
        game = std::make_unique<DriveClient>(args);
        game->Advance(0.5);
        return *game;
    }
    int Restart()
    {
        const int code = game->Quit();
        game.reset();
        return code;
    }

    std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const auto& event : game->Events()) {
            names.push_back(event.at("name"));
        }
        return names;
    }
    json Event(const std::string& _name)
    {
        for (const auto& event : game->Events()) {
            if (event.at("name") == _name) {
                return event.at("params");
            }
        }
        ADD_FAILURE() << "no event " << _name;
        return json::object();
    }
    std::string Text(const std::string& _path) { return NodeAt(game->Tree(), _path).at("text"); }
    bool Active(const std::string& _path) { return NodeAt(game->Tree(), _path).at("active"); }

    // Opens the Quiz from the menu, answers its first task right and backs out to the
    // result popup.
    void QuizOneRightAnswerThenBack()
    {
        game->TapHandler("MainMenuUIC.OnQuizPressed");
        game->Advance(0.5);
        game->TapPath(RightAnswerButton(game->Tree(), QUIZ));
        game->Advance(0.3);
        game->Back();
        game->Advance(0.5);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<DriveClient> game;
};

} // namespace

TEST_F(GameFlowTest, FirstAndSecondStartCountRunsAndKeepTheScores)
{
    Start();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"APP_EV_Start", "MN_Show"}));
    const json start = Event("APP_EV_Start");
    EXPECT_EQ(start.at("StartCount"), 1);
    EXPECT_EQ(start.at("Quiz"), 0);
    EXPECT_EQ(start.at("IsAntiPractice"), "False");
    EXPECT_TRUE(start.at("Theme") == "DARK" || start.at("Theme") == "LIGHT");
    EXPECT_FALSE(game->Ok({{"cmd", "userProperties"}}).at("userProperties").empty());

    // A first right answer on a sleeping timer scores 30; ending the run keeps it as best.
    QuizOneRightAnswerThenBack();
    game->TapHandler("ResultPopup.OnEndPressed");
    game->Advance(1.0);
    EXPECT_TRUE(Active(MENU_AREA));
    EXPECT_EQ(Restart(), 0);

    Start();
    const json again = Event("APP_EV_Start");
    EXPECT_EQ(again.at("StartCount"), 2);
    EXPECT_EQ(again.at("Quiz"), 30);
    EXPECT_EQ(again.at("Theme"), start.at("Theme"));
}

TEST_F(GameFlowTest, ATamperedRecordStartsFresh)
{
    Start();
    EXPECT_EQ(Restart(), 0);
    Start();
    EXPECT_EQ(Event("APP_EV_Start").at("StartCount"), 2);
    EXPECT_EQ(Restart(), 0);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "prefs.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(
        db, "UPDATE prefs SET value = replace(value, '\"runCount\":2', '\"runCount\":9') WHERE value LIKE '%runCount%'",
        nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_free(error);
    sqlite3_close(db);

    Start();
    EXPECT_EQ(Event("APP_EV_Start").at("StartCount"), 1);
}

TEST_F(GameFlowTest, AModeStartsOnlyOnceTheGameStateIsEnteredAndBackDuringTheMoveDoesNothing)
{
    Start();
    game->TapHandler("MainMenuUIC.OnQuizPressed");
    EXPECT_EQ(EventNames().back(), "MN_B_Quiz");
    game->Back(); // the screen is still moving: dropped
    game->Advance(0.5);
    EXPECT_EQ(EventNames().back(), "QZ_Show");
    EXPECT_FALSE(Active(MENU_AREA));
    EXPECT_FALSE(Active(QUIZ + "resultPopup"));

    for (const char* mode : {"practiceUIC", "marathonUIC"}) {
        EXPECT_FALSE(Active(std::string(AREAS) + mode)) << mode;
    }
}

TEST_F(GameFlowTest, EveryModeReturnsToTheMenuWithAllModeAreasOff)
{
    Start();
    struct Case {
        const char* handler;
        const char* shown;
        std::vector<std::string> end; // handlers that end the game after a back press
    };
    const Case cases[] = {
        {"MainMenuUIC.OnQuizPressed", "QZ_Show", {"ResultPopup.OnEndPressed"}},
        {"MainMenuUIC.OnPracticePressed", "PRCTC_Show", {}},
        {"MainMenuUIC.OnMarathonPressed", "MRTHN_Show", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        game->TapHandler(c.handler);
        game->Advance(0.5);
        EXPECT_EQ(EventNames().back(), c.shown);
        game->Back();
        game->Advance(0.5);
        for (const std::string& handler : c.end) {
            game->TapHandler(handler);
            game->Advance(0.5);
        }
        game->Advance(0.5);
        EXPECT_EQ(EventNames().back(), "MN_Show");
        EXPECT_TRUE(Active(MENU_AREA));
        for (const char* mode : {"quizUIC", "practiceUIC", "marathonUIC"}) {
            EXPECT_FALSE(Active(std::string(AREAS) + mode)) << mode;
        }
    }
}

TEST_F(GameFlowTest, BackInTheMenuClosesTheInfoPopupFirstThenQuits)
{
    Start();
    game->TapHandler("MainMenuUIC.OnInfoPressed");
    game->Advance(0.5);
    EXPECT_TRUE(Active(MENU + "infoPopup"));
    game->Back();
    game->Advance(0.5);
    EXPECT_FALSE(Active(MENU + "infoPopup"));
    EXPECT_EQ(EventNames().back(), "NF_B_SysBack");

    game->Back();
    EXPECT_EQ(game->Quit(), 0); // already quitting by itself
    game.reset();
    std::ifstream log(dataDir / "analytics.jsonl");
    std::string line;
    std::string last;
    while (std::getline(log, line)) {
        if (line.find("\"event\"") != std::string::npos) {
            last = json::parse(line).at("event");
        }
    }
    EXPECT_EQ(last, "MN_B_SysBack");
}

TEST_F(GameFlowTest, TwoThemeTogglesSendTheOtherThemeThenTheFirst)
{
    Start();
    const std::string first = Event("APP_EV_Start").at("Theme");
    const std::string other = first == "DARK" ? "LIGHT" : "DARK";
    const json before = NodeAt(game->Tree(), "Canvas/GameController/Background").at("color");
    game->TapHandler("MainMenuUIC.OnColorPressed");
    const json between = NodeAt(game->Tree(), "Canvas/GameController/Background").at("color");
    game->TapHandler("MainMenuUIC.OnColorPressed");
    std::vector<std::string> themes;
    for (const auto& event : game->Events()) {
        if (event.at("name") == "MN_EV_SetTheme") {
            themes.push_back(event.at("params").at("Theme"));
        }
    }
    EXPECT_EQ(themes, (std::vector<std::string>{other, first}));
    EXPECT_NE(before, between);
    EXPECT_EQ(before, NodeAt(game->Tree(), "Canvas/GameController/Background").at("color"));
}

TEST_F(GameFlowTest, TheCarouselShowsQuizPracticeMarathonOnAFreshRecord)
{
    Start();
    const std::string card = MENU + "scoresInfoUIC/Content/";
    std::vector<std::string> captions;
    for (int i = 0; i < 4; ++i) {
        captions.push_back(Text(card + "tipText"));
        EXPECT_EQ(Text(card + "scoresText"), "----");
        game->Advance(3.45);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Quiz", "Practice", "Marathon", "Quiz"}));
}

// The build's addresses decide which links the popup offers: an empty one has no button,
// each other one opens exactly its address. Sharing needs none and is always there.
TEST_F(GameFlowTest, TheInfoPopupOffersTheBuildsLinksMailAndShare)
{
    using Numora::Data::Constants;
    Start();
    game->TapHandler("MainMenuUIC.OnInfoPressed");
    game->Advance(0.5);
    EXPECT_EQ(Text(MENU + "infoPopup/Dialog/versionText"), std::string("ver. ") + NUMORA_VERSION);
    struct Link {
        const char* button;
        const char* handler;
        std::string_view address;
        const char* event;
    };
    const Link links[] = {
        {"PrivacyBtn", "InfoPopup.OnPrivacyPressed", Constants::LINK_PRIVACY, "NF_B_Privacy"},
        {"TermsBtn", "InfoPopup.OnTermsPressed", Constants::LINK_TERMS, "NF_B_Terms"},
        {"RateBtn", "InfoPopup.OnRatePressed", Constants::APP_STORE_LINK, "NF_B_Rate"},
        {"MoreGamesBtn", "InfoPopup.OnMoreGamesPressed", Constants::APP_STORE_GAMES_LINK, "NF_B_More"},
        {"EmailBtn", "InfoPopup.OnEmailPressed", Constants::DEVELOPER_EMAIL, "NF_B_Mail"},
    };
    std::vector<std::string> expected = {"NF_Show"};
    std::vector<std::string> addresses;
    for (const Link& link : links) {
        SCOPED_TRACE(link.button);
        const bool shown = HasNode(game->Tree(), MENU + "infoPopup/Dialog/" + link.button);
        EXPECT_EQ(shown, !link.address.empty());
        if (!shown) {
            continue;
        }
        game->TapHandler(link.handler);
        game->Advance(0.5);
        // Where the e-mail chooser sheet opens over the popup, close it again.
        if (HasNode(game->Tree(), "PlatformChooser")) {
            game->TapHandler("PlatformChooser.OnCancelPressed");
            game->Advance(0.5);
        }
        expected.push_back(link.event);
        addresses.emplace_back(link.address);
    }
    ASSERT_TRUE(HasNode(game->Tree(), MENU + "infoPopup/Dialog/ShareBtn"));
    game->TapHandler("InfoPopup.OnSharePressed");
    expected.push_back("NF_B_Share");
    const json opened = game->Ok({{"cmd", "opened"}}).at("opened");
    ASSERT_EQ(opened.size(), addresses.size() + 1) << opened.dump();
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const json& entry = opened[i];
        if (entry.at("kind") == "email") {
            EXPECT_EQ(entry.at("recipient"), addresses[i]);
            EXPECT_EQ(entry.at("subject"), "Numora Feedback");
        } else {
            EXPECT_EQ(entry.at("address"), addresses[i]);
        }
    }
    const std::string shareText = opened.back().at("text");
    if (Constants::APP_STORE_LINK.empty()) {
        EXPECT_FALSE(shareText.empty());
        EXPECT_NE(shareText.back(), ' ') << "no dangling space where the store address would be";
        EXPECT_EQ(shareText.find("://"), std::string::npos) << shareText;
    } else {
        const std::string ending = " " + std::string(Constants::APP_STORE_LINK);
        ASSERT_GT(shareText.size(), ending.size());
        EXPECT_EQ(shareText.substr(shareText.size() - ending.size()), ending);
    }
    const std::vector<std::string> names = EventNames();
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(expected.size()), names.end()), expected);
}

TEST_F(GameFlowTest, RussianShowsRussianTextsAndADecimalComma)
{
    Start({"--lang", "ru"});
    EXPECT_EQ(Text(MENU + "QuizBtn/Text"), "Викторина");
    game->TapHandler("MainMenuUIC.OnQuizPressed");
    game->Advance(0.5);
    EXPECT_EQ(Text(QUIZ + "taskPanel/taskTimer/timerText"), "5,0");
}

TEST_F(GameFlowTest, TheAppChooserSpeaksThePlayersLanguage)
{
    Start({"--lang", "ru"});
    game->TapHandler("MainMenuUIC.OnInfoPressed");
    game->Advance(0.5);
    // Share is on the popup whatever addresses the build was given; the mail link only with one.
    game->TapHandler("InfoPopup.OnSharePressed");
    game->Advance(0.5);
    EXPECT_EQ(Text("PlatformChooser/Sheet/Option1/Label"), "Копировать");
    EXPECT_EQ(Text("PlatformChooser/Sheet/Option2/Label"), "Почтовая программа");
    EXPECT_EQ(Text("PlatformChooser/Sheet/Cancel/Label"), "Отмена");
}

TEST_F(GameFlowTest, AClosingPopupTakesNoSecondTapNorTheBackKey)
{
    Start({"--offline"});
    const auto openQuizResult = [this] {
        game->TapHandler("MainMenuUIC.OnQuizPressed");
        game->Advance(0.5);
        game->Back();
        game->Advance(0.5);
    };
    const auto openInfo = [this] {
        game->TapHandler("MainMenuUIC.OnInfoPressed");
        game->Advance(0.5);
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::string first;
        // A handler to tap, or "back" for the back key, right after the first tap.
        std::string second;
        std::vector<std::string> events; // from the first tap on
        bool isQuizOn = false;           // the popup restarted the quiz
    };
    const Case cases[] = {
        {"quiz result, end twice", openQuizResult, "ResultPopup.OnEndPressed", "ResultPopup.OnEndPressed",
         {"QZ_RS_B_End", "QZ_EV_SilentBack", "MN_Show"}},
        {"quiz result, end then restart", openQuizResult, "ResultPopup.OnEndPressed", "ResultPopup.OnRestartPressed",
         {"QZ_RS_B_End", "QZ_EV_SilentBack", "MN_Show"}},
        {"quiz result, restart then end", openQuizResult, "ResultPopup.OnRestartPressed", "ResultPopup.OnEndPressed",
         {"QZ_RS_B_Restart"}, true},
        {"quiz result, restart then back", openQuizResult, "ResultPopup.OnRestartPressed", "back", {"QZ_RS_B_Restart"},
         true},
        {"info, close then a link", openInfo, "InfoPopup.OnClosePressed", "InfoPopup.OnSharePressed", {"NF_B_Close"}},
        {"info, close twice", openInfo, "InfoPopup.OnClosePressed", "InfoPopup.OnClosePressed", {"NF_B_Close"}},
        {"info, close then back", openInfo, "InfoPopup.OnClosePressed", "back", {"NF_B_Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        const std::size_t before = EventNames().size();
        game->TapHandler(c.first);
        if (c.second == "back") {
            game->Back();
        } else {
            game->TapHandler(c.second);
        }
        game->Advance(1.0);
        const std::vector<std::string> names = EventNames();
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(before), names.end()), c.events);
        EXPECT_EQ(Active(MENU_AREA), !c.isQuizOn);
        EXPECT_EQ(Active(QUIZ + "taskPanel"), c.isQuizOn);
        EXPECT_FALSE(Active(QUIZ + "resultPopup"));
        EXPECT_FALSE(Active(MENU + "infoPopup"));
        if (c.isQuizOn) {
            game->Back();
            game->Advance(0.5);
            game->TapHandler("ResultPopup.OnEndPressed");
            game->Advance(1.0);
        }
    }
    EXPECT_TRUE(game->Ok({{"cmd", "opened"}}).at("opened").empty());
}

TEST_F(GameFlowTest, EndThenRestartKeepsTheScoreThatAwaitsTheLeaderboard)
{
    Start({"--offline"});
    QuizOneRightAnswerThenBack();
    game->TapHandler("ResultPopup.OnEndPressed");
    game->TapHandler("ResultPopup.OnRestartPressed");
    game->Advance(1.0);
    EXPECT_TRUE(Active(MENU_AREA));
    EXPECT_EQ(Restart(), 0);

    // Online at last: the sign-in sends what was pending.
    Start();
    game->TapHandler("MainMenuUIC.OnLeaderboardsPressed");
    game->Advance(0.5);
    const json boards = game->Ok({{"cmd", "leaderboards"}});
    ASSERT_TRUE(boards.at("signedIn"));
    std::vector<int> quizScores;
    for (const auto& score : boards.at("leaderboards")) {
        if (score.at("board") == std::string(NUMORA_BOARD_QUIZ)) {
            quizScores.push_back(score.at("score"));
        }
    }
    EXPECT_EQ(quizScores, std::vector<int>{30});
}

TEST_F(GameFlowTest, ABestScoreShownOnceSurvivesAKill)
{
    const std::string card = MENU + "scoresInfoUIC/Content/";
    // The carousel's entries from the menu's first, one every 3.45 s.
    const auto carousel = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            shown.push_back(Text(card + "tipText") + " " + Text(card + "scoresText"));
            game->Advance(3.45);
        }
        return shown;
    };
    const auto answerRight = [&](const std::string& _area) {
        game->TapPath(RightAnswerButton(game->Tree(), AREAS + _area));
        game->Advance(0.3);
    };
    struct Case {
        const char* name;
        const char* mode;
        const char* area;
        std::vector<std::string> shown; // the carousel at the next start
    };
    // A first right answer on a sleeping timer scores 30 in Quiz and Marathon, 10 in Practice.
    const Case cases[] = {
        {"the quiz result popup", "MainMenuUIC.OnQuizPressed", "quizUIC", {"Quiz 30", "Practice ----", "Marathon ----"}},
        {"back in practice", "MainMenuUIC.OnPracticePressed", "practiceUIC", {"Quiz ----", "Practice 10", "Marathon ----"}},
        {"back in a marathon", "MainMenuUIC.OnMarathonPressed", "marathonUIC", {"Quiz ----", "Practice ----", "Marathon 30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        game->TapHandler(c.mode);
        game->Advance(0.5);
        answerRight(c.area);
        game->Back();
        if (std::string(c.area) != "quizUIC") {
            // The menu shows at once what a restart would.
            game->Advance(0.5);
            EXPECT_EQ(carousel(), c.shown);
        }
        game->Kill();
        game.reset();
        Start();
        EXPECT_EQ(carousel(), c.shown);
        game.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
}

TEST_F(GameFlowTest, ARecordWithoutScoreRecordsIsMendedAndEveryModeOpens)
{
    Start();
    EXPECT_EQ(Restart(), 0);
    {
        // The record as an older or foreign writer might have left it, under a good digest.
        Engine::Runtime runtime(Engine::Runtime::Options{
            .application = {.persistentDataPath = dataDir.string()},
            .preferencesFile = dataDir / "prefs.db",
        });
        auto& managers = runtime.Scenes().ActiveScene().CreateRoot("Managers");
        auto& secure = managers.AddComponent<Groundwork::Managers::SecurePreferences>();
        secure.InitManager();
        secure.SetString(Numora::Data::PrefsKeys::STR_USER_DATA,
                         R"({"practiceConfig":{"operation":7,"tier":5,"expressionsCount":0},"colorThemeType":3,"runCount":4})");
        secure.SaveData();
    }
    Start();
    const json start = Event("APP_EV_Start");
    EXPECT_EQ(start.at("StartCount"), 5);
    EXPECT_EQ(start.at("Theme"), "DARK");
    struct Case {
        const char* handler;
        const char* shown;
    };
    for (const Case& c : {Case{"MainMenuUIC.OnQuizPressed", "QZ_Show"}, Case{"MainMenuUIC.OnPracticePressed", "PRCTC_Show"},
                          Case{"MainMenuUIC.OnMarathonPressed", "MRTHN_Show"}}) {
        SCOPED_TRACE(c.handler);
        game->TapHandler(c.handler);
        game->Advance(0.5);
        EXPECT_EQ(EventNames().back(), c.shown);
        if (std::string(c.shown) == "PRCTC_Show") {
            // The settings came back to a sum at the first tier with one operation.
            const json tree = game->Tree();
            EXPECT_EQ(NodeEndingWith(tree, "ExprCountBtn/exprCountText").at("text"), "1 operation");
            EXPECT_EQ(NodeEndingWith(tree, "OperationBtn/operationText").at("text"), "+");
        }
        game->Back();
        game->Advance(0.5);
        if (std::string(c.shown) == "QZ_Show") {
            game->TapHandler("ResultPopup.OnEndPressed");
            game->Advance(0.5);
        }
        game->Advance(0.5);
        EXPECT_TRUE(Active(MENU_AREA));
    }
}

TEST_F(GameFlowTest, TheFirstFrameDrawnIsAlreadyInTheStoredTheme)
{
    for (const char* theme : {"DARK", "LIGHT"}) {
        SCOPED_TRACE(theme);
        Start();
        if (Event("APP_EV_Start").at("Theme") != theme) {
            game->TapHandler("MainMenuUIC.OnColorPressed");
        }
        EXPECT_EQ(Restart(), 0);
        game = std::make_unique<DriveClient>(std::vector<std::string>{"--data-dir", dataDir.string(), "--seed", "11"});
        game->Frames(1);
        const json first = game->Tree();
        game->Advance(1.0);
        const json settled = game->Tree();
        int compared = 0;
        for (const json& node : first) {
            if (!node.at("active").get<bool>() || !HasNode(settled, node.at("path"))) {
                continue;
            }
            const json& later = NodeAt(settled, node.at("path"));
            for (const char* colour : {"color", "tint"}) {
                if (node.contains(colour)) {
                    EXPECT_EQ(node.at(colour), later.at(colour)) << node.at("path") << " " << colour;
                    ++compared;
                }
            }
        }
        EXPECT_GT(compared, 20);
        EXPECT_EQ(Restart(), 0);
    }
}
