// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "framework/localization/LanguageDataWrapper.h"
#include "framework/localization/Localization.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

using Engine::Runtime;
using Engine::Services;
using Engine::SystemLanguage;
using Groundwork::Managers::Localization;

namespace {

constexpr const char* TABLES = "Groundwork/Localization";

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest()
    {
        dir = std::filesystem::temp_directory_path() /
              ("numora-localization-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / TABLES);
    }
    ~LocalizationTest() override
    {
        services = nullptr;
        runtime.reset();
        std::filesystem::remove_all(dir);
    }

    // A runtime for a device in _language, reading tables from _assets.
    Localization& Start(SystemLanguage _language, const std::filesystem::path& _assets)
    {
        Runtime::Options options;
        options.application.persistentDataPath = (dir / "data").string();
        options.application.language = _language;
        runtime = std::make_unique<Runtime>(options);
        services = &Services::Attach(*runtime, Services::Options{.assetsDir = _assets});
        auto& manager = runtime->Scenes().ActiveScene().CreateRoot("director").AddComponent<Localization>();
        manager.InitManager();
        return manager;
    }
    Localization& StartWithOwnTables() { return Start(SystemLanguage::English, dir); }

    // A table from key/value pairs, in order.
    void WriteTable(const std::string& _code, const std::vector<std::pair<std::string, std::string>>& _entries)
    {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& [key, value] : _entries) {
            entries.push_back({{"key", key}, {"value", value}});
        }
        WriteText(_code, nlohmann::json{{"languageData", entries}}.dump());
    }
    void WriteText(const std::string& _code, const std::string& _text)
    {
        std::ofstream(dir / TABLES / (_code + ".json"), std::ios::binary) << _text;
    }

    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;
    Services* services = nullptr;
};

const Localization::DeviceLangCodes DEVICE_CODES = {
    {SystemLanguage::Russian, "RU"},
    {SystemLanguage::English, "EN"},
};

TEST_F(LocalizationTest, DeviceLanguagePicksTheShippedTable)
{
    struct Case {
        SystemLanguage device;
        const char* code;
        const char* quizCaption;
    };
    const Case cases[] = {
        {SystemLanguage::Russian, "RU", "Викторина"},
        {SystemLanguage::English, "EN", "Quiz"},
        {SystemLanguage::Other, "EN", "Quiz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::ToString(c.device));
        Localization& localization = Start(c.device, NUMORA_TEST_ASSETS_DIR);
        EXPECT_EQ(localization.CurrentLanguageCode(), "");
        localization.LoadDeviceLanguage(DEVICE_CODES, "EN");
        EXPECT_EQ(localization.CurrentLanguageCode(), c.code);
        EXPECT_EQ(Localization::String("Mode_Quiz"), c.quizCaption);
        services = nullptr;
        runtime.reset();
    }
}

TEST_F(LocalizationTest, DefaultCodeServesALanguageOutsideTheMap)
{
    WriteTable("DE", {{"Hello", "Hallo"}});
    Localization& localization = Start(SystemLanguage::Other, dir);
    localization.LoadDeviceLanguage(DEVICE_CODES, "DE");
    EXPECT_EQ(localization.CurrentLanguageCode(), "DE");
    EXPECT_EQ(localization.GetString("Hello"), "Hallo");
}

TEST_F(LocalizationTest, BackslashNBecomesALineBreak)
{
    WriteTable("EN", {
                         {"escaped", "one\\ntwo"},
                         {"twice", "\\n\\n"},
                         {"real", "one\ntwo"},
                         {"plain", "no break \\ here"},
                     });
    Localization& localization = StartWithOwnTables();
    localization.LoadLanguage("EN");
    EXPECT_EQ(Localization::String("escaped"), "one\ntwo");
    EXPECT_EQ(Localization::String("twice"), "\n\n");
    EXPECT_EQ(Localization::String("real"), "one\ntwo");
    EXPECT_EQ(Localization::String("plain"), "no break \\ here");
}

TEST_F(LocalizationTest, ShippedDescriptionHasItsLineBreak)
{
    Localization& localization = Start(SystemLanguage::English, NUMORA_TEST_ASSETS_DIR);
    for (const char* code : {"EN", "RU"}) {
        SCOPED_TRACE(code);
        localization.LoadLanguage(code);
        const std::string text = Localization::String("Info_Dscr");
        EXPECT_NE(text.find('\n'), std::string::npos);
        EXPECT_EQ(text.find("\\n"), std::string::npos);
    }
}

TEST_F(LocalizationTest, KeysAreCaseSensitive)
{
    WriteTable("EN", {{"Mode_Quiz", "Quiz"}, {"mode_quiz", "lower"}, {"Btn_Ok", "OK"}});
    Localization& localization = StartWithOwnTables();
    localization.LoadLanguage("EN");
    EXPECT_EQ(localization.GetString("Mode_Quiz"), "Quiz");
    EXPECT_EQ(localization.GetString("mode_quiz"), "lower");
    EXPECT_THROW(localization.GetString("BTN_OK"), std::out_of_range);
    EXPECT_THROW(localization.GetString("btn_ok"), std::out_of_range);
    EXPECT_THROW(localization.GetString("Btn_Ok "), std::out_of_range);
}

TEST_F(LocalizationTest, LoadingAnotherLanguageReplacesTheWholeTable)
{
    WriteTable("EN", {{"Shared", "English"}, {"OnlyEnglish", "yes"}});
    WriteTable("RU", {{"Shared", "Русский"}, {"OnlyRussian", "да"}});
    Localization& localization = StartWithOwnTables();
    localization.LoadLanguage("EN");
    localization.LoadLanguage("RU");
    EXPECT_EQ(localization.CurrentLanguageCode(), "RU");
    EXPECT_EQ(localization.GetString("Shared"), "Русский");
    EXPECT_EQ(localization.GetString("OnlyRussian"), "да");
    EXPECT_THROW(localization.GetString("OnlyEnglish"), std::out_of_range);
    // And back again.
    localization.LoadLanguage("EN");
    EXPECT_EQ(localization.GetString("Shared"), "English");
    EXPECT_THROW(localization.GetString("OnlyRussian"), std::out_of_range);
}

TEST_F(LocalizationTest, EmptyTableBeforeTheFirstLoad)
{
    Localization& localization = StartWithOwnTables();
    EXPECT_THROW(localization.GetString("Mode_Quiz"), std::out_of_range);
}

TEST_F(LocalizationTest, TableThatCannotBeReadKeepsTheOldOne)
{
    WriteTable("EN", {{"Mode_Quiz", "Quiz"}});
    WriteText("BAD", "{\"languageData\": [ {\"key\": \"a\", ");
    WriteText("SHAPE", "{\"languageData\": [ {\"key\": \"a\", \"value\": 7} ]}");
    WriteText("NOLIST", "{\"entries\": []}");
    Localization& localization = StartWithOwnTables();
    localization.LoadLanguage("EN");
    struct Case {
        const char* code;
        const char* what;
    };
    for (const Case& c : {Case{"XX", "no resource"}, Case{"BAD", "line 1, column 33"},
                          Case{"SHAPE", "at /languageData/0/value: type must be string"},
                          Case{"NOLIST", "at /languageData: key 'languageData' not found"}}) {
        SCOPED_TRACE(c.what);
        try {
            localization.LoadLanguage(c.code);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            // A broken table names its file and the place in it.
            const std::string what = e.what();
            EXPECT_NE(what.find(c.what == std::string("no resource") ? "XX" : std::string(c.code) + ".json"),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find(c.what == std::string("no resource") ? "No text resource" : c.what), std::string::npos)
                << what;
        }
        EXPECT_EQ(localization.CurrentLanguageCode(), "EN");
        EXPECT_EQ(localization.GetString("Mode_Quiz"), "Quiz");
    }
    EXPECT_THROW(localization.LoadLanguage("XX"), std::runtime_error);
}

TEST_F(LocalizationTest, DuplicateKeyFailsAtItsSecondEntry)
{
    WriteTable("EN", {{"Mode_Quiz", "Quiz"}});
    WriteTable("DUP", {{"First", "1"}, {"Twice", "a"}, {"Twice", "b"}, {"After", "2"}});
    Localization& localization = StartWithOwnTables();
    localization.LoadLanguage("EN");
    try {
        localization.LoadLanguage("DUP");
        FAIL() << "a duplicate key must fail the load";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Twice"), std::string::npos) << e.what();
    }
    EXPECT_EQ(localization.CurrentLanguageCode(), "EN");
    EXPECT_EQ(localization.GetString("First"), "1");
    EXPECT_EQ(localization.GetString("Twice"), "a");
    EXPECT_THROW(localization.GetString("After"), std::out_of_range);
    EXPECT_THROW(localization.GetString("Mode_Quiz"), std::out_of_range);
}

TEST_F(LocalizationTest, StaticLookupNeedsTheManager)
{
    EXPECT_THROW(Localization::String("Mode_Quiz"), std::logic_error);
}

TEST(LanguageDataWrapperTest, ReadsEntriesInFileOrder)
{
    const auto wrapper = Groundwork::LanguageDataWrapper::FromJson(
        R"({"languageData":[{"key":"B","value":"2"},{"key":"A","value":"1","extra":0}],"other":1})");
    const std::vector<Groundwork::LocaleKeyValue> expected = {{"B", "2"}, {"A", "1"}};
    EXPECT_EQ(wrapper.LanguageData(), expected);
    EXPECT_TRUE(Groundwork::LanguageDataWrapper().LanguageData().empty());
}

} // namespace
