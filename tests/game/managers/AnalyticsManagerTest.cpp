// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/AnswerInput.h"
#include "game/data/Pace.h"
#include "game/managers/AnalyticsManager.h"
#include "OnlineServicesFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

using Engine::AnalyticsSdk;
using Numora::Colors::ColorThemeType;
using Numora::Data::StatsType;
using Numora::Data::UserSocialAnswer;
using Numora::Managers::AnalyticsManager;
using Numora::Managers::GameInfo;

namespace {

class AnalyticsManagerTest : public OnlineServicesFixture {};

TEST_F(AnalyticsManagerTest, NothingCanBeSentBeforeSetup)
{
    gameInfo->LoadInfo();
    EXPECT_THROW(AnalyticsManager::SendEvent("MN_Show"), std::logic_error);
    EXPECT_THROW(AnalyticsManager::EmptyDictionary(), std::logic_error);
    EXPECT_THROW(AnalyticsManager::SendUserData(), std::logic_error);
    EXPECT_TRUE(Sdk().Events().empty());
}

TEST_F(AnalyticsManagerTest, SetupHandsTheBuildIdentifierToTheSdk)
{
    StartUp();
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_EQ(Sdk().ApplicationId(), NUMORA_ANALYTICS_APP_ID);
}

enum class Shade { LIGHT_ONE };

// Set refuses other types at compile time; values that come in through SetAny anyway
// are dropped on the way to the SDK.
TEST_F(AnalyticsManagerTest, OnlyTextsIntsLongsAndDoublesPass)
{
    StartUp();
    AnalyticsManager::SendEvent("T", AnalyticsManager::EmptyDictionary()
                                         .SetAny("flag", true)
                                         .Set("text", std::string("DARK"))
                                         .SetAny("single", 1.5f)
                                         .Set("int", std::int32_t{-7})
                                         .SetAny("enum", ColorThemeType::LIGHT)
                                         .SetAny("otherEnum", Shade::LIGHT_ONE)
                                         .Set("long", std::int64_t{1} << 33)
                                         .SetAny("short", short{3})
                                         .SetAny("unsigned", 4u)
                                         .Set("double", 2.25)
                                         .Set("literal", "True")
                                         .SetAny("pointer", std::any(static_cast<const char*>("lost"))));
    const AnalyticsSdk::Params expected = {
        {"text", std::string("DARK")}, {"int", std::int32_t{-7}}, {"long", std::int64_t{1} << 33},
        {"double", 2.25},              {"literal", std::string("True")},
    };
    ASSERT_EQ(Sdk().Events().size(), 1u);
    EXPECT_EQ(Sdk().Events()[0].name, "T");
    EXPECT_EQ(Sdk().Events()[0].params, expected);
}

TEST_F(AnalyticsManagerTest, EachEventCarriesOnlyItsOwnParameters)
{
    StartUp();
    AnalyticsManager::SendEvent("QZ_EV_Result", AnalyticsManager::EmptyDictionary().Set("Level", 2).Set("Result", 90));
    AnalyticsManager::SendEvent("GPG_EV_SignIn", AnalyticsManager::EmptyDictionary().Set("Result", "True"));
    AnalyticsManager::SendEvent("MN_Show");
    // Setting a key again keeps its place and takes the new value.
    AnalyticsManager::SendEvent("X", AnalyticsManager::EmptyDictionary().Set("a", 1).Set("b", 2).Set("a", 3));
    const std::vector<AnalyticsSdk::Event> expected = {
        {"QZ_EV_Result", {{"Level", 2}, {"Result", 90}}},
        {"GPG_EV_SignIn", {{"Result", std::string("True")}}},
        {"MN_Show", {}},
        {"X", {{"a", 3}, {"b", 2}}},
    };
    EXPECT_EQ(Sdk().Events(), expected);
}

TEST_F(AnalyticsManagerTest, UserDataDescribesThePlayerRecord)
{
    StartUp();
    GameInfo::IncrementStartApp();
    GameInfo::SetTheme(ColorThemeType::DARK);
    AnalyticsManager::SendUserData();
    const AnalyticsSdk::Params first = {
        {"StartCount", 1}, {"Theme", std::string("DARK")}, {"PlayGames", std::string("False")}, {"BestQuizLevel", 0},
        {"Quiz", 0},       {"Practice", 0},                {"PracticeAnti", 0},                {"Marathon", 0},
        {"Input", std::string("choosing")}, {"Pace", std::string("normal")},
    };
    EXPECT_EQ(Sdk().UserProperties(), first);

    GameInfo::IncrementStartApp();
    GameInfo::SetTheme(ColorThemeType::LIGHT);
    GameInfo::RegisterSocialAnswer(UserSocialAnswer::YES);
    GameInfo::SetBestQuizLevel(4);
    GameInfo::GetStatsData(StatsType::QUIZ)->SetBestScores(120);
    GameInfo::GetStatsData(StatsType::PRACTICE)->SetBestScores(60);
    GameInfo::GetStatsData(StatsType::PRACTICE_ANTIRECORD)->SetBestScores(-40);
    GameInfo::GetStatsData(StatsType::MARATHON)->SetBestScores(900);
    Numora::Data::AnswerInputSetting::Save(Numora::Data::AnswerInput::TYPING);
    Numora::Data::PaceSetting::Save(Numora::Data::Pace::RELAXED);
    AnalyticsManager::SendUserData();
    const AnalyticsSdk::Params second = {
        {"StartCount", 2}, {"Theme", std::string("LIGHT")}, {"PlayGames", std::string("True")}, {"BestQuizLevel", 4},
        {"Quiz", 120},     {"Practice", 60},                 {"PracticeAnti", -40},             {"Marathon", 900},
        {"Input", std::string("typing")}, {"Pace", std::string("relaxed")},
    };
    EXPECT_EQ(Sdk().UserProperties(), second);
    EXPECT_EQ(Sdk().UserPropertiesUpdates(), 2);
    // A declined sign-in is not "True" either.
    GameInfo::RegisterSocialAnswer(UserSocialAnswer::NO);
    AnalyticsManager::SendUserData();
    EXPECT_EQ(std::get<std::string>(Sdk().UserProperties()[2].second), "False");
}

TEST_F(AnalyticsManagerTest, EventsReachTheLogFileWithoutTheSecret)
{
    StartUp();
    AnalyticsManager::SendEvent("MRTHN_EV_Result", AnalyticsManager::EmptyDictionary().Set("Level", 48).Set("Result", 1200));
    AnalyticsManager::SendUserData();
    Sdk().Flush();
    std::ifstream in(dir / "analytics.jsonl");
    std::string event;
    std::string properties;
    std::getline(in, event);
    std::getline(in, properties);
    EXPECT_NE(event.find(R"("event":"MRTHN_EV_Result","params":{"Level":48,"Result":1200}})"), std::string::npos)
        << event;
    EXPECT_NE(properties.find(R"("userProperties":{"StartCount":0,"Theme":)"), std::string::npos) << properties;
    std::ostringstream all;
    all << std::ifstream(dir / "analytics.jsonl").rdbuf();
    EXPECT_EQ(all.str().find(NUMORA_ANALYTICS_APP_SECRET), std::string::npos);
}

} // namespace
