// SPDX-License-Identifier: GPL-3.0-or-later
#include "OnlineServicesFixture.h"
#include "engine/store/PreferenceStore.h"
#include "game/managers/PlayGamesManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using Engine::AnalyticsSdk;
using Engine::GameServices;
using Numora::Data::StatsData;
using Numora::Data::StatsType;
using Numora::Data::UserSocialAnswer;
using Numora::Managers::GameInfo;
using Numora::Managers::PlayGamesManager;
using Journal = std::vector<std::string>;

namespace {

class PlayGamesManagerTest : public OnlineServicesFixture {
protected:
    PlayGamesManagerTest()
    {
        StartUp();
        Games().SetOverlayHandler([this] { journal.push_back("overlay"); });
    }

    StatsData& Stats(StatsType _type) { return *GameInfo::GetStatsData(_type); }
    static const std::string& Board(StatsType _type) { return PlayGamesManager::Boards().at(_type); }
    PlayGamesManager::ResultAction Record(const std::string& _what)
    {
        return [this, _what](bool _success) { journal.push_back(_what + (_success ? " ok" : " failed")); };
    }
    // Board and score of every stored report, in order.
    std::vector<std::pair<std::string, std::int64_t>> Reported()
    {
        std::vector<std::pair<std::string, std::int64_t>> reported;
        for (const GameServices::Score& score : Games().ReportedScores()) {
            reported.emplace_back(score.board, score.score);
        }
        return reported;
    }
    std::vector<std::string> SignInResults()
    {
        std::vector<std::string> results;
        for (const AnalyticsSdk::Event& event : Sdk().Events()) {
            if (event.name == "GPG_EV_SignIn") {
                EXPECT_EQ(event.params.size(), 1u);
                results.push_back(std::get<std::string>(event.params.at(0).second));
            }
        }
        return results;
    }
    void SignedIn()
    {
        playGames->LogIn();
        Frame();
        ASSERT_TRUE(playGames->IsAuthenticated());
    }

    Journal journal;
};

TEST_F(PlayGamesManagerTest, OneBoardOfEighteenCharactersPerRecord)
{
    std::set<std::string> distinct;
    for (StatsType type : {StatsType::QUIZ, StatsType::PRACTICE, StatsType::PRACTICE_ANTIRECORD, StatsType::MARATHON}) {
        EXPECT_EQ(Board(type).size(), 18u);
        distinct.insert(Board(type));
    }
    EXPECT_EQ(PlayGamesManager::Boards().size(), 4u);
    EXPECT_EQ(distinct.size(), 4u);
}

TEST_F(PlayGamesManagerTest, SuccessfulSignInReportsEveryPendingScoreInRecordOrder)
{
    Stats(StatsType::MARATHON).SetScores(480);
    Stats(StatsType::QUIZ).SetScores(50);
    Stats(StatsType::PRACTICE_ANTIRECORD).SetScores(-40);
    playGames->LogIn(Record("log-in"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::WAIT);

    Frame(); // the sign-in completes and asks for the reports
    EXPECT_EQ(journal, Journal{"log-in ok"});
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::YES);
    EXPECT_EQ(SignInResults(), std::vector<std::string>{"True"});
    EXPECT_EQ(Games().PendingCompletions(), 3);
    EXPECT_EQ(Stats(StatsType::QUIZ).ReportScores(), 50);

    Frame(); // the reports complete
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {Board(StatsType::QUIZ), 50},
        {Board(StatsType::PRACTICE_ANTIRECORD), -40},
        {Board(StatsType::MARATHON), 480},
    };
    EXPECT_EQ(Reported(), expected);
    for (const StatsData& stats : GameInfo::StatsDataRead()) {
        EXPECT_EQ(stats.ReportScores(), 0);
    }
    // The scores themselves stay.
    EXPECT_EQ(Stats(StatsType::MARATHON).Scores(), 480);
}

TEST_F(PlayGamesManagerTest, FailedSignInKeepsScoresPendingUntilALaterOneSucceeds)
{
    Games().SetSignInFails(true);
    Stats(StatsType::PRACTICE).SetScores(70);
    playGames->LogIn(Record("first"));
    Frame();
    EXPECT_EQ(Games().PendingCompletions(), 1); // the report is tried even so, and fails
    Frame();
    EXPECT_EQ(journal, Journal{"first failed"});
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::NO);
    EXPECT_FALSE(playGames->IsAuthenticated());
    EXPECT_EQ(Stats(StatsType::PRACTICE).ReportScores(), 70);
    EXPECT_TRUE(Reported().empty());

    Games().SetSignInFails(false);
    playGames->LogIn(Record("second"));
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"first failed", "second ok"}));
    EXPECT_EQ(SignInResults(), (std::vector<std::string>{"False", "True"}));
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::YES);
    EXPECT_EQ(Stats(StatsType::PRACTICE).ReportScores(), 0);
    EXPECT_EQ(Reported(), (std::vector<std::pair<std::string, std::int64_t>>{{Board(StatsType::PRACTICE), 70}}));
}

TEST_F(PlayGamesManagerTest, RejectedReportStaysPending)
{
    SignedIn();
    Games().SetReportsFail(true);
    Stats(StatsType::QUIZ).SetScores(30);
    playGames->RegisterStatsIfAuth(Stats(StatsType::QUIZ));
    Frame();
    EXPECT_EQ(Stats(StatsType::QUIZ).ReportScores(), 30);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(PlayGamesManagerTest, ReportsOnlyWhenSignedInAndSomethingIsPending)
{
    Stats(StatsType::QUIZ).SetScores(50);
    playGames->RegisterStatsIfAuth(Stats(StatsType::QUIZ));
    EXPECT_EQ(Games().PendingCompletions(), 0);

    SignedIn(); // reports the pending 50 as part of the sign-in
    Frame();
    Stats(StatsType::QUIZ).SetScores(0); // a new game
    playGames->RegisterStatsIfAuth(Stats(StatsType::QUIZ));
    EXPECT_EQ(Games().PendingCompletions(), 0);

    Stats(StatsType::PRACTICE_ANTIRECORD).SetScores(-40);
    playGames->RegisterStatsIfAuth(Stats(StatsType::PRACTICE_ANTIRECORD));
    EXPECT_EQ(Games().PendingCompletions(), 1);
    Frame();
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {Board(StatsType::QUIZ), 50},
        {Board(StatsType::PRACTICE_ANTIRECORD), -40},
    };
    EXPECT_EQ(Reported(), expected);
    EXPECT_EQ(Stats(StatsType::PRACTICE_ANTIRECORD).ReportScores(), 0);
}

TEST_F(PlayGamesManagerTest, ARecordOfAnotherPaceIsNeverReported)
{
    SignedIn();
    Frame();
    for (Numora::Data::Pace pace : {Numora::Data::Pace::RELAXED, Numora::Data::Pace::CALM}) {
        StatsData& paced = GameInfo::PacedStats(StatsType::QUIZ, pace);
        paced.SetScores(90);
        ASSERT_EQ(paced.ReportScores(), 90);
        playGames->RegisterResult(paced);
        playGames->RegisterStatsIfAuth(paced);
    }
    EXPECT_EQ(Games().PendingCompletions(), 0);
    // Nor with the next sign-in, which reports everything pending of the player record.
    SignedIn();
    Frame();
    EXPECT_TRUE(Reported().empty());
    EXPECT_FALSE(PlayGamesManager::IsBoardRecord(GameInfo::PacedStats(StatsType::QUIZ, Numora::Data::Pace::CALM)));
    EXPECT_TRUE(PlayGamesManager::IsBoardRecord(Stats(StatsType::QUIZ)));
}

TEST_F(PlayGamesManagerTest, SuccessClearsWhatItDeliveredNotABetterScoreSinceThen)
{
    SignedIn();
    Stats(StatsType::MARATHON).SetScores(100);
    playGames->RegisterStatsIfAuth(Stats(StatsType::MARATHON));
    Stats(StatsType::MARATHON).SetScores(140); // a better score before the completion
    Frame();
    EXPECT_EQ(Stats(StatsType::MARATHON).ReportScores(), 140);
    EXPECT_EQ(Reported(), (std::vector<std::pair<std::string, std::int64_t>>{{Board(StatsType::MARATHON), 100}}));
}

TEST_F(PlayGamesManagerTest, TheBestOfSeveralOfflineResultsIsDeliveredOnce)
{
    Games().SetSignInFails(true);
    for (const std::int32_t score : {168, 30}) {
        Stats(StatsType::QUIZ).SetScores(0); // a new game
        Stats(StatsType::QUIZ).SetScores(score);
        playGames->RegisterResult(Stats(StatsType::QUIZ));
    }
    for (const std::int32_t score : {-20, -50, -35}) {
        Stats(StatsType::PRACTICE_ANTIRECORD).SetScores(0);
        Stats(StatsType::PRACTICE_ANTIRECORD).SetScores(score);
        playGames->RegisterResult(Stats(StatsType::PRACTICE_ANTIRECORD));
    }
    EXPECT_EQ(Stats(StatsType::QUIZ).ReportScores(), 168);
    Games().SetSignInFails(false);
    SignedIn();
    Frame();
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {Board(StatsType::QUIZ), 168},
        {Board(StatsType::PRACTICE_ANTIRECORD), -50},
    };
    EXPECT_EQ(Reported(), expected);
    // Once out, neither goes again at the next sign-in.
    playGames->LogIn();
    Frame();
    Frame();
    EXPECT_EQ(Reported(), expected);
}

TEST_F(PlayGamesManagerTest, LeaderboardsWhileSignedInShowAtOnce)
{
    SignedIn();
    playGames->ShowLeaderboards();
    EXPECT_EQ(journal, Journal{"overlay"});
    EXPECT_EQ(SignInResults(), std::vector<std::string>{"True"});
}

TEST_F(PlayGamesManagerTest, LeaderboardsWhileSignedOutSignInFirst)
{
    playGames->ShowLeaderboards();
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, Journal{"overlay"});
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::YES);
    EXPECT_EQ(Games().LeaderboardsRequests(), 1);
}

TEST_F(PlayGamesManagerTest, LeaderboardsAfterAFailedSignInShowNothing)
{
    Games().SetSignInFails(true);
    playGames->ShowLeaderboards();
    Frame();
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Games().LeaderboardsRequests(), 0);
    EXPECT_EQ(SignInResults(), std::vector<std::string>{"False"});
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::NO);
}

TEST_F(PlayGamesManagerTest, SignInStepsRunInOrderBeforeTheResultAction)
{
    // The result action sees the stored answer, the event sent and the reports asked for.
    Stats(StatsType::QUIZ).SetScores(20);
    playGames->LogIn([this](bool _success) {
        journal.push_back(std::string("action ") + (_success ? "ok" : "failed"));
        journal.push_back("answer " + std::to_string(static_cast<int>(GameInfo::SocialAnswer())));
        journal.push_back("last event " + Sdk().Events().back().name);
        journal.push_back("pending " + std::to_string(Games().PendingCompletions()));
    });
    Frame();
    EXPECT_EQ(journal, (Journal{"action ok", "answer 1", "last event GPG_EV_SignIn", "pending 1"}));
}

// The game's client against a leaderboard server that is down: nothing listens on its port.
class PlayGamesServerDownTest : public OnlineServicesFixture {
protected:
    PlayGamesServerDownTest()
    {
        Games().UseServer("http://127.0.0.1:" + std::to_string(ClosedPort()));
        Games().SetNamePrompt([this](const std::string&, GameServices::NameAnswer _answer) {
            ++prompts;
            _answer("Ann");
        });
        StartUp();
    }
    static int ClosedPort()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        close(fd);
        return ntohs(address.sin_port);
    }
    // One frame after every answer of the server is in.
    void AnsweredFrame(double _seconds = FRAME)
    {
        Games().AwaitServer();
        runtime->RunFrame(_seconds);
    }
    int SignIns()
    {
        int count = 0;
        for (const AnalyticsSdk::Event& event : Sdk().Events()) {
            count += event.name == "GPG_EV_SignIn" ? 1 : 0;
        }
        return count;
    }

    int prompts = 0;
};

TEST_F(PlayGamesServerDownTest, AnUnreachableServerIsNoRefusalAndIsTriedAgainWithBackOff)
{
    // A player known to the server from an earlier run.
    Engine::PreferenceStore::Instance().SetString(GameServices::TOKEN_KEY, std::string(32, 't'));
    Engine::PreferenceStore::Instance().SetString(GameServices::TOKEN_SERVER_KEY, Games().ServerUrl());
    GameInfo::RegisterSocialAnswer(UserSocialAnswer::YES);
    playGames->LogIn();
    AnsweredFrame();
    AnsweredFrame();
    ASSERT_EQ(SignIns(), 1);
    EXPECT_FALSE(playGames->IsAuthenticated());
    EXPECT_TRUE(Games().LastSignInUnreachable());
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::YES) << "the next start signs in again";
    ASSERT_TRUE(playGames->RetryIn());
    EXPECT_NEAR(*playGames->RetryIn(), PlayGamesManager::FIRST_RETRY_SECONDS, 0.1);
    EXPECT_TRUE(runtime->NextFrameDue()) << "a sleeping window still wakes for the try";

    // Each failed try doubles the wait, up to its cap.
    double expected = PlayGamesManager::FIRST_RETRY_SECONDS;
    for (int attempt = 2; attempt <= 7; ++attempt) {
        AnsweredFrame(*playGames->RetryIn() + FRAME); // the try starts
        AnsweredFrame();                               // and fails
        AnsweredFrame();
        EXPECT_EQ(SignIns(), attempt);
        expected = std::min(expected * 2.0, PlayGamesManager::LAST_RETRY_SECONDS);
        ASSERT_TRUE(playGames->RetryIn());
        EXPECT_NEAR(*playGames->RetryIn(), expected, 0.1) << attempt;
    }
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::YES);
}

TEST_F(PlayGamesServerDownTest, AFirstSignInWhileTheServerIsDownStoresNoAnswer)
{
    playGames->LogIn();
    AnsweredFrame();
    AnsweredFrame();
    EXPECT_EQ(SignIns(), 1);
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::WAIT) << "the result popup asks again";
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(playGames->RetryIn()) << "no name popup comes back by itself";
}

} // namespace
