// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ResLocaleKeys.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

using Numora::ResLocaleKeys;

namespace {

std::map<std::string, std::string> ShippedTable(const std::string& _code)
{
    std::ifstream file(std::string(NUMORA_TEST_ASSETS_DIR) + "/Groundwork/Localization/" + _code + ".json");
    const auto json = nlohmann::json::parse(file);
    std::map<std::string, std::string> table;
    for (const auto& entry : json.at("languageData")) {
        table.emplace(entry.at("key").get<std::string>(), entry.at("value").get<std::string>());
    }
    return table;
}

std::size_t CodePoints(const std::string& _utf8)
{
    std::size_t count = 0;
    for (char c : _utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

TEST(ResLocaleKeysTest, EveryKeyIsItsOwnName)
{
    EXPECT_STREQ(ResLocaleKeys::LOCALE_EN, "EN");
    EXPECT_STREQ(ResLocaleKeys::LOCALE_RU, "RU");
    EXPECT_STREQ(ResLocaleKeys::Practice_LevelInfo, "Practice_LevelInfo");
    EXPECT_STREQ(ResLocaleKeys::Stats_PracticeAnti, "Stats_PracticeAnti");
    const std::set<std::string> distinct(ResLocaleKeys::TEXT_KEYS.begin(), ResLocaleKeys::TEXT_KEYS.end());
    EXPECT_EQ(distinct.size(), ResLocaleKeys::TEXT_KEYS.size());
}

TEST(ResLocaleKeysTest, BothTablesHoldExactlyTheKeysWithText)
{
    std::set<std::string> keys(ResLocaleKeys::TEXT_KEYS.begin(), ResLocaleKeys::TEXT_KEYS.end());
    keys.insert(ResLocaleKeys::SCENE_KEYS.begin(), ResLocaleKeys::SCENE_KEYS.end());
    keys.insert(ResLocaleKeys::PROGRESS_KEYS.begin(), ResLocaleKeys::PROGRESS_KEYS.end());
    keys.insert(ResLocaleKeys::BOARD_ENTRIES_KEYS.begin(), ResLocaleKeys::BOARD_ENTRIES_KEYS.end());
    keys.insert(ResLocaleKeys::FEEDBACK_KEYS.begin(), ResLocaleKeys::FEEDBACK_KEYS.end());
    keys.insert(ResLocaleKeys::SERVER_KEYS.begin(), ResLocaleKeys::SERVER_KEYS.end());
    keys.insert(ResLocaleKeys::RECORDS_KEYS.begin(), ResLocaleKeys::RECORDS_KEYS.end());
    keys.insert(ResLocaleKeys::CHOOSER_KEYS.begin(), ResLocaleKeys::CHOOSER_KEYS.end());
    keys.insert(ResLocaleKeys::SETTINGS_KEYS.begin(), ResLocaleKeys::SETTINGS_KEYS.end());
    keys.insert(ResLocaleKeys::TRAINING_KEYS.begin(), ResLocaleKeys::TRAINING_KEYS.end());
    keys.insert(ResLocaleKeys::PACE_KEYS.begin(), ResLocaleKeys::PACE_KEYS.end());
    keys.insert(ResLocaleKeys::PREFS_KEYS.begin(), ResLocaleKeys::PREFS_KEYS.end());
    keys.insert(ResLocaleKeys::PREFS_ACTION_KEYS.begin(), ResLocaleKeys::PREFS_ACTION_KEYS.end());
    keys.insert(ResLocaleKeys::SIDE_KEYS.begin(), ResLocaleKeys::SIDE_KEYS.end());
    keys.insert(ResLocaleKeys::CLASSROOM_KEYS.begin(), ResLocaleKeys::CLASSROOM_KEYS.end());
    keys.insert(ResLocaleKeys::TRAINING_SET_KEYS.begin(), ResLocaleKeys::TRAINING_SET_KEYS.end());
    keys.insert(ResLocaleKeys::ANNOUNCE_KEYS.begin(), ResLocaleKeys::ANNOUNCE_KEYS.end());
    for (const char* code : {ResLocaleKeys::LOCALE_EN, ResLocaleKeys::LOCALE_RU}) {
        SCOPED_TRACE(code);
        const auto table = ShippedTable(code);
        std::set<std::string> tableKeys;
        for (const auto& [key, value] : table) {
            tableKeys.insert(key);
            EXPECT_FALSE(value.empty()) << key;
        }
        EXPECT_EQ(tableKeys, keys);
    }
}

TEST(ResLocaleKeysTest, ButtonCaptionsAreShort)
{
    constexpr std::size_t MAX_BUTTON_CHARACTERS = 12;
    for (const char* code : {ResLocaleKeys::LOCALE_EN, ResLocaleKeys::LOCALE_RU}) {
        const auto table = ShippedTable(code);
        for (const char* key : {ResLocaleKeys::Button_Back, ResLocaleKeys::Btn_Ok, ResLocaleKeys::Popup_End,
                                ResLocaleKeys::Popup_Restart, ResLocaleKeys::Popup_Revive, ResLocaleKeys::Mode_Quiz,
                                ResLocaleKeys::Mode_Practice, ResLocaleKeys::Mode_Marathon,
                                ResLocaleKeys::Practice_LevelInfo, ResLocaleKeys::Mode_Training,
                                ResLocaleKeys::Training_Again}) {
            SCOPED_TRACE(std::string(code) + " " + key);
            EXPECT_LE(CodePoints(table.at(key)), MAX_BUTTON_CHARACTERS) << table.at(key);
        }
    }
}

TEST(ResLocaleKeysTest, TrainingIsNotCalledPracticeInAnyLanguage)
{
    // Two menu buttons of one name would leave the player guessing which mode is which.
    for (const char* code : {ResLocaleKeys::LOCALE_EN, ResLocaleKeys::LOCALE_RU}) {
        SCOPED_TRACE(code);
        const auto table = ShippedTable(code);
        EXPECT_NE(table.at(ResLocaleKeys::Mode_Training), table.at(ResLocaleKeys::Mode_Practice));
    }
}

TEST(ResLocaleKeysTest, TierPrefixIsFollowedDirectlyByTheNumber)
{
    // The tier caption is the prefix and the number with nothing between them.
    for (const char* code : {ResLocaleKeys::LOCALE_EN, ResLocaleKeys::LOCALE_RU}) {
        SCOPED_TRACE(code);
        const std::string prefix = ShippedTable(code).at(ResLocaleKeys::Practice_LevelInfo);
        EXPECT_EQ(prefix.back(), ' ');
    }
}

} // namespace

TEST(ResLocaleKeysTest, TheCopyrightLineNamesTheLicenceOfTheLicenceFile)
{
    std::ifstream file(std::string(NUMORA_TEST_ASSETS_DIR) + "/../LICENSE");
    const std::string licence{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_NE(licence.find("GNU GENERAL PUBLIC LICENSE"), std::string::npos);
    ASSERT_NE(licence.find("Version 3, 29 June 2007"), std::string::npos);
    for (const char* code : {"EN", "RU"}) {
        SCOPED_TRACE(code);
        const std::string line = ShippedTable(code).at(ResLocaleKeys::Info_Copyright);
        EXPECT_NE(line.find("GNU GPL v3"), std::string::npos) << line;
        EXPECT_NE(line.find("Numora"), std::string::npos) << line;
    }
}
