// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/AnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

using Engine::AnalyticsSdk;
using namespace std::chrono_literals;

namespace {

const std::string APP_ID = "0c6f2b1e-7d4a-4b9e-a1f3-5e8d2c7b9a60";
const std::string SECRET = "Zq8Ww3Ee4Rr5Tt6Yy7Uu8Ii9Oo0Pp1Aa";

// 2024-03-05T06:07:08.009Z
const auto FIXED_TIME = std::chrono::system_clock::time_point(1709618828009ms);

class AnalyticsSdkTest : public ::testing::Test {
protected:
    AnalyticsSdkTest()
    {
        dir = std::filesystem::temp_directory_path() /
              ("numora-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    ~AnalyticsSdkTest() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<AnalyticsSdk> MakeSdk(std::size_t _maxBytes = AnalyticsSdk::DEFAULT_MAX_LOG_BYTES)
    {
        auto sdk = std::make_unique<AnalyticsSdk>(dir / "data" / AnalyticsSdk::LOG_FILE_NAME, _maxBytes);
        sdk->SetClock([] { return FIXED_TIME; });
        sdk->Initialize(APP_ID, SECRET);
        return sdk;
    }

    std::string FileText()
    {
        std::ifstream in(dir / "data" / AnalyticsSdk::LOG_FILE_NAME, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
};

TEST_F(AnalyticsSdkTest, NothingGoesOutBeforeInitialize)
{
    AnalyticsSdk sdk(dir / "log.jsonl");
    EXPECT_THROW(sdk.SendEvent("APP_EV_Start"), std::logic_error);
    EXPECT_THROW(sdk.SetUserProperties({{"StartCount", 1}}), std::logic_error);
    EXPECT_TRUE(sdk.Events().empty());
    sdk.Flush();
    EXPECT_FALSE(std::filesystem::exists(dir / "log.jsonl"));
}

TEST_F(AnalyticsSdkTest, InitializeChecksTheKeysWithoutRepeatingTheSecret)
{
    struct Case {
        const char* what;
        std::string id;
        std::string secret;
    };
    const Case cases[] = {
        {"empty id", "", SECRET},
        {"id without dashes", "0c6f2b1e7d4a4b9ea1f35e8d2c7b9a60abcd", SECRET},
        {"id one short", APP_ID.substr(1), SECRET},
        {"id with a non-hex digit", "0c6f2b1e-7d4a-4b9e-a1f3-5e8d2c7b9a6g", SECRET},
        {"secret one short", APP_ID, SECRET.substr(1)},
        {"secret with punctuation", APP_ID, "Zq8Ww3Ee4Rr5Tt6Yy7Uu8Ii9Oo0Pp1A!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsSdk sdk(dir / "log.jsonl");
        try {
            sdk.Initialize(c.id, c.secret);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            if (!c.secret.empty()) {
                EXPECT_EQ(std::string(e.what()).find(c.secret), std::string::npos);
            }
        }
        EXPECT_FALSE(sdk.IsInitialized());
    }
    AnalyticsSdk sdk(dir / "log.jsonl");
    sdk.Initialize(APP_ID, SECRET);
    EXPECT_EQ(sdk.ApplicationId(), APP_ID);
    EXPECT_THROW(sdk.Initialize(APP_ID, SECRET), std::logic_error);
}

TEST_F(AnalyticsSdkTest, KeepsEventsAndTheLastUserPropertiesInOrder)
{
    auto sdk = MakeSdk();
    sdk->SendEvent("MN_Show");
    sdk->SendEvent("QZ_EV_Result", {{"Level", 3}, {"Result", 120}});
    sdk->SetUserProperties({{"StartCount", 1}, {"Theme", std::string("DARK")}});
    sdk->SendEvent("X", {{"b", std::string("text")}, {"a", std::int64_t{1} << 40}, {"c", 0.25}});
    sdk->SetUserProperties({{"Theme", std::string("LIGHT")}, {"StartCount", 2}});

    const std::vector<AnalyticsSdk::Event> expected = {
        {"MN_Show", {}},
        {"QZ_EV_Result", {{"Level", 3}, {"Result", 120}}},
        {"X", {{"b", std::string("text")}, {"a", std::int64_t{1} << 40}, {"c", 0.25}}},
    };
    EXPECT_EQ(sdk->Events(), expected);
    const AnalyticsSdk::Params properties = {{"Theme", std::string("LIGHT")}, {"StartCount", 2}};
    EXPECT_EQ(sdk->UserProperties(), properties);
    EXPECT_EQ(sdk->UserPropertiesUpdates(), 2);
}

TEST_F(AnalyticsSdkTest, AppendsOneJsonObjectPerLineInTheOrderGiven)
{
    auto sdk = MakeSdk();
    sdk->SendEvent("MN_Show");
    sdk->SendEvent("QZ_EV_Result", {{"Result", 120}, {"Level", 3}});
    sdk->SetUserProperties({{"StartCount", 1}, {"Theme", std::string("DARK")}});
    sdk->SendEvent("T", {{"long", std::int64_t{-5000000000}}, {"double", 1.5}});
    sdk->Flush();

    const std::string time = "\"time\":\"2024-03-05T06:07:08.009Z\"";
    EXPECT_EQ(FileText(), "{" + time + ",\"event\":\"MN_Show\",\"params\":{}}\n" +
                              "{" + time + ",\"event\":\"QZ_EV_Result\",\"params\":{\"Result\":120,\"Level\":3}}\n" +
                              "{" + time + ",\"userProperties\":{\"StartCount\":1,\"Theme\":\"DARK\"}}\n" +
                              "{" + time + ",\"event\":\"T\",\"params\":{\"long\":-5000000000,\"double\":1.5}}\n");
    EXPECT_EQ(FileText().find(SECRET), std::string::npos);
    EXPECT_EQ(sdk->FailedWrites(), 0);
}

TEST_F(AnalyticsSdkTest, LaterSdkAppendsToTheSameFile)
{
    MakeSdk()->SendEvent("First"); // the destructor writes what is queued
    MakeSdk()->SendEvent("Second");
    const std::string text = FileText();
    EXPECT_LT(text.find("First"), text.find("Second"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST_F(AnalyticsSdkTest, CappedFileKeepsTheNewestWholeLines)
{
    constexpr std::size_t CAP = 600;
    auto sdk = MakeSdk(CAP);
    constexpr int COUNT = 60;
    for (int i = 0; i < COUNT; ++i) {
        sdk->SendEvent("EV_" + std::to_string(i), {{"i", i}});
        if (i % 7 == 0) {
            sdk->Flush(); // several batches, so trimming happens more than once
        }
    }
    sdk->Flush();
    const std::string text = FileText();
    EXPECT_LE(text.size(), CAP);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::istringstream lines(text);
    std::string line;
    std::vector<int> kept;
    while (std::getline(lines, line)) {
        const auto json = nlohmann::json::parse(line); // every kept line is whole
        kept.push_back(json.at("params").at("i").get<int>());
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), static_cast<std::size_t>(COUNT));
    for (std::size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(kept[k], COUNT - static_cast<int>(kept.size()) + static_cast<int>(k));
    }
    EXPECT_EQ(sdk->Events().size(), static_cast<std::size_t>(COUNT)); // fewer than the memory's window
}

TEST_F(AnalyticsSdkTest, MemoryKeepsAWindowOfTheLastEventsWhileTheLogKeepsEvery)
{
    auto sdk = MakeSdk();
    const std::size_t extra = 3;
    const std::size_t count = AnalyticsSdk::MAX_KEPT_EVENTS + extra;
    for (std::size_t i = 0; i < count; ++i) {
        sdk->SendEvent("EV_" + std::to_string(i));
    }
    sdk->Flush();
    ASSERT_EQ(sdk->Events().size(), AnalyticsSdk::MAX_KEPT_EVENTS);
    EXPECT_EQ(sdk->Events().front().name, "EV_" + std::to_string(extra));
    EXPECT_EQ(sdk->Events().back().name, "EV_" + std::to_string(count - 1));
    EXPECT_EQ(sdk->DroppedEvents(), extra);
    const std::string text = FileText();
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), count);
}

TEST_F(AnalyticsSdkTest, DiskFailureIsReportedNotThrown)
{
    // The log's folder cannot be created: a plain file sits where it should be.
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "data") << "not a folder";
    auto sdk = MakeSdk();
    EXPECT_NO_THROW(sdk->SendEvent("MN_Show"));
    EXPECT_NO_THROW(sdk->SetUserProperties({{"StartCount", 1}}));
    sdk->Flush();
    EXPECT_EQ(sdk->FailedWrites(), 2);
    EXPECT_FALSE(sdk->WriteError().empty());
    EXPECT_EQ(sdk->Events().size(), 1u);
}

TEST_F(AnalyticsSdkTest, BrokenUtf8InATextDoesNotCostTheLine)
{
    auto sdk = MakeSdk();
    EXPECT_NO_THROW(sdk->SendEvent("Bad", {{"text", std::string("a\xff" "b")}}));
    sdk->Flush();
    const auto json = nlohmann::json::parse(FileText());
    EXPECT_EQ(json.at("event"), "Bad");
    EXPECT_EQ(sdk->FailedWrites(), 0);
}

TEST(WallClockTest, FormatsUtcWithMilliseconds)
{
    EXPECT_EQ(Engine::FormatIsoUtc(FIXED_TIME), "2024-03-05T06:07:08.009Z");
    EXPECT_EQ(Engine::FormatIsoUtc(std::chrono::system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
}

} // namespace
