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

TEST(UserDataTest, TextThatIsNotARecordOfThisShapeGivesNoRecord)
{
    const char* cases[] = {
        "",
        "{broken",
        R"({"runCount":1)",
        "[]",
        "42",
        "null",
        R"({"runCount":"5"})",
        R"({"runCount":4.5})",
        R"({"runCount":true})",
        R"({"runCount":null})",
        R"({"runCount":3000000000})",
        R"({"bestQLevel":-3000000000})",
        R"({"statsDataList":{}})",
        R"({"statsDataList":[1]})",
        R"({"statsDataList":[{"scores":"1"}]})",
        R"({"practiceConfig":[]})",
        R"({"practiceConfig":{"operation":0.5}})",
        R"({"socialAnswer":"YES"})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(UserData::FromJson(text).has_value());
    }
}

TEST(UserDataTest, FromJsonOfTheWrongShapeThrowsForDirectCallers)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(R"({"runCount":"x"})");
    EXPECT_THROW(json.get<UserData>(), std::invalid_argument);
    EXPECT_EQ(nlohmann::ordered_json(Filled()).get<UserData>(), Filled());
}

} // namespace
