// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game played from the keyboard alone through the driver: focus frame, presses,
// pause screen, answer marks and the sound cues of each event.
#include "../kit/DriveClient.h"
#include "../kit/TaskText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Numora::App::Testing {
namespace {

using nlohmann::json;

const std::string MENU = "Canvas/GameController/SafeZone/mainMenuUIC/";
const std::string QUIZ = "Canvas/GameController/SafeZone/quizUIC/";
const std::string PANEL = QUIZ + "taskPanel/";

class KeyboardGame {
public:
    explicit KeyboardGame(std::uint64_t _seed) : dataDir(MakeTempDir("numora-keys"))
    {
        client = std::make_unique<DriveClient>(
            std::vector<std::string>{"--seed", std::to_string(_seed), "--data-dir", dataDir.string(), "--lang", "en"});
        client->Advance(2.0);
    }
    ~KeyboardGame()
    {
        client.reset();
        std::filesystem::remove_all(dataDir);
    }

    void Key(const std::string& _key) { client->Ok({{"cmd", "key"}, {"key", _key}}); }
    json Tree() { return client->Tree(); }
    const json FocusFrame()
    {
        const json nodes = Tree();
        return NodeEndingWith(nodes, "focusFrame");
    }
    std::string Framed() { return FocusFrame().at("frames").get<std::string>(); }
    std::string Text(const std::string& _path) { return NodeAt(Tree(), _path).at("text").get<std::string>(); }
    bool IsActive(const std::string& _path) { return NodeAt(Tree(), _path).at("active").get<bool>(); }
    // Cue names since the last call.
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> names;
        const json answer = client->Ok({{"cmd", "sounds"}});
        for (const json& sound : answer.at("sounds")) {
            names.push_back(sound.at("name").get<std::string>());
        }
        return names;
    }
    int RightIndex() { return RightAnswerIndex(Tree(), QUIZ); }
    // Moves the focus over the 2 × 2 answers with the arrows, from the focused one.
    void FocusAnswer(int _index)
    {
        const std::string framed = Framed();
        ASSERT_EQ(framed.rfind(PANEL + "buttons/", 0), 0u) << framed;
        const int from = framed.back() - '0';
        if (from % 2 != _index % 2) {
            Key(_index % 2 == 1 ? "right" : "left");
        }
        if (from / 2 != _index / 2) {
            Key(_index / 2 == 1 ? "down" : "up");
        }
        ASSERT_EQ(Framed(), PANEL + "buttons/" + std::to_string(_index));
    }

    DriveClient& Client() { return *client; }

private:
    std::filesystem::path dataDir;
    std::unique_ptr<DriveClient> client;
};

TEST(KeyboardDrive, AQuizFromTheMenuToTheResultAndBackByKeysAlone)
{
    KeyboardGame game(424242);
    // The menu focuses Quiz; the frame waits for the first navigation key.
    EXPECT_EQ(game.Framed(), MENU + "QuizBtn");
    EXPECT_FALSE(game.FocusFrame().at("showing").get<bool>());
    game.Key("tab");
    EXPECT_EQ(game.Framed(), MENU + "QuizBtn") << "the first key only shows the frame";
    EXPECT_TRUE(game.FocusFrame().at("showing").get<bool>());
    game.Key("down");
    EXPECT_EQ(game.Framed(), MENU + "PracticeBtn");
    game.Key("shift+tab");
    EXPECT_EQ(game.Framed(), MENU + "QuizBtn");
    game.Key("enter");
    EXPECT_EQ(game.Sounds(), std::vector<std::string>{"press"});
    game.Client().Advance(1.0);

    // A task opens with its first answer focused; Enter answers the framed one.
    EXPECT_EQ(game.Framed(), PANEL + "buttons/0");
    game.FocusAnswer(game.RightIndex());
    game.Key("enter");
    EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"right", "newBest"}));
    EXPECT_NE(game.Text(QUIZ + "scoresUIE/scoresText"), "0");

    // The next task opens at once: the focus stays on the answer just used.
    const std::string used = game.Framed();
    game.Client().Advance(0.1);
    EXPECT_EQ(game.Framed(), used);
    // A wrong pick: ✗ on it, ✓ on the right one, the others unmarked; Next takes the focus.
    const int right = game.RightIndex();
    const int wrong = (right + 1) % 4;
    game.FocusAnswer(wrong);
    game.Key("enter");
    EXPECT_EQ(game.Sounds(), std::vector<std::string>{"wrong"});
    for (int i = 0; i < 4; ++i) {
        const std::string mark = PANEL + "buttons/" + std::to_string(i) + "/answerMark";
        SCOPED_TRACE(mark);
        EXPECT_EQ(game.IsActive(mark), i == right || i == wrong);
        if (i == right || i == wrong) {
            EXPECT_EQ(game.Text(mark), i == right ? "✓" : "✗");
        }
    }
    game.Client().Advance(0.5);
    EXPECT_EQ(game.Framed(), PANEL + "nextUIE/NextBtn");

    // Next by Enter (its own key) opens the result, whose Revive takes the focus.
    game.Key("enter");
    game.Client().Advance(0.5);
    EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"result", "press"}));
    ASSERT_TRUE(game.IsActive(QUIZ + "resultPopup/Dialog/reviveBtnObj"));
    const std::string points = game.Text(QUIZ + "scoresUIE/scoresText");
    EXPECT_EQ(game.Text(QUIZ + "resultPopup/Dialog/factsText"), "Level 1   ·   Best " + points);
    const double fullHeight = NodeAt(game.Tree(), QUIZ + "resultPopup/Dialog").at("rect")[3].get<double>();
    EXPECT_EQ(game.Framed(), QUIZ + "resultPopup/Dialog/reviveBtnObj");
    game.Key("space");
    game.Client().Advance(1.0);

    // The task after the revive sleeps; the one after it runs out: "Time's up" and ✓ on the
    // right answer.
    game.FocusAnswer(game.RightIndex());
    game.Key("enter");
    const int revived = game.RightIndex();
    game.Client().Advance(12.0);
    EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"press", "right", "timeout"}));
    EXPECT_TRUE(game.IsActive(PANEL + "taskTimer/timeUpText"));
    EXPECT_EQ(game.Text(PANEL + "taskTimer/timeUpText"), "Time's up");
    EXPECT_FALSE(game.IsActive(PANEL + "taskTimer/timerText"));
    EXPECT_EQ(game.Text(PANEL + "buttons/" + std::to_string(revived) + "/answerMark"), "✓");

    // The second result has no revive: Restart is focused, End is below it.
    game.Key("enter");
    game.Client().Advance(0.5);
    EXPECT_FALSE(game.IsActive(QUIZ + "resultPopup/Dialog/reviveBtnObj"));
    EXPECT_LT(NodeAt(game.Tree(), QUIZ + "resultPopup/Dialog").at("rect")[3].get<double>(), fullHeight)
        << "without Revive the card closes up";
    EXPECT_EQ(game.Framed(), QUIZ + "resultPopup/Dialog/RestartBtn");
    game.Key("down");
    EXPECT_EQ(game.Framed(), QUIZ + "resultPopup/Dialog/EndBtn");
    game.Key("enter");
    game.Client().Advance(1.0);
    EXPECT_EQ(game.Framed(), MENU + "QuizBtn");
}

TEST(KeyboardDrive, InfoPopupAndPracticeSettingsAreReachedByKeys)
{
    KeyboardGame game(7);
    game.Key("tab");
    // Tab walks the menu in reading order and wraps.
    std::vector<std::string> order;
    for (int i = 0; i < 9; ++i) {
        order.push_back(game.Framed().substr(MENU.size()));
        game.Key("tab");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"QuizBtn", "PracticeBtn", "MarathonBtn", "TrainingBtn", "LeaderboardsBtn",
                                               "ProgressBtn", "ColorBtn", "SoundBtn", "InfoBtn"}));
    EXPECT_EQ(game.Framed(), MENU + "QuizBtn");

    // Shift+Tab wraps back to About; Enter opens it and the focus stays inside the popup.
    game.Key("shift+tab");
    game.Key("enter");
    game.Client().Advance(0.5);
    EXPECT_EQ(game.Framed().rfind(MENU + "infoPopup/", 0), 0u) << game.Framed();
    for (int i = 0; i < 10; ++i) {
        game.Key("tab");
        EXPECT_EQ(game.Framed().rfind(MENU + "infoPopup/", 0), 0u) << game.Framed();
    }
    game.Key("back");
    game.Client().Advance(0.5);
    EXPECT_EQ(game.Framed().rfind(MENU, 0), 0u);

    // Practice: the settings toggle opens the row, whose buttons join the reading order.
    while (game.Framed() != MENU + "PracticeBtn") {
        game.Key("tab");
    }
    game.Key("enter");
    game.Client().Advance(1.0);
    const std::string toggle = "Canvas/GameController/SafeZone/practiceUIC/settingsUIE/SettingsBtn";
    for (int i = 0; i < 8 && game.Framed() != toggle; ++i) {
        game.Key("tab");
    }
    ASSERT_EQ(game.Framed(), toggle);
    game.Key("enter");
    game.Client().Advance(0.5);
    std::vector<std::string> visited;
    for (int i = 0; i < 10; ++i) {
        game.Key("tab");
        visited.push_back(game.Framed());
    }
    const std::string row = "Canvas/GameController/SafeZone/practiceUIC/settingsUIE/";
    int inRow = 0;
    for (const std::string& path : visited) {
        inRow += path.rfind(row, 0) == 0 && path != toggle ? 1 : 0;
    }
    EXPECT_GE(inRow, 3) << "the operation, tier and count buttons are focusable once the row shows";
}

TEST(KeyboardDrive, RecordsOpenWhenSignInFailsWithTheOwnBestsTheLastGamesAndWhyTheBoardsAreMissing)
{
    KeyboardGame game(5);
    DriveClient& client = game.Client();
    client.Ok({{"cmd", "services"}, {"signIn", "fail"}});
    // One quiz: a right answer, a miss, the result, the menu.
    game.Key("enter");
    client.Advance(1.0);
    game.FocusAnswer(game.RightIndex());
    game.Key("enter");
    game.FocusAnswer((game.RightIndex() + 1) % 4);
    game.Key("enter");
    client.Advance(0.5);
    game.Key("enter");
    client.Advance(0.5);
    client.TapHandler("ResultPopup.OnEndPressed");
    client.Advance(1.5);
    const std::string best = game.Text(MENU + "scoresInfoUIC/Content/scoresText");

    client.TapHandler("MainMenuUIC.OnLeaderboardsPressed");
    client.Advance(1.0);
    const std::string screen = MENU + "recordsScreen/";
    ASSERT_TRUE(game.IsActive(MENU + "recordsScreen"));
    EXPECT_EQ(game.Text(screen + "Bests/best_0"), best) << "the Quiz best, as the menu shows it";
    EXPECT_EQ(game.Text(screen + "Bests/best_3"), "----") << "no Marathon played";
    EXPECT_EQ(game.Text(screen + "Games/game_0").rfind("Quiz   " + best + "   ", 0), 0u) << game.Text(screen + "Games/game_0");
    EXPECT_FALSE(game.IsActive(screen + "Games/game_1"));
    EXPECT_FALSE(game.IsActive(screen + "Games/noGames"));
    EXPECT_EQ(game.Text(screen + "Shared/stateText").rfind("Unavailable: ", 0), 0u);
    EXPECT_FALSE(game.IsActive(screen + "Shared/SharedBtn"));
    EXPECT_FALSE(game.IsActive("FrontEnd/toast/toastBadge")) << "the screen says it; no notice over the menu";
    game.Key("back");
    client.Advance(0.5);
    EXPECT_FALSE(game.IsActive(MENU + "recordsScreen"));
    EXPECT_TRUE(game.IsActive(MENU + "QuizBtn"));
}

TEST(KeyboardDrive, ClosingAScreenOrPopupPutsTheFocusBackOnTheButtonThatOpenedIt)
{
    KeyboardGame game(11);
    struct Case {
        const char* button;
        const char* next; // what Right moves to afterwards
    };
    const Case cases[] = {{"LeaderboardsBtn", "ProgressBtn"}, {"ProgressBtn", "ColorBtn"}, {"InfoBtn", nullptr},
                          {"MarathonBtn", nullptr},           {"PracticeBtn", nullptr}};
    game.Key("tab");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (int i = 0; i < 10 && game.Framed() != MENU + c.button; ++i) {
            game.Key("tab");
        }
        ASSERT_EQ(game.Framed(), MENU + c.button);
        game.Key("enter");
        game.Client().Advance(1.0);
        EXPECT_NE(game.Framed(), MENU + c.button) << "it opened something";
        game.Key("back");
        game.Client().Advance(1.0);
        EXPECT_EQ(game.Framed(), MENU + c.button);
        if (c.next != nullptr) {
            game.Key("right");
            EXPECT_EQ(game.Framed(), MENU + c.next);
        }
    }
}

TEST(KeyboardDrive, PauseScreenFreezesTheTaskHidesItAndLetsNothingThrough)
{
    KeyboardGame game(99);
    game.Key("enter");
    game.Client().Advance(1.0);
    // The first task's clock sleeps; the second one counts.
    game.FocusAnswer(game.RightIndex());
    game.Key("enter");
    game.Client().Advance(1.0);
    game.Sounds();
    const std::string overlay = "FrontEnd/pauseOverlay/Panel";
    struct Case {
        const char* how;
        json start;
        bool endsByClick;
    };
    const Case cases[] = {{"P key, P again", {{"cmd", "key"}, {"key", "p"}}, false},
                          {"focus lost, a click", {{"cmd", "pause"}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string before = game.Text(PANEL + "taskTimer/timerText");
        game.Client().Ok(c.start);
        json nodes = game.Tree();
        EXPECT_TRUE(NodeAt(nodes, overlay).at("active").get<bool>());
        EXPECT_EQ(NodeAt(nodes, overlay + "/Title").at("text"), "Paused");
        EXPECT_EQ(NodeAt(nodes, overlay + "/Hint").at("text"), "Press P or click to continue");
        // Focus back (the engine resumes) leaves the pause screen up until the player goes on.
        game.Client().Ok({{"cmd", "resume"}});
        game.Client().Advance(3.0);
        // Keys do not reach the game; its clock stands still.
        for (const char* key : {"1", "2", "tab", "enter", "m"}) {
            game.Key(key);
        }
        EXPECT_TRUE(game.IsActive(overlay));
        EXPECT_EQ(game.Text(PANEL + "taskTimer/timerText"), before);
        EXPECT_EQ(game.Sounds(), std::vector<std::string>{});
        nodes = game.Tree();
        for (const char* part : {"TaskCard", "buttons"}) {
            const auto& components = NodeAt(nodes, PANEL + part).at("components");
            EXPECT_NE(std::find(components.begin(), components.end(), "HideWhilePaused"), components.end());
        }
        if (c.endsByClick) {
            // A tap on an answer lands on the pause screen and only goes on.
            const json tap = game.Client().TapPath(PANEL + "buttons/0");
            EXPECT_NE(tap.at("hit").get<std::string>().find("pauseOverlay"), std::string::npos) << tap.dump();
        } else {
            game.Key("p");
        }
        EXPECT_FALSE(game.IsActive(overlay));
        EXPECT_EQ(game.Sounds(), std::vector<std::string>{}) << "nothing was answered";
        game.Client().Advance(0.5);
        EXPECT_NE(game.Text(PANEL + "taskTimer/timerText"), before) << "the clock runs again";
    }
}

TEST(KeyboardDrive, MuteKeyAndOptionSilenceTheCuesAndTheKeyIsKept)
{
    const auto dir = MakeTempDir("numora-mute");
    {
        DriveClient client({"--seed", "5", "--data-dir", dir.string()});
        client.Advance(2.0);
        client.Ok({{"cmd", "key"}, {"key", "m"}});
        client.Ok({{"cmd", "key"}, {"key", "enter"}});
        const json answer = client.Ok({{"cmd", "sounds"}});
        EXPECT_EQ(answer.at("sounds"), json::array());
        EXPECT_TRUE(answer.at("muted").get<bool>());
        client.Quit();
    }
    {
        DriveClient client({"--seed", "5", "--data-dir", dir.string()});
        client.Advance(2.0);
        EXPECT_TRUE(client.Ok({{"cmd", "sounds"}}).at("muted").get<bool>()) << "the choice survives a restart";
        client.Ok({{"cmd", "tap"}, {"path", MENU + "SoundBtn"}});
        EXPECT_EQ(NodeAt(client.Tree(), MENU + "SoundBtn/Text").at("text"), "Sound");
        client.Ok({{"cmd", "tap"}, {"path", MENU + "QuizBtn"}});
        const json sounds = client.Ok({{"cmd", "sounds"}}).at("sounds");
        ASSERT_EQ(sounds.size(), 2u); // the unmuting press, then Quiz's
        EXPECT_EQ(sounds[1].at("name"), "press");
        client.Quit();
    }
    {
        DriveClient client({"--seed", "5", "--data-dir", dir.string(), "--mute"});
        client.Advance(2.0);
        client.Ok({{"cmd", "tap"}, {"path", MENU + "QuizBtn"}});
        EXPECT_EQ(client.Ok({{"cmd", "sounds"}}).at("sounds"), json::array());
    }
    std::filesystem::remove_all(dir);
}

// Back (a Quiz answers it with its result popup, whose back is End) until the menu shows.
void BackToMenu(DriveClient& _client)
{
    for (int i = 0; i < 3 && !NodeAt(_client.Tree(), MENU + "QuizBtn").at("active").get<bool>(); ++i) {
        _client.Back();
        _client.Advance(1.0);
    }
}

TEST(KeyboardDrive, TheHowToLineShowsOncePerModeUntilTheFirstAnswer)
{
    const auto dir = MakeTempDir("numora-howto");
    const std::string quizLine = PANEL + "howToUIE/howToText";
    const std::string practiceLine = "Canvas/GameController/SafeZone/practiceUIC/taskPanel/howToUIE/howToText";
    {
        DriveClient client({"--seed", "5", "--data-dir", dir.string(), "--lang", "en"});
        client.Advance(2.0);
        // Left before any answer: not seen yet.
        client.TapPath(MENU + "QuizBtn");
        client.Advance(1.0);
        EXPECT_TRUE(NodeAt(client.Tree(), quizLine).at("active").get<bool>());
        BackToMenu(client);
        client.TapPath(MENU + "QuizBtn");
        client.Advance(1.0);
        const json line = NodeAt(client.Tree(), quizLine);
        EXPECT_TRUE(line.at("active").get<bool>());
        EXPECT_NE(line.at("text").get<std::string>().find("1–4"), std::string::npos) << "it names the keys";
        client.Ok({{"cmd", "key"}, {"key", "1"}});
        EXPECT_FALSE(NodeAt(client.Tree(), quizLine).at("active").get<bool>()) << "it goes with the first answer";
        client.Quit();
    }
    {
        DriveClient client({"--seed", "5", "--data-dir", dir.string(), "--lang", "en"});
        client.Advance(2.0);
        client.TapPath(MENU + "QuizBtn");
        client.Advance(1.0);
        EXPECT_FALSE(NodeAt(client.Tree(), quizLine).at("active").get<bool>()) << "seen once is enough";
        BackToMenu(client);
        client.TapPath(MENU + "PracticeBtn");
        client.Advance(1.0);
        EXPECT_TRUE(NodeAt(client.Tree(), practiceLine).at("active").get<bool>()) << "each mode has its own";
        client.Quit();
    }
    std::filesystem::remove_all(dir);
}

TEST(KeyboardDrive, NoticesAnswerACopyThenFade)
{
    KeyboardGame game(11);
    DriveClient& client = game.Client();
    const std::string badge = "FrontEnd/toast/toastBadge";
    struct Case {
        const char* what;
        std::vector<json> steps;
        const char* notice;
    };
    const Case cases[] = {
        {"copy from the share chooser",
         {{{"cmd", "tap"}, {"handler", "MainMenuUIC.OnInfoPressed"}},
          {{"cmd", "advance"}, {"seconds", 0.5}},
          {{"cmd", "tap"}, {"handler", "InfoPopup.OnSharePressed"}},
          {{"cmd", "advance"}, {"seconds", 0.5}},
          {{"cmd", "tap"}, {"handler", "PlatformChooser.OnCopyPressed"}}},
         "Copied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const json& step : c.steps) {
            client.Ok(step);
        }
        client.Advance(0.2); // the sign-in answers a few frames later
        EXPECT_TRUE(game.IsActive(badge));
        EXPECT_EQ(game.Text(badge + "/toastText"), c.notice);
        client.Advance(2.5);
        EXPECT_FALSE(game.IsActive(badge)) << "gone after two seconds and its fade";
    }
}

} // namespace
} // namespace Numora::App::Testing
