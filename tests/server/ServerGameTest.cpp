// SPDX-License-Identifier: GPL-3.0-or-later
// Two players' games against one numora-server, played headless through the driver.
#include "ServerFixture.h"

#include "../app/kit/DriveClient.h"
#include "../app/kit/TaskText.h"
#include "server/LeaderboardServer.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>

namespace Numora::Server::Tests {

namespace {

using App::Testing::DriveClient;
using App::Testing::HasNode;
using App::Testing::MakeTempDir;
using App::Testing::NodeAt;
using App::Testing::RightAnswerButton;
using nlohmann::json;

const std::string QUIZ_AREA = "Canvas/GameController/SafeZone/quizUIC/";
const std::string CARD = "BoardStandingsOverlay/Card1/";

class ServerGameTest : public testing::TestWithParam<BackEnd> {
protected:
    void SetUp() override
    {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        if (scratch->Location().empty()) {
            GTEST_SKIP() << "no PostgreSQL cluster (NUMORA_TEST_POSTGRES) here";
        }
        StartServer(0);
    }
    void TearDown() override
    {
        games.clear();
        server.reset();
        for (const auto& folder : folders) {
            std::filesystem::remove_all(folder);
        }
    }

    void StartServer(int _port)
    {
        server = std::make_unique<LeaderboardServer>(scratch->Location());
        port = server->Bind("127.0.0.1", _port);
        server->Start();
    }
    void StopServer() { server.reset(); }

    // A player's game in a data folder of its own (kept across restarts of that game).
    DriveClient& Play(int _player, int _seed)
    {
        while (folders.size() <= static_cast<std::size_t>(_player)) {
            folders.push_back(MakeTempDir("numora-server-game"));
        }
        games[_player] = std::make_unique<DriveClient>(std::vector<std::string>{
            "--data-dir", folders[static_cast<std::size_t>(_player)].string(), "--seed", std::to_string(_seed), "--lang",
            "en", "--server", "http://127.0.0.1:" + std::to_string(port)});
        games[_player]->Advance(0.5);
        return *games[_player];
    }

    // A Quiz run with _right right answers, ended from its result popup.
    static void PlayQuiz(DriveClient& _game, int _right)
    {
        _game.TapHandler("MainMenuUIC.OnQuizPressed");
        _game.Advance(0.5);
        for (int i = 0; i < _right; ++i) {
            _game.TapPath(RightAnswerButton(_game.Tree(), QUIZ_AREA));
            _game.Advance(0.3);
        }
        _game.Back();
        _game.Advance(0.5);
    }
    static void EndQuiz(DriveClient& _game)
    {
        _game.TapHandler("ResultPopup.OnEndPressed");
        _game.Advance(1.0);
    }
    static void EnterName(DriveClient& _game, const std::string& _name)
    {
        ASSERT_TRUE(HasNode(_game.Tree(), "NameEntryPopup")) << "no name popup";
        _game.Ok({{"cmd", "text"}, {"text", _name}});
        _game.Ok({{"cmd", "key"}, {"key", "enter"}});
        _game.Frames(2);
    }
    static std::string SignIns(DriveClient& _game)
    {
        std::string results;
        for (const json& event : _game.Events()) {
            if (event.at("name") == "GPG_EV_SignIn") {
                results += event.at("params").at("Result").get<std::string>() + " ";
            }
        }
        return results;
    }
    static int QuizScore(DriveClient& _game)
    {
        for (const json& event : _game.Events()) {
            if (event.at("name") == "QZ_EV_Result") {
                return event.at("params").at("Result").get<int>();
            }
        }
        ADD_FAILURE() << "no Quiz result";
        return 0;
    }
    json Board(const std::string& _board)
    {
        return json::parse(server->Api().Handle({.method = "GET", .target = "/v1/boards/" + _board}).body);
    }
    static std::string Text(DriveClient& _game, const std::string& _path)
    {
        return NodeAt(_game.Tree(), _path).at("text").get<std::string>();
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<LeaderboardServer> server;
    int port = 0;
    std::vector<std::filesystem::path> folders;
    std::map<int, std::unique_ptr<DriveClient>> games;
};

} // namespace

TEST_P(ServerGameTest, TwoPlayersSeeEachOtherWithTheirRanks)
{
    DriveClient& ann = Play(0, 11);
    PlayQuiz(ann, 1);
    // The run had points and nobody signed in yet: the game asks for a name.
    EnterName(ann, "Ann");
    EXPECT_EQ(SignIns(ann), "True ");
    const int annScore = QuizScore(ann);
    EndQuiz(ann);

    DriveClient& bob = Play(1, 12);
    PlayQuiz(bob, 3);
    // A name already taken is asked again, with the reason.
    EnterName(bob, "ann");
    ASSERT_TRUE(HasNode(bob.Tree(), "NameEntryPopup"));
    EXPECT_EQ(Text(bob, "NameEntryPopup/Card/Note"), "That name is taken, try another");
    EnterName(bob, "Bob");
    EXPECT_EQ(SignIns(bob), "True ");
    const int bobScore = QuizScore(bob);
    ASSERT_GT(bobScore, annScore);
    EndQuiz(bob);

    const json board = Board(NUMORA_BOARD_QUIZ);
    EXPECT_EQ(board["count"], 2);
    EXPECT_EQ(board["top"][0]["name"], "Bob");
    EXPECT_EQ(board["top"][0]["score"], bobScore);
    EXPECT_EQ(board["top"][1]["name"], "Ann");
    EXPECT_EQ(board["top"][1]["score"], annScore);

    // Each player's Records show the other, and their own place, in the shared boards.
    ann.TapHandler("MainMenuUIC.OnLeaderboardsPressed");
    ann.Frames(2);
    ann.TapHandler("RecordsUIC.OnSharedPressed");
    ann.Frames(2);
    EXPECT_EQ(Text(ann, CARD + "Row1/Name"), "Bob");
    EXPECT_EQ(Text(ann, CARD + "Row1/Score"), std::to_string(bobScore));
    EXPECT_EQ(Text(ann, CARD + "Row2/Name"), "Ann");
    EXPECT_EQ(Text(ann, CARD + "Row2/Rank"), "2");
    EXPECT_EQ(Text(ann, CARD + "Me"), "Your place: 2 · 2 players");
    bob.TapHandler("MainMenuUIC.OnLeaderboardsPressed");
    bob.Frames(2);
    bob.TapHandler("RecordsUIC.OnSharedPressed");
    bob.Frames(2);
    EXPECT_EQ(Text(bob, CARD + "Me"), "Your place: 1 · 2 players");
    // The other boards are one arrow away; nobody has a Practice score.
    bob.Ok({{"cmd", "key"}, {"key", "right"}});
    bob.Frames(1);
    EXPECT_EQ(Text(bob, "BoardStandingsOverlay/Card2/Me"), "Your place: — · 0 players");
}

TEST_P(ServerGameTest, AScoreMadeWhileTheServerIsDownArrivesOnceAfterItsReturn)
{
    DriveClient& ann = Play(0, 11);
    ann.TapHandler("MainMenuUIC.OnLeaderboardsPressed");
    EnterName(ann, "Ann");
    ann.Back();
    ann.Frames(2);

    StopServer();
    PlayQuiz(ann, 2);
    const int score = QuizScore(ann);
    EndQuiz(ann);
    EXPECT_EQ(ann.Quit(), 0);

    StartServer(port);
    EXPECT_EQ(Board(NUMORA_BOARD_QUIZ)["count"], 0) << "nothing arrived while the server was down";
    // The next start signs in again (the player said yes) and sends what is pending.
    DriveClient& again = Play(0, 11);
    again.Frames(3);
    EXPECT_EQ(SignIns(again), "True ");
    json board = Board(NUMORA_BOARD_QUIZ);
    ASSERT_EQ(board["count"], 1);
    EXPECT_EQ(board["top"][0]["score"], score);
    EXPECT_EQ(again.Quit(), 0);

    // Sent once: a further start has nothing pending for the server.
    Play(0, 11).Frames(3);
    auto connection = Database::Open(scratch->Location());
    EXPECT_EQ(connection->Acquire()->Execute("SELECT COUNT(*) FROM posts")[0][0], "1");
}

TEST_P(ServerGameTest, EscapeInTheNameEntryIsAFailedSignInAndTheTokenStaysInThePreferences)
{
    DriveClient& ann = Play(0, 11);
    ann.TapHandler("MainMenuUIC.OnLeaderboardsPressed");
    ASSERT_TRUE(HasNode(ann.Tree(), "NameEntryPopup"));
    ann.Ok({{"cmd", "text"}, {"text", "Ann"}});
    ann.Back();
    ann.Frames(2);
    EXPECT_EQ(SignIns(ann), "False ");
    EXPECT_FALSE(HasNode(ann.Tree(), "NameEntryPopup"));
    EXPECT_FALSE(HasNode(ann.Tree(), "BoardStandingsOverlay"));
    // The records screen stays, saying the boards are unavailable; back closes it.
    ann.Back();
    ann.Frames(2);
    EXPECT_EQ(server->Api().Handle({.method = "POST", .target = "/v1/players", .body = R"({"name":"Ann"})"}).status, 201)
        << "the cancelled name was never sent";

    // Asked again at the next sign-in.
    ann.TapHandler("MainMenuUIC.OnLeaderboardsPressed");
    EnterName(ann, "Anna");
    EXPECT_EQ(SignIns(ann), "False True ");
    ann.TapHandler("RecordsUIC.OnSharedPressed");
    ann.Frames(2);
    EXPECT_TRUE(HasNode(ann.Tree(), "BoardStandingsOverlay"));
    EXPECT_EQ(ann.Quit(), 0);

    // The token is a preference of its own, not part of the player record, and goes
    // nowhere else in the data folder.
    const std::filesystem::path folder = folders[0];
    sqlite3* prefs = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &prefs), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(prefs, "SELECT value FROM prefs WHERE key = 'LeaderboardServerToken'", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const std::string token = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(prefs);
    EXPECT_EQ(token.size(), 32u);
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        if (file.path().filename() == "prefs.db" || !file.is_regular_file()) {
            continue;
        }
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find(token), std::string::npos) << file.path();
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ServerGameTest, testing::Values(BackEnd::SQLITE, BackEnd::POSTGRESQL), BackEndName);

} // namespace Numora::Server::Tests
