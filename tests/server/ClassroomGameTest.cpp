// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's game against a class, played headless through the driver: joining with the
// code, a name from the list and a PIN (wrong PINs and the pause said in words), the
// assignment on the menu, a Training session on its set, the session's batch delivered
// once, leaving.
#include "FakeClassServer.h"

#include "../app/kit/DriveClient.h"
#include "../app/kit/TaskText.h"

#include <gtest/gtest.h>

namespace Numora::Server::Tests {

namespace {

using App::Testing::DriveClient;
using App::Testing::HasNode;
using App::Testing::NodeAt;
using nlohmann::json;

const std::string MENU = "Canvas/GameController/SafeZone/mainMenuUIC/";
const std::string SCREEN = MENU + "classroomScreen/";
const std::string TRAINING = "Canvas/GameController/SafeZone/trainingUIC";

class ClassroomGameTest : public testing::Test {
protected:
    ClassroomGameTest()
        : dir(App::Testing::MakeTempDir("numora-class-game")),
          game({"--data-dir", dir.string(), "--seed", "5", "--lang", "en", "--server", server.Url()})
    {
        game.Advance(0.5);
    }
    ~ClassroomGameTest() override { std::filesystem::remove_all(dir); }

    std::string Text(const std::string& _path) { return NodeAt(game.Tree(), _path).at("text").get<std::string>(); }
    bool IsActive(const std::string& _path)
    {
        const json tree = game.Tree();
        return HasNode(tree, _path) && NodeAt(tree, _path).value("active", false);
    }
    // The class screen, over the records screen; the leaderboards' name prompt that
    // Records opens first is cancelled.
    void OpenClassScreen()
    {
        game.TapHandler("MainMenuUIC.OnLeaderboardsPressed");
        game.Frames(2);
        if (HasNode(game.Tree(), "NameEntryPopup")) {
            game.Back();
            game.Frames(2);
        }
        game.TapHandler("ClassroomUIC.Show");
        game.Frames(2);
    }
    void Type(const std::string& _text)
    {
        game.Ok({{"cmd", "text"}, {"text", _text}});
        game.Frames(1);
    }
    void Press(const std::string& _handler)
    {
        game.TapHandler(_handler);
        game.Frames(3);
    }
    std::string Note() { return Text(SCREEN + "noteText"); }

    FakeClassServer server;
    std::filesystem::path dir;
    DriveClient game;
};

TEST_F(ClassroomGameTest, APupilJoinsTrainsTheAssignmentAndTheSessionArrivesOnce)
{
    OpenClassScreen();
    EXPECT_EQ(Text(SCREEN + "promptText"), "Type the join code your teacher gave you (8 letters and digits)");
    Type("abcd-efgj");
    // Enter presses the focused button: the screen's main one.
    game.Ok({{"cmd", "key"}, {"key", "enter"}});
    game.Frames(3);
    EXPECT_EQ(Note(), "No class has this code. Check it with your teacher and type it again.");
    // The on-screen keys type as well: the last letter erased and put right.
    Press("ClassroomUIC.OnErasePressed");
    Press("ClassroomUIC.OnKeyPressed_7"); // H
    EXPECT_EQ(Text(SCREEN + "Field/fieldText"), "ABCDEFGH");
    Press("ClassroomUIC.OnOkPressed");
    EXPECT_EQ(Text(SCREEN + "promptText"), "4B: tap your name");
    EXPECT_EQ(Text(SCREEN + "Name_1/Text"), "Boris");

    // Boris's PIN, wrong five times: each says the tries left, then the pause in words.
    Press("ClassroomUIC.OnNamePressed_1");
    EXPECT_EQ(Text(SCREEN + "promptText"), "Boris, type your 4-digit PIN");
    for (int tries = 4; tries >= 0; --tries) {
        Type("1111");
        EXPECT_EQ(Text(SCREEN + "Field/fieldText"), "●●●●") << "the PIN is never shown";
        Press("ClassroomUIC.OnOkPressed");
        EXPECT_EQ(Note(), "That PIN is not right. Try again. Tries left: " + std::to_string(tries) + ".");
    }
    Type(FakeClassServer::BORIS_PIN);
    Press("ClassroomUIC.OnOkPressed");
    EXPECT_EQ(Note(), "Too many tries. Wait 30 s, then try again.");

    // Back to the list (the keyboard's back key), and Ada sets her PIN.
    game.Back();
    game.Frames(1);
    Press("ClassroomUIC.OnNamePressed_0");
    EXPECT_EQ(Text(SCREEN + "promptText"), "Ada, choose a 4-digit PIN and remember it");
    Type("2468");
    Press("ClassroomUIC.OnOkPressed");
    EXPECT_EQ(Text(SCREEN + "promptText"), "You are in the class 4B as Ada.");
    Press("ClassroomUIC.OnOkPressed");
    game.Back(); // the records screen
    game.Frames(3);

    // The assignment on the menu, in the tagline's place.
    ASSERT_TRUE(IsActive(MENU + "AssignmentBtn"));
    EXPECT_FALSE(IsActive(MENU + "Tagline"));
    EXPECT_EQ(Text(MENU + "AssignmentBtn/assignmentText"), "Assignment: × 3");
    EXPECT_EQ(Text(MENU + "AssignmentBtn/goalText"), "Today: 0 of 20 answers  ·  due 2027-01-15");
    json state = game.Ok({{"cmd", "classroom"}});
    EXPECT_EQ(state["joined"], true);
    EXPECT_EQ(state["class"], "4B");
    EXPECT_EQ(state["assignment"]["set"], "m3");
    EXPECT_EQ(state["queued"], 0) << "what was played before joining is not sent";

    // The card trains the assignment's set: every task holds a 3. The server fails
    // meanwhile, so the session's batch waits.
    server.SetFailing(true);
    game.TapHandler("AssignmentLineUIE.OnPressed");
    game.Advance(1.0);
    for (int i = 0; i < 20; ++i) {
        const json tree = game.Tree();
        const std::string task = NodeAt(tree, TRAINING + "/taskPanel/TaskCard/taskText").at("text");
        EXPECT_TRUE(task.find("× 3") != std::string::npos || task.starts_with("3 ×")) << task;
        game.TapPath(App::Testing::RightAnswerButton(tree, TRAINING));
        game.Advance(0.5);
    }
    game.TapHandler("TrainingEndPopup.OnEndPressed");
    game.Advance(1.0);
    state = game.Ok({{"cmd", "classroom"}});
    EXPECT_EQ(state["queued"], 1);
    EXPECT_EQ(state["delivered"], 0);
    ASSERT_TRUE(state["retryIn"].is_number());
    EXPECT_GT(state["retryIn"].get<double>(), 25.0);

    // Back, it gets the batch at the next try, once.
    server.SetFailing(false);
    game.Advance(30.0);
    state = game.Ok({{"cmd", "classroom"}});
    EXPECT_EQ(state["queued"], 0);
    EXPECT_EQ(state["delivered"], 1);
    EXPECT_TRUE(state["retryIn"].is_null());
    const std::vector<json> received = server.Received();
    ASSERT_EQ(received.size(), 1U);
    const json& batch = received[0];
    EXPECT_EQ(batch["assignment"], 17);
    EXPECT_GT(batch["seconds"].get<int>(), 0);
    int answers = 0;
    for (const json& fact : batch["facts"]) {
        answers += fact["answers"].get<int>();
        EXPECT_EQ(fact["answers"], fact["right"]);
        EXPECT_NE(fact["fact"].get<std::string>().find('3'), std::string::npos);
        EXPECT_TRUE(fact["recall"].is_number());
        EXPECT_TRUE(fact["lastSeen"].get<std::string>().ends_with("Z"));
    }
    EXPECT_EQ(answers, 20);
    EXPECT_EQ(Text(MENU + "AssignmentBtn/goalText"), "Today: 20 of 20 answers ✓  ·  due 2027-01-15");

    // Training's own button trains the assignment as well while it is current.
    game.TapHandler("MainMenuUIC.OnTrainingPressed");
    game.Advance(1.0);
    const std::string task = Text(TRAINING + "/taskPanel/TaskCard/taskText");
    EXPECT_TRUE(task.find("× 3") != std::string::npos || task.starts_with("3 ×")) << task;
    game.Back();
    game.Advance(1.0);

    // Leaving asks first, then ends the token on the server.
    OpenClassScreen();
    Press("ClassroomUIC.OnLeavePressed");
    EXPECT_TRUE(Text(SCREEN + "promptText").starts_with("Leave the class?"));
    Press("ClassroomUIC.OnLeavePressed");
    EXPECT_EQ(Note(), "You have left the class.");
    EXPECT_EQ(server.Leaves(), 1);
    state = game.Ok({{"cmd", "classroom"}});
    EXPECT_EQ(state["joined"], false);
    EXPECT_TRUE(state["assignment"].is_null());
    game.Back();
    game.Back();
    game.Frames(3);
    EXPECT_FALSE(IsActive(MENU + "AssignmentBtn"));
    EXPECT_TRUE(IsActive(MENU + "Tagline"));
    EXPECT_EQ(server.StoredKeys().size(), 1U) << "nothing was sent twice";
}

TEST_F(ClassroomGameTest, AGameKilledMidSessionOrBeforeTheAcknowledgementLosesNoAnswerAndCountsNoneTwice)
{
    OpenClassScreen();
    Type(FakeClassServer::CODE);
    Press("ClassroomUIC.OnOkPressed");
    Press("ClassroomUIC.OnNamePressed_0");
    Type("2468");
    Press("ClassroomUIC.OnOkPressed");
    Press("ClassroomUIC.OnOkPressed");
    game.Back();
    game.Frames(3);
    auto answer = [](DriveClient& _game, int _count) {
        for (int i = 0; i < _count; ++i) {
            _game.TapPath(App::Testing::RightAnswerButton(_game.Tree(), TRAINING));
            _game.Advance(0.5);
        }
    };
    // Killed in the middle of a session: its answers are in the history, not yet queued.
    game.TapHandler("AssignmentLineUIE.OnPressed");
    game.Advance(1.0);
    answer(game, 3);
    game.Kill();

    const std::vector<std::string> args{"--data-dir", dir.string(), "--seed", "6", "--lang", "en", "--server", server.Url()};
    auto again = std::make_unique<DriveClient>(args);
    again->Advance(0.5);
    const std::vector<json> first = server.Received();
    ASSERT_EQ(first.size(), 1U) << "the killed session goes at the next start";
    int answers = 0;
    for (const json& fact : first[0]["facts"]) {
        answers += fact["answers"].get<int>();
    }
    EXPECT_EQ(answers, 3);

    // Killed after the server took a batch but before its answer came back: the next start
    // sends it again under the same key, and the server counts it once.
    server.SetLosingAnswers(true);
    again->TapHandler("AssignmentLineUIE.OnPressed");
    again->Advance(1.0);
    answer(*again, 2);
    again->Back(); // the session ends; the menu sends its batch
    again->Advance(1.0);
    EXPECT_EQ(again->Ok({{"cmd", "classroom"}})["queued"], 1);
    again->Kill();
    server.SetLosingAnswers(false);
    again = std::make_unique<DriveClient>(args);
    again->Advance(0.5);
    EXPECT_EQ(again->Ok({{"cmd", "classroom"}})["queued"], 0);
    const std::vector<json> received = server.Received();
    ASSERT_EQ(received.size(), 3U);
    EXPECT_EQ(received[1]["key"], received[2]["key"]);
    EXPECT_EQ(server.StoredKeys().size(), 2U);
    EXPECT_EQ(received[2]["facts"].size(), received[1]["facts"].size());
}

TEST_F(ClassroomGameTest, WithoutAnAnswerTheScreenSaysTheServerIsOffline)
{
    // A port where nothing listens, for the same game folder: the server is gone.
    DriveClient offline({"--data-dir", (dir / "offline").string(), "--seed", "5", "--lang", "ru", "--server",
                         "http://127.0.0.1:9"});
    offline.Advance(0.5);
    offline.TapHandler("MainMenuUIC.OnLeaderboardsPressed");
    offline.Frames(2);
    if (HasNode(offline.Tree(), "NameEntryPopup")) {
        offline.Back();
        offline.Frames(2);
    }
    offline.TapHandler("ClassroomUIC.Show");
    offline.Ok({{"cmd", "text"}, {"text", "ABCDEFGH"}});
    offline.Frames(1);
    offline.TapHandler("ClassroomUIC.OnOkPressed");
    offline.Frames(3);
    EXPECT_EQ(NodeAt(offline.Tree(), SCREEN + "noteText").at("text"),
              "Сервер класса не ответил. Проверь соединение и попробуй снова.");
}

} // namespace

} // namespace Numora::Server::Tests
