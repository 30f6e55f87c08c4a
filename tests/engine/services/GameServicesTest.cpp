// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/store/SqliteFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

using Engine::GameServices;
using Engine::Runtime;
using Engine::Services;
using namespace std::chrono_literals;
using Journal = std::vector<std::string>;

namespace {

constexpr double FRAME = 1.0 / 60.0;
// 2024-03-05T06:07:08.009Z
const auto FIXED_TIME = std::chrono::system_clock::time_point(1709618828009ms);

std::filesystem::path TestDir(const std::string& _prefix)
{
    return std::filesystem::temp_directory_path() /
           (_prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

class GameServicesTest : public ::testing::Test {
protected:
    GameServicesTest()
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Runtime::Options options;
        options.application.persistentDataPath = dir.string();
        runtime = std::make_unique<Runtime>(options);
        services = &Engine::Services::Attach(*runtime, Services::Options{});
        Games().SetClock([] { return FIXED_TIME; });
    }
    ~GameServicesTest() override
    {
        services = nullptr;
        runtime.reset();
        std::filesystem::remove_all(dir);
    }

    GameServices& Games() { return services->Games(); }
    GameServices::Completion Record(const std::string& _what)
    {
        return [this, _what](bool _success) {
            journal.push_back(_what + (_success ? " ok" : " failed") + " in frame " +
                              std::to_string(runtime->FrameIndex()));
        };
    }
    void SignedIn()
    {
        Games().Activate();
        Games().SignIn({});
        runtime->RunFrame(FRAME);
        ASSERT_TRUE(Games().IsSignedIn());
    }

    std::filesystem::path dir = TestDir("numora-games-");
    std::unique_ptr<Runtime> runtime;
    Services* services = nullptr;
    Journal journal;
};

TEST_F(GameServicesTest, EveryRequestNeedsActivationFirst)
{
    EXPECT_THROW(Games().SignIn({}), std::logic_error);
    EXPECT_THROW(Games().ReportScore("BOARD", 1, {}), std::logic_error);
    EXPECT_THROW(Games().ShowLeaderboards(), std::logic_error);
    Games().Activate();
    Games().Activate(); // once is enough; again is harmless
    EXPECT_TRUE(Games().IsActivated());
    EXPECT_EQ(Games().DatabaseFile(), dir / "services.db");
    EXPECT_TRUE(std::filesystem::exists(dir / "services.db"));
}

TEST_F(GameServicesTest, SignInCompletesOnALaterFrame)
{
    Games().Activate();
    runtime->RunFrame(FRAME); // frame 1
    Games().SignIn(Record("sign-in"));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Games().IsSignedIn());
    EXPECT_EQ(Games().PendingCompletions(), 1);
    runtime->RunFrame(FRAME);
    EXPECT_EQ(journal, Journal{"sign-in ok in frame 2"});
    EXPECT_TRUE(Games().IsSignedIn());
    EXPECT_EQ(Games().PendingCompletions(), 0);
}

// A request made inside a frame's hook completes in the next frame, not later in the same one.
class SignsInOnStart : public Engine::Component {
public:
    Journal* journal = nullptr;

protected:
    void OnStart() override
    {
        const auto frame = Runtime::Current().FrameIndex();
        journal->push_back("asked in frame " + std::to_string(frame));
        Services::Current().Games().SignIn([this](bool _success) {
            journal->push_back(std::string(_success ? "ok" : "failed") + " in frame " +
                               std::to_string(Runtime::Current().FrameIndex()));
        });
    }
};

TEST_F(GameServicesTest, RequestFromAFrameHookCompletesInTheNextFrame)
{
    Games().Activate();
    runtime->Scenes().ActiveScene().CreateRoot("asker").AddComponent<SignsInOnStart>().journal = &journal;
    runtime->RunFrame(FRAME);
    runtime->RunFrame(FRAME);
    runtime->RunFrame(FRAME);
    EXPECT_EQ(journal, (Journal{"asked in frame 1", "ok in frame 2"}));
}

TEST_F(GameServicesTest, SignInToldToFailLeavesThePlayerSignedOut)
{
    Games().Activate();
    Games().SetSignInFails(true);
    Games().SignIn(Record("sign-in"));
    runtime->RunFrame(FRAME);
    EXPECT_EQ(journal, Journal{"sign-in failed in frame 1"});
    EXPECT_FALSE(Games().IsSignedIn());

    // A success later signs in; a failure after that signs out again.
    Games().SetSignInFails(false);
    Games().SignIn(Record("second"));
    runtime->RunFrame(FRAME);
    EXPECT_TRUE(Games().IsSignedIn());
    Games().SetSignInFails(true);
    Games().SignIn(Record("third"));
    runtime->RunFrame(FRAME);
    EXPECT_FALSE(Games().IsSignedIn());
    EXPECT_EQ(journal, (Journal{"sign-in failed in frame 1", "second ok in frame 2", "third failed in frame 3"}));
}

TEST_F(GameServicesTest, OfflineServicesFailEverySignIn)
{
    runtime->Services().Detach<Engine::Services>();
    services = nullptr;
    services = &Engine::Services::Attach(*runtime, Services::Options{.offline = true});
    Games().Activate();
    EXPECT_TRUE(Games().SignInFails());
    Games().SignIn(Record("sign-in"));
    runtime->RunFrame(FRAME);
    EXPECT_EQ(journal, Journal{"sign-in failed in frame 1"});
}

TEST_F(GameServicesTest, ScoresAreStoredOnlyForASignedInPlayer)
{
    Games().Activate();
    Games().ReportScore("QUIZ_BOARD", 50, Record("signed out"));
    runtime->RunFrame(FRAME);
    EXPECT_TRUE(Games().ReportedScores().empty());

    Games().SignIn({});
    runtime->RunFrame(FRAME);
    Games().ReportScore("QUIZ_BOARD", 120, Record("quiz"));
    Games().ReportScore("ANTI_BOARD", -40, Record("anti"));
    Games().ReportScore("BIG_BOARD", std::int64_t{1} << 40, Record("big"));
    EXPECT_EQ(journal, Journal{"signed out failed in frame 1"});
    runtime->RunFrame(FRAME);
    EXPECT_EQ(journal, (Journal{"signed out failed in frame 1", "quiz ok in frame 3", "anti ok in frame 3",
                                "big ok in frame 3"}));
    const std::vector<GameServices::Score> expected = {
        {"QUIZ_BOARD", 120, "2024-03-05T06:07:08.009Z"},
        {"ANTI_BOARD", -40, "2024-03-05T06:07:08.009Z"},
        {"BIG_BOARD", std::int64_t{1} << 40, "2024-03-05T06:07:08.009Z"},
    };
    EXPECT_EQ(Games().ReportedScores(), expected);
}

TEST_F(GameServicesTest, SignedInStateIsTakenWhenTheReportCompletes)
{
    SignedIn();
    Games().ReportScore("QUIZ_BOARD", 10, Record("report"));
    Games().SignOut();
    runtime->RunFrame(FRAME);
    EXPECT_EQ(journal, Journal{"report failed in frame 2"});
    EXPECT_TRUE(Games().ReportedScores().empty());
}

TEST_F(GameServicesTest, ReportsToldToFailOrWithoutABoardStoreNothing)
{
    SignedIn();
    Games().SetReportsFail(true);
    Games().ReportScore("QUIZ_BOARD", 10, Record("told"));
    Games().SetReportsFail(false);
    Games().ReportScore("", 10, Record("no board"));
    runtime->RunFrame(FRAME);
    EXPECT_EQ(journal, (Journal{"told failed in frame 2", "no board failed in frame 2"}));
    EXPECT_TRUE(Games().ReportedScores().empty());
}

TEST_F(GameServicesTest, StoredScoresOutliveTheClient)
{
    SignedIn();
    Games().ReportScore("QUIZ_BOARD", 77, {});
    runtime->RunFrame(FRAME);
    runtime->Services().Detach<Engine::Services>();
    services = nullptr;
    services = &Engine::Services::Attach(*runtime, Services::Options{});
    Games().Activate();
    ASSERT_EQ(Games().ReportedScores().size(), 1u);
    EXPECT_EQ(Games().ReportedScores()[0].score, 77);
}

TEST_F(GameServicesTest, UnwritableDatabaseFailsReportsWithoutThrowing)
{
    runtime->Services().Detach<Engine::Services>();
    services = nullptr;
    std::filesystem::create_directories(dir / "blocked" / "services.db"); // a folder where the file should be
    services = &Engine::Services::Attach(*runtime, Services::Options{.dataDir = dir / "blocked"});
    EXPECT_NO_THROW(Games().Activate());
    Games().SignIn({});
    runtime->RunFrame(FRAME);
    Games().ReportScore("QUIZ_BOARD", 5, Record("report"));
    EXPECT_NO_THROW(runtime->RunFrame(FRAME));
    EXPECT_EQ(journal, Journal{"report failed in frame 2"});
    EXPECT_FALSE(Games().LastError().empty());
    EXPECT_TRUE(Games().ReportedScores().empty());
}

TEST_F(GameServicesTest, ADatabaseOfRandomBytesIsMovedAsideAndScoresGoIntoAFreshOne)
{
    runtime->Services().Detach<Engine::Services>();
    services = nullptr;
    std::string bytes(8192, '\0');
    std::mt19937 random(13);
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    std::ofstream(dir / "services.db", std::ios::binary) << bytes;
    services = &Engine::Services::Attach(*runtime, Services::Options{});
    SignedIn();
    Games().ReportScore("QUIZ_BOARD", 5, Record("report"));
    runtime->RunFrame(FRAME);
    EXPECT_EQ(journal, Journal{"report ok in frame 2"});
    ASSERT_EQ(Games().ReportedScores().size(), 1u);

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("services.db.corrupt-")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    const auto& notices = runtime->Notices().History();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::STORE_MOVED_ASIDE);
    EXPECT_NE(notices[0].text.find(aside[0].string()), std::string::npos) << notices[0].text;
}

TEST_F(GameServicesTest, ADatabaseOfAnotherShapeIsMovedAsideUnchanged)
{
    // Found by fuzzing: the file was switched to write-ahead logging before its shape was
    // checked, so the copy put aside was no longer the player's file.
    runtime->Services().Detach<Engine::Services>();
    services = nullptr;
    {
        Engine::Sqlite::Connection db;
        ASSERT_EQ(db.Open(dir / "services.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        ASSERT_EQ(db.Exec("CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES ('x')"), SQLITE_OK);
    }
    std::ifstream original(dir / "services.db", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(original), {});
    services = &Engine::Services::Attach(*runtime, Services::Options{});
    Games().Activate();
    (void)Games().ReportedScores();

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("services.db.corrupt-")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(GameServicesTest, RowsWithANullAreLeftOutWithOneNotice)
{
    // A file of the right shape made elsewhere, without the NOT NULL of ours.
    runtime->Services().Detach<Engine::Services>();
    services = nullptr;
    {
        Engine::Sqlite::Connection db;
        ASSERT_EQ(db.Open(dir / "services.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        ASSERT_EQ(db.Exec("CREATE TABLE scores(id INTEGER PRIMARY KEY, board TEXT, score INTEGER, time TEXT);"
                          "INSERT INTO scores(board, score, time) VALUES ('QUIZ_BOARD', 7, '2024-01-01T00:00:00.000Z'),"
                          " (NULL, 8, '2024-01-01T00:00:00.000Z'), ('QUIZ_BOARD', 9, NULL), ('QUIZ_BOARD', NULL, 'x')"),
                  SQLITE_OK);
    }
    services = &Engine::Services::Attach(*runtime, Services::Options{});
    Games().Activate();
    const std::vector<GameServices::Score> expected = {{"QUIZ_BOARD", 7, "2024-01-01T00:00:00.000Z"}};
    EXPECT_EQ(Games().ReportedScores(), expected);
    EXPECT_EQ(Games().ReportedScores(), expected);
    const auto& notices = runtime->Notices().History();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::STORE_CLEANED);
    EXPECT_NE(notices[0].text.find("3 scores lack their board, score or time and were left out"), std::string::npos) << notices[0].text;
}

TEST_F(GameServicesTest, CompletionOfAClientThatIsGoneIsDropped)
{
    Games().Activate();
    Games().SignIn(Record("sign-in"));
    runtime->Services().Detach<Engine::Services>();
    services = nullptr;
    EXPECT_NO_THROW(runtime->RunFrame(FRAME));
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameServicesTest, LeaderboardsAreShownOnlyToASignedInPlayer)
{
    Games().Activate();
    Games().SetOverlayHandler([this] { journal.push_back("overlay"); });
    Games().ShowLeaderboards();
    EXPECT_EQ(Games().LeaderboardsRequests(), 0);
    Games().SignIn({});
    runtime->RunFrame(FRAME);
    Games().ShowLeaderboards();
    EXPECT_EQ(Games().LeaderboardsRequests(), 1);
    EXPECT_EQ(journal, Journal{"overlay"});
}

TEST(ServicesTest, CurrentIsTheServicesOfTheRunningRuntime)
{
    const auto dir = TestDir("numora-services-");
    EXPECT_FALSE(Services::HasCurrent());
    EXPECT_THROW(Services::Current(), std::logic_error);
    Runtime::Options options;
    options.application.persistentDataPath = (dir / "data").string();
    {
        Runtime runtime(options);
        EXPECT_FALSE(Services::HasCurrent());
        Services& outer = Services::Attach(runtime, Services::Options{.assetsDir = dir / "assets"});
        EXPECT_EQ(&Services::Current(), &outer);
        EXPECT_EQ(outer.DataDir(), dir / "data");
        EXPECT_EQ(outer.GetResources().AssetsDir(), dir / "assets");
        EXPECT_EQ(outer.Analytics().LogFile(), dir / "data" / "analytics.jsonl");
        // One set of services per runtime.
        EXPECT_THROW(Services::Attach(runtime, Services::Options{.dataDir = dir / "other"}), std::logic_error);
        EXPECT_EQ(&Services::Current(), &outer);
        {
            // Services of a runtime that is no longer the running one are not handed out.
            Runtime newer(options);
            EXPECT_FALSE(Services::HasCurrent());
            EXPECT_THROW(Services::Current(), std::logic_error);
            Services& inner = Services::Attach(newer, Services::Options{.dataDir = dir / "other"});
            EXPECT_EQ(&Services::Current(), &inner);
            EXPECT_EQ(inner.Games().DatabaseFile(), dir / "other" / "services.db");
        }
        EXPECT_EQ(&Services::Current(), &outer);
    }
    EXPECT_FALSE(Services::HasCurrent());
    std::filesystem::remove_all(dir);
}

} // namespace
