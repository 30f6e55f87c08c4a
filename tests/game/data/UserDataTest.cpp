// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/UserData.h"

#include <gtest/gtest.h>

using namespace Numora::Data;
using Numora::Colors::ColorThemeType;

namespace {

constexpr const char* NEW_RECORD = R"({"statsDataList":[],"practiceConfig":{"operation":0,"tier":0,"expressionsCount":1},)"
                                   R"("socialAnswer":0,"colorThemeType":0,"runCount":0,"bestQLevel":0})";

UserData Filled()
{
    UserData data;
    StatsData quiz(StatsType::QUIZ);
    quiz.SetScores(120);
    quiz.SetBestScores(300);
    quiz.ResetReportScores();
    StatsData anti(StatsType::PRACTICE_ANTIRECORD);
    anti.SetScores(-40);
    anti.SetBestScores(-70);
    data.StatsDataList().push_back(quiz);
    data.StatsDataList().push_back(anti);
    data.PracticeConfig() = LevelConfig(Operation::DIVISION, ExpressionTier::HIGH, 3);
    data.SetSocialAnswer(UserSocialAnswer::NO);
    data.SetColorThemeType(ColorThemeType::LIGHT);
    data.SetRunCount(17);
    data.SetBestQuizLevel(5);
    return data;
}

TEST(StatsDataTest, WritingScoresMakesThemPendingForTheLeaderboard)
{
    StatsData stats(StatsType::MARATHON);
    EXPECT_EQ(stats.StatsType(), StatsType::MARATHON);
    EXPECT_EQ(stats.Scores(), 0);
    EXPECT_EQ(stats.BestScores(), 0);
    EXPECT_EQ(stats.ReportScores(), 0);
    stats.SetScores(90);
    EXPECT_EQ(stats.ReportScores(), 90);
    stats.ResetReportScores();
    EXPECT_EQ(stats.ReportScores(), 0);
    EXPECT_EQ(stats.Scores(), 90);
    stats.SetScores(50); // a score in play that never became a result
    stats.SetScores(0);
    EXPECT_EQ(stats.ReportScores(), 0);
    stats.SetBestScores(-3);
    EXPECT_EQ(stats.BestScores(), -3);
    EXPECT_EQ(stats.Scores(), 0);
}

TEST(StatsDataTest, TheBestUnreportedResultStaysPendingThroughLaterGames)
{
    struct Game {
        std::int32_t score;
        std::int32_t pending; // after the game's result
    };
    struct Case {
        StatsType type;
        std::vector<Game> games;
    };
    const Case cases[] = {
        {StatsType::QUIZ, {{168, 168}, {30, 168}, {200, 200}}},
        {StatsType::MARATHON, {{0, 0}, {90, 90}, {0, 90}}},
        // The anti-record's best is its lowest.
        {StatsType::PRACTICE_ANTIRECORD, {{-40, -40}, {-10, -40}, {-70, -70}}},
    };
    for (const Case& c : cases) {
        StatsData stats(c.type);
        for (const Game& game : c.games) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + ": " + std::to_string(game.score));
            const std::int32_t before = stats.ReportScores();
            stats.SetScores(0); // a new game starts
            EXPECT_EQ(stats.ReportScores(), before) << "a new game keeps what is pending";
            stats.SetScores(game.score);
            stats.KeepForReport();
            EXPECT_EQ(stats.ReportScores(), game.pending);
        }
    }
}

TEST(StatsDataTest, ASuccessfulReportClearsWhatItDeliveredOnly)
{
    StatsData stats(StatsType::QUIZ);
    stats.SetScores(100);
    stats.KeepForReport();
    const std::int32_t sent = stats.ReportScores();
    // A better game ends before the report's answer comes.
    stats.SetScores(0);
    stats.SetScores(140);
    stats.KeepForReport();
    stats.ClearReported(sent);
    EXPECT_EQ(stats.ReportScores(), 140);
    stats.ClearReported(140);
    EXPECT_EQ(stats.ReportScores(), 0);
    // The delivered game's score, still shown (a result popup again after a revive), is
    // not pending again, nor is a lower one: the board already has better.
    stats.KeepForReport();
    EXPECT_EQ(stats.ReportScores(), 0);
    stats.SetScores(0);
    stats.SetScores(120);
    stats.KeepForReport();
    EXPECT_EQ(stats.ReportScores(), 0);
}

TEST(StatsDataTest, AStoredRecordKeepsItsPendingScoreAndNotItsLastOne)
{
    StatsData stored;
    ASSERT_TRUE(StatsData::Read(nlohmann::ordered_json::parse(R"({"statsType":0,"scores":70,"bestScores":90,"reportScores":0})"), stored));
    EXPECT_EQ(stored.ReportScores(), 0) << "the last game's 70 went out before it was stored";
    stored.SetScores(0);
    EXPECT_EQ(stored.ReportScores(), 0);
    ASSERT_TRUE(StatsData::Read(nlohmann::ordered_json::parse(R"({"statsType":0,"scores":30,"bestScores":168,"reportScores":168})"), stored));
    stored.SetScores(0);
    stored.SetScores(20);
    stored.KeepForReport();
    EXPECT_EQ(stored.ReportScores(), 168);
}

TEST(UserDataTest, ANewRecordIsWrittenCompactInMemberOrder)
{
    EXPECT_EQ(UserData().ToJson(), NEW_RECORD);
}

TEST(UserDataTest, AFilledRecordHasItsExactTextAndReadsBackEqual)
{
    const std::string text = Filled().ToJson();
    EXPECT_EQ(text, R"({"statsDataList":[{"statsType":0,"scores":120,"bestScores":300,"reportScores":0},)"
                    R"({"statsType":2,"scores":-40,"bestScores":-70,"reportScores":-40}],)"
                    R"("practiceConfig":{"operation":3,"tier":2,"expressionsCount":3},)"
                    R"("socialAnswer":2,"colorThemeType":1,"runCount":17,"bestQLevel":5})");
    const auto read = UserData::FromJson(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, Filled());
    EXPECT_EQ(read->StatsDataList()[1].ReportScores(), -40);
}

TEST(UserDataTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored)
{
    const auto read = UserData::FromJson(
        R"({"future":{"x":[1,2]},"runCount":4,"practiceConfig":{"tier":1},"statsDataList":[{"statsType":3,"note":"x"}]})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->RunCount(), 4);
    EXPECT_EQ(read->PracticeConfig(), LevelConfig(Operation::ADDITION, ExpressionTier::MEDIUM, 1));
    EXPECT_EQ(read->SocialAnswer(), UserSocialAnswer::WAIT);
    EXPECT_EQ(read->ColorThemeType(), ColorThemeType::DARK);
    EXPECT_EQ(read->BestQuizLevel(), 0);
    ASSERT_EQ(read->StatsDataList().size(), 1u);
    EXPECT_EQ(read->StatsDataList()[0], StatsData(StatsType::MARATHON));
    // Written again, the record has every member in order and nothing unknown.
    EXPECT_EQ(read->ToJson(), R"({"statsDataList":[{"statsType":3,"scores":0,"bestScores":0,"reportScores":0}],)"
                              R"("practiceConfig":{"operation":0,"tier":1,"expressionsCount":1},)"
                              R"("socialAnswer":0,"colorThemeType":0,"runCount":4,"bestQLevel":0})");
}

TEST(UserDataTest, ValuesAreTakenAsStoredWithoutValidation)
{
    const auto read = UserData::FromJson(R"({"colorThemeType":7,"runCount":-3,"statsDataList":[{"statsType":9}]})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(static_cast<int>(read->ColorThemeType()), 7);
    EXPECT_EQ(read->RunCount(), -3);
    EXPECT_EQ(static_cast<int>(read->StatsDataList()[0].StatsType()), 9);
}

TEST(UserDataTest, TextThatIsNotAJsonObjectGivesNoRecord)
{
    for (const char* text : {"", "{broken", R"({"runCount":1)", "[]", "42", "null", R"("record")"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(UserData::FromJson(text).has_value());
    }
}

TEST(UserDataTest, AMemberOfTheWrongTypeOrBeyond32BitsCostsOnlyItself)
{
    // Each record holds a good Quiz record and best level beside the run count and the
    // Marathon record under test.
    constexpr int DROPPED = -1;
    struct Case {
        const char* runCount;
        const char* marathon;
        std::int32_t runCountRead;
        std::int32_t marathonBestRead;
        std::vector<std::string> mended;
    };
    const Case cases[] = {
        {"2147483648", nullptr, 2147483647, DROPPED, {"runCount"}},
        {"-3000000000", nullptr, -2147483647 - 1, DROPPED, {"runCount"}},
        {R"("5")", nullptr, 0, DROPPED, {"runCount"}},
        {"4.5", nullptr, 0, DROPPED, {"runCount"}},
        {"true", nullptr, 0, DROPPED, {"runCount"}},
        {"null", nullptr, 0, DROPPED, {"runCount"}},
        {"[1]", nullptr, 0, DROPPED, {"runCount"}},
        {"9", R"({"statsType":3,"scores":7,"bestScores":2147483648})", 9, 2147483647, {"statsDataList[1].bestScores"}},
        {"9", R"({"statsType":3,"scores":7,"bestScores":1099511627776})", 9, 2147483647, {"statsDataList[1].bestScores"}},
        {"9", R"({"statsType":3,"scores":7,"bestScores":"x"})", 9, 0, {"statsDataList[1].bestScores"}},
        {"9", R"({"statsType":3,"scores":7,"bestScores":1.5})", 9, 0, {"statsDataList[1].bestScores"}},
        {"9", R"({"statsType":3,"scores":7,"bestScores":50})", 9, 50, {}},
        // A record whose mode cannot be told is left out whole.
        {"9", R"({"statsType":"3","scores":7,"bestScores":50})", 9, DROPPED, {"statsDataList[1]"}},
        {"9", R"({"statsType":1e3})", 9, DROPPED, {"statsDataList[1]"}},
        {"9", "7", 9, DROPPED, {"statsDataList[1]"}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"runCount":)") + c.runCount
                                 + R"(,"bestQLevel":6,"statsDataList":[{"statsType":0,"bestScores":84})"
                                 + (c.marathon != nullptr ? std::string(",") + c.marathon : "") + "]}";
        SCOPED_TRACE(text);
        std::vector<std::string> mended;
        const auto read = UserData::FromJson(text, &mended);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(mended, c.mended);
        EXPECT_EQ(read->RunCount(), c.runCountRead);
        EXPECT_EQ(read->BestQuizLevel(), 6);
        const auto& list = read->StatsDataList();
        ASSERT_EQ(list.size(), c.marathonBestRead == DROPPED ? 1u : 2u);
        EXPECT_EQ(list[0].BestScores(), 84);
        if (c.marathonBestRead != DROPPED) {
            EXPECT_EQ(list[1].StatsType(), StatsType::MARATHON);
            EXPECT_EQ(list[1].BestScores(), c.marathonBestRead);
            EXPECT_EQ(list[1].Scores(), 7);
        }
    }
}

TEST(UserDataTest, ContainersOfTheWrongTypeAreLeftOutAlone)
{
    std::vector<std::string> mended;
    const auto read = UserData::FromJson(
        R"({"statsDataList":{},"practiceConfig":[],"runCount":3,"socialAnswer":"YES","colorThemeType":1})", &mended);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(mended, (std::vector<std::string>{"statsDataList", "practiceConfig", "socialAnswer"}));
    EXPECT_TRUE(read->StatsDataList().empty());
    EXPECT_EQ(read->PracticeConfig(), LevelConfig(Operation::ADDITION, ExpressionTier::EASY, 1));
    EXPECT_EQ(read->RunCount(), 3);
    EXPECT_EQ(read->ColorThemeType(), ColorThemeType::LIGHT);

    const auto config = UserData::FromJson(R"({"practiceConfig":{"operation":0.5,"tier":2,"expressionsCount":3}})", &mended);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(mended, std::vector<std::string>{"practiceConfig.operation"});
    EXPECT_EQ(config->PracticeConfig(), LevelConfig(Operation::ADDITION, ExpressionTier::HIGH, 3));
    // A record that needs nothing names nothing.
    ASSERT_TRUE(UserData::FromJson(Filled().ToJson(), &mended).has_value());
    EXPECT_TRUE(mended.empty());
}

TEST(UserDataTest, FromJsonOfTheWrongShapeThrowsForDirectCallers)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(R"({"runCount":"x"})");
    EXPECT_THROW(json.get<UserData>(), std::invalid_argument);
    EXPECT_EQ(nlohmann::ordered_json(Filled()).get<UserData>(), Filled());
}

} // namespace
