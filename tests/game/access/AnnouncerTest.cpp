// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences of the announcer in both languages, and that it says nothing unheard.
#include "game/access/Announcer.h"

#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "framework/localization/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Numora::Access::Announcer;

class AnnouncerTest : public ::testing::Test {
protected:
    AnnouncerTest()
    {
        Engine::Services::Attach(runtime, Engine::Services::Options{NUMORA_TEST_ASSETS_DIR, dataDir, true});
        localization = &runtime.Scenes().ActiveScene().CreateRoot("Managers").AddComponent<Groundwork::Managers::Localization>();
        localization->InitManager();
        Announcer::SetListener([this](const std::string& _sentence, const std::string& _language) {
            said.emplace_back(_sentence, _language);
        });
    }
    ~AnnouncerTest() override { Announcer::SetListener({}); }

    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "numora-announcer-test";
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    Groundwork::Managers::Localization* localization = nullptr;
    std::vector<std::pair<std::string, std::string>> said;
};

TEST_F(AnnouncerTest, TasksAreSaidInWordsOfTheLoadedLanguage)
{
    struct Case {
        const char* table;
        const char* expression;
        const char* spoken;
    };
    const Case cases[] = {
        {"EN", "7 × 8", "7 times 8"},
        {"EN", "(12 - 4) ÷ 2", "(12 minus 4) divided by 2"},
        {"EN", "3 + (-5)", "3 plus (-5)"},
        {"RU", "7 × 8", "7 умножить на 8"},
        {"RU", "56 ÷ 8 - 1", "56 разделить на 8 минус 1"},
        {"RU", "9 + 9", "9 плюс 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.expression);
        localization->LoadLanguage(c.table);
        EXPECT_EQ(Announcer::Spoken(c.expression), c.spoken);
    }
}

TEST_F(AnnouncerTest, EveryMomentHasItsSentenceAndLanguage)
{
    localization->LoadLanguage("EN");
    Announcer::Task("7 × 8");
    Announcer::SecondsLeft(3);
    Announcer::Right();
    Announcer::Wrong(56);
    Announcer::TimeOut(-4);
    Announcer::LevelUp();
    Announcer::Result(120);
    localization->LoadLanguage("RU");
    Announcer::Wrong(56);
    Announcer::Result(1);
    EXPECT_EQ(said, (std::vector<std::pair<std::string, std::string>>{
                        {"7 times 8", "en"},
                        {"3 seconds left", "en"},
                        {"Right", "en"},
                        {"Wrong. The answer is 56", "en"},
                        {"Time is up. The answer is -4", "en"},
                        {"Level up", "en"},
                        {"Result: 120 points", "en"},
                        {"Неверно. Ответ 56", "ru"},
                        {"Набрано очков: 1", "ru"},
                    }));
}

TEST_F(AnnouncerTest, WithoutAListenerNothingIsBuilt)
{
    Announcer::SetListener({});
    // No table is loaded: building a sentence would throw for the missing key.
    EXPECT_NO_THROW(Announcer::Task("7 × 8"));
    EXPECT_NO_THROW(Announcer::Result(3));
    EXPECT_TRUE(said.empty());
}

} // namespace
