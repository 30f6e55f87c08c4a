// SPDX-License-Identifier: GPL-3.0-or-later
#include "OnlineServicesFixture.h"
#include "game/managers/PlayGamesManager.h"

#include <gtest/gtest.h>

#include <set>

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

TEST_F(PlayGamesManagerTest, SuccessClearsWhateverIsPendingByThen)
{
    SignedIn();
    Stats(StatsType::MARATHON).SetScores(100);
    playGames->RegisterStatsIfAuth(Stats(StatsType::MARATHON));
    Stats(StatsType::MARATHON).SetScores(140); // a new score before the completion
    Frame();
    EXPECT_EQ(Stats(StatsType::MARATHON).ReportScores(), 0);
    EXPECT_EQ(Reported(), (std::vector<std::pair<std::string, std::int64_t>>{{Board(StatsType::MARATHON), 100}}));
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

} // namespace
