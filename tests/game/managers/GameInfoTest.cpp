// SPDX-License-Identifier: GPL-3.0-or-later
// The player record. Sections:
//   [fixture]     GameInfoTest: a data folder, the preference store and the managers
//   [lifecycle]   first start, theme of new defaults, save on deactivation, lost changes
//   [mending]     replaced and mended records, records that need no write
//   [rules]       save at once, live records, best Quiz level, revive, misuse, scoring
//   [paces]       the other paces' bests, kept beside the record
#include "game/managers/GameInfo.h"

#include "engine/core/Runtime.h"
#include "engine/crypto/Md5.h"
#include "engine/store/PreferenceStore.h"
#include "framework/stores/FilesManager.h"
#include "framework/stores/SecurePreferences.h"
#include "game/data/Constants.h"
#include "game/data/PacedRecords.h"
#include "game/data/PrefsKeys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <limits>

using namespace Numora::Data;
using Numora::Colors::ColorThemeType;
using Numora::Managers::GameInfo;

namespace {

constexpr const char* DEFAULT_RECORD_TAIL = R"(],"practiceConfig":{"operation":0,"tier":0,"expressionsCount":1},)"
                                            R"("socialAnswer":0,"colorThemeType":%d,"runCount":0,"bestQLevel":0})";
constexpr const char* ZERO_LIST = R"({"statsDataList":[{"statsType":0,"scores":0,"bestScores":0,"reportScores":0},)"
                                  R"({"statsType":1,"scores":0,"bestScores":0,"reportScores":0},)"
                                  R"({"statsType":2,"scores":0,"bestScores":0,"reportScores":0},)"
                                  R"({"statsType":3,"scores":0,"bestScores":0,"reportScores":0})";

std::string DefaultRecord(ColorThemeType _theme)
{
    char tail[256];
    std::snprintf(tail, sizeof tail, DEFAULT_RECORD_TAIL, static_cast<int>(_theme));
    return std::string(ZERO_LIST) + tail;
}

// A moment whose local minute has the asked parity.
std::chrono::system_clock::time_point AtMinuteParity(int _parity)
{
    auto time = std::chrono::system_clock::from_time_t(1'700'000'000);
    for (;;) {
        const std::time_t t = std::chrono::system_clock::to_time_t(time);
        std::tm local{};
        localtime_r(&t, &local);
        if (local.tm_min % 2 == _parity) {
            return time;
        }
        time += std::chrono::minutes(1);
    }
}

// A launch of the game: engine over a data folder, the managers GameInfo needs, initialised
// as the director would. The folder outlives launches.
class GameInfoTest : public ::testing::Test {
protected:
    GameInfoTest()
        : dir(std::filesystem::temp_directory_path()
              / ("numora-gameinfo-" + std::to_string(::getpid()) + "-"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(dir);
        Launch();
    }
    ~GameInfoTest() override
    {
        runtime.reset();
        std::filesystem::remove_all(dir);
    }

    // Without LoadInfo, so a test can prepare the store first.
    void Launch(int _minuteParity = 0)
    {
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Options{
            .seed = 1,
            .application = {.persistentDataPath = dir.string()},
            .preferencesFile = dir / "prefs.db",
        });
        auto& managers = runtime->Scenes().ActiveScene().CreateRoot("Managers");
        managers.AddComponent<Groundwork::Managers::FilesManager>().InitManager();
        secure = &managers.AddComponent<Groundwork::Managers::SecurePreferences>();
        secure->InitManager();
        info = &managers.AddComponent<GameInfo>();
        info->InitManager();
        info->SetClock([time = AtMinuteParity(_minuteParity)] { return time; });
    }
    void LaunchAndLoad(int _minuteParity = 0)
    {
        Launch(_minuteParity);
        info->LoadInfo();
    }
    std::string Stored() { return secure->GetString(PrefsKeys::STR_USER_DATA); }
    std::string StoredOnDisk()
    {
        Engine::PreferenceStore disk(dir / "prefs.db");
        return disk.GetString(Engine::Md5::Hex(std::string(PrefsKeys::STR_USER_DATA) + NUMORA_SECURE_PREFS_SECRET_KEY));
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine::Runtime> runtime;
    Groundwork::Managers::SecurePreferences* secure = nullptr;
    GameInfo* info = nullptr;
};

TEST_F(GameInfoTest, TheFirstStartCreatesAndSavesTheDefaults)
{
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db"));
    info->LoadInfo();
    const auto list = GameInfo::StatsDataRead();
    ASSERT_EQ(list.size(), 4u);
    const StatsType order[] = {StatsType::QUIZ, StatsType::PRACTICE, StatsType::PRACTICE_ANTIRECORD, StatsType::MARATHON};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i], StatsData(order[i]));
    }
    EXPECT_EQ(GameInfo::PracticeConfig(), LevelConfig(Operation::ADDITION, ExpressionTier::EASY, 1));
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::WAIT);
    EXPECT_EQ(GameInfo::BestQuizLevel(), 0);
    EXPECT_EQ(GameInfo::ColorThemeType(), ColorThemeType::DARK);
    // Saved at once, to disk too, before anything else happened.
    EXPECT_EQ(Stored(), DefaultRecord(ColorThemeType::DARK));
    EXPECT_EQ(StoredOnDisk(), DefaultRecord(ColorThemeType::DARK));

    EXPECT_EQ(GameInfo::RunCount(), 0);
    GameInfo::IncrementStartApp();
    EXPECT_EQ(GameInfo::RunCount(), 1);
}

TEST_F(GameInfoTest, TheThemeOfNewDefaultsFollowsTheParityOfTheLocalMinute)
{
    LaunchAndLoad(1);
    EXPECT_EQ(GameInfo::ColorThemeType(), ColorThemeType::LIGHT);
    EXPECT_EQ(Stored(), DefaultRecord(ColorThemeType::LIGHT));
}

TEST_F(GameInfoTest, TheRecordIsSavedOnDeactivationAndReloadedUnchanged)
{
    info->LoadInfo();
    GameInfo::IncrementStartApp();
    GameInfo::GetStatsData(StatsType::QUIZ)->SetScores(70);
    GameInfo::GetStatsData(StatsType::MARATHON)->SetBestScores(400);
    GameInfo::PracticeConfig().SetOperation(Operation::MULTIPLICATION);
    GameInfo::RegisterSocialAnswer(UserSocialAnswer::YES);
    GameInfo::SetTheme(ColorThemeType::LIGHT);
    GameInfo::SetBestQuizLevel(4);
    info->OnAppDeactivate();
    const std::string saved = Stored();
    EXPECT_EQ(StoredOnDisk(), saved);

    LaunchAndLoad(0); // an even minute would make new defaults dark
    EXPECT_EQ(GameInfo::RunCount(), 1);
    const StatsData* quiz = GameInfo::GetStatsData(StatsType::QUIZ);
    EXPECT_EQ(quiz->Scores(), 70);
    EXPECT_EQ(quiz->ReportScores(), 70);
    // Best scores are raised on load.
    EXPECT_EQ(quiz->BestScores(), 70);
    EXPECT_EQ(GameInfo::GetStatsData(StatsType::MARATHON)->BestScores(), 400);
    EXPECT_EQ(GameInfo::PracticeConfig().Operation(), Operation::MULTIPLICATION);
    EXPECT_EQ(GameInfo::SocialAnswer(), UserSocialAnswer::YES);
    EXPECT_EQ(GameInfo::ColorThemeType(), ColorThemeType::LIGHT);
    EXPECT_EQ(GameInfo::BestQuizLevel(), 4);
    // Loading writes nothing back.
    EXPECT_EQ(Stored(), saved);
}

TEST_F(GameInfoTest, ChangesNotFollowedByADeactivationAreLost)
{
    info->LoadInfo();
    GameInfo::GetStatsData(StatsType::QUIZ)->SetScores(70);
    GameInfo::IncrementStartApp();
    LaunchAndLoad();
    EXPECT_EQ(GameInfo::GetStatsData(StatsType::QUIZ)->Scores(), 0);
    EXPECT_EQ(GameInfo::RunCount(), 0);
}

TEST_F(GameInfoTest, ARecordThatFailsItsDigestOrIsNotOurJsonIsReplacedByDefaults)
{
    const std::string valueEntry = Engine::Md5::Hex(std::string(PrefsKeys::STR_USER_DATA) + NUMORA_SECURE_PREFS_SECRET_KEY);
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    // A digest that fails says nothing of the record; one that passes on a record that
    // cannot be read leaves a copy and a notice.
    const Case cases[] = {
        {"edited beside the store",
         [&] {
             secure->SetString(PrefsKeys::STR_USER_DATA, R"({"runCount":3})");
             Engine::PreferenceStore::Instance().SetString(valueEntry, R"({"runCount":300})");
         }},
        {"broken JSON with a good digest", [&] { secure->SetString(PrefsKeys::STR_USER_DATA, R"({"runCount":3)"); }},
        {"JSON that is not an object with a good digest",
         [&] { secure->SetString(PrefsKeys::STR_USER_DATA, R"([{"runCount":3}])"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        c.store();
        secure->SaveData();
        LaunchAndLoad(1);
        EXPECT_EQ(GameInfo::RunCount(), 0);
        EXPECT_EQ(GameInfo::StatsDataRead().size(), 4u);
        // The defaults overwrite the bad entry, so the next start reads them.
        EXPECT_EQ(Stored(), DefaultRecord(ColorThemeType::LIGHT));
        EXPECT_EQ(StoredOnDisk(), DefaultRecord(ColorThemeType::LIGHT));
        const bool digestPassed = &c != &cases[0];
        EXPECT_EQ(runtime->Notices().History().size(), digestPassed ? 1u : 0u);
        std::size_t copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            copies += entry.path().filename().string().starts_with("prefs.db.corrupt-") ? 1u : 0u;
        }
        EXPECT_EQ(copies, static_cast<std::size_t>(&c - &cases[0]));
    }
}

TEST_F(GameInfoTest, AStoredRecordIsMendedToFourScoreRecordsAndValuesInRangeThenSaved)
{
    // Each text passes its digest; what the game cannot play with is mended and saved over
    // it, whatever else it holds is kept.
    auto stats = [](int _type, int _scores, int _best, int _report) {
        return R"({"statsType":)" + std::to_string(_type) + R"(,"scores":)" + std::to_string(_scores) +
               R"(,"bestScores":)" + std::to_string(_best) + R"(,"reportScores":)" + std::to_string(_report) + "}";
    };
    auto record = [](const std::string& _list, const std::string& _config, int _social, int _theme, int _runs,
                     int _level) {
        return R"({"statsDataList":[)" + _list + R"(],"practiceConfig":)" + _config + R"(,"socialAnswer":)" +
               std::to_string(_social) + R"(,"colorThemeType":)" + std::to_string(_theme) + R"(,"runCount":)" +
               std::to_string(_runs) + R"(,"bestQLevel":)" + std::to_string(_level) + "}";
    };
    const std::string zeros = stats(0, 0, 0, 0) + "," + stats(1, 0, 0, 0) + "," + stats(2, 0, 0, 0) + "," + stats(3, 0, 0, 0);
    const std::string fresh = R"({"operation":0,"tier":0,"expressionsCount":1})";
    struct Case {
        const char* name;
        std::string stored;
        std::string mended;
    };
    const Case cases[] = {
        {"no score records", R"({"runCount":2,"socialAnswer":1})", record(zeros, fresh, 1, 0, 2, 0)},
        {"an empty list", R"({"statsDataList":[],"colorThemeType":1})", record(zeros, fresh, 0, 1, 0, 0)},
        {"some records, out of order",
         R"({"statsDataList":[{"statsType":3,"scores":40,"bestScores":84,"reportScores":40},{"statsType":0,"bestScores":5}]})",
         record(stats(0, 0, 5, 0) + "," + stats(1, 0, 0, 0) + "," + stats(2, 0, 0, 0) + "," + stats(3, 40, 84, 40), fresh,
                0, 0, 0, 0)},
        {"a type out of the table and a second record of one type",
         R"({"statsDataList":[{"statsType":9,"bestScores":99},{"statsType":1,"bestScores":40},{"statsType":1,"bestScores":70},)"
         R"({"statsType":-1},{"statsType":0},{"statsType":2},{"statsType":3}]})",
         record(stats(0, 0, 0, 0) + "," + stats(1, 0, 40, 0) + "," + stats(2, 0, 0, 0) + "," + stats(3, 0, 0, 0), fresh, 0,
                0, 0, 0)},
        {"scores of the wrong sign",
         "{\"statsDataList\":[" + stats(0, -30, -50, -30) + "," + stats(1, 20, -10, 20) + "," + stats(2, 15, -30, 15) +
             "," + stats(3, 10, -2147483647 - 1, 0) + "]}",
         record(stats(0, 0, 0, 0) + "," + stats(1, 20, 0, 20) + "," + stats(2, 0, -30, 0) + "," + stats(3, 10, 0, 0), fresh,
                0, 0, 0, 0)},
        {"a theme and a sign-in answer out of their tables", R"({"colorThemeType":7,"socialAnswer":-1})",
         record(zeros, fresh, 0, 0, 0, 0)},
        {"an operation and a tier out of their tables, no operations",
         R"({"practiceConfig":{"operation":4,"tier":-1,"expressionsCount":0}})", record(zeros, fresh, 0, 0, 0, 0)},
        {"too many operations", R"({"practiceConfig":{"operation":3,"tier":2,"expressionsCount":2147483647}})",
         record(zeros, R"({"operation":3,"tier":2,"expressionsCount":4})", 0, 0, 0, 0)},
        {"negative counts", R"({"runCount":-3,"bestQLevel":-2,"practiceConfig":{"expressionsCount":-5}})",
         record(zeros, fresh, 0, 0, 0, 0)},
        {"the largest run count", R"({"runCount":2147483647})", record(zeros, fresh, 0, 0, 2147483647, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        secure->SetString(PrefsKeys::STR_USER_DATA, c.stored);
        secure->SaveData();
        LaunchAndLoad(1);
        EXPECT_EQ(Stored(), c.mended);
        EXPECT_EQ(StoredOnDisk(), c.mended);
        const auto list = GameInfo::StatsDataRead();
        ASSERT_EQ(list.size(), 4u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(GameInfo::GetStatsData(Constants::StatsTypes[i]), &list[i]);
        }
        // Every start counts, and the largest count stays the largest.
        const std::int32_t runs = GameInfo::RunCount();
        GameInfo::IncrementStartApp();
        EXPECT_EQ(GameInfo::RunCount(), runs == std::numeric_limits<std::int32_t>::max() ? runs : runs + 1);
    }
}

TEST_F(GameInfoTest, ABadMemberIsMendedAloneWithACopyOfTheOriginalAndANotice)
{
    const std::string good = R"({"statsType":0,"scores":40,"bestScores":84,"reportScores":0})";
    const std::string tail = R"(,{"statsType":1,"scores":0,"bestScores":0,"reportScores":0},)"
                             R"({"statsType":2,"scores":0,"bestScores":0,"reportScores":0},)";
    auto stored = [&](const std::string& _marathonBest, const std::string& _runCount) {
        return R"({"statsDataList":[)" + good + tail + R"({"statsType":3,"scores":5,"bestScores":)" + _marathonBest
               + R"(,"reportScores":0}],"practiceConfig":{"operation":2,"tier":1,"expressionsCount":3},)"
               + R"("socialAnswer":1,"colorThemeType":1,"runCount":)" + _runCount + R"(,"bestQLevel":4})";
    };
    struct Case {
        std::string marathonBest;
        std::string runCount;
        std::string mended;
    };
    const Case cases[] = {
        {"2147483648", "12", stored("2147483647", "12")},
        {"1099511627776", "12", stored("2147483647", "12")},
        {R"("x")", "12", stored("0", "12")},
        {"1.5", "12", stored("0", "12")},
        {"70", "2147483648", stored("70", "2147483647")},
        {"70", "-2147483649", stored("70", "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(stored(c.marathonBest, c.runCount));
        std::filesystem::remove_all(dir);
        Launch();
        secure->SetString(PrefsKeys::STR_USER_DATA, stored(c.marathonBest, c.runCount));
        secure->SaveData();
        LaunchAndLoad();
        EXPECT_EQ(GameInfo::GetStatsData(StatsType::QUIZ)->BestScores(), 84);
        EXPECT_EQ(GameInfo::ColorThemeType(), ColorThemeType::LIGHT);
        EXPECT_EQ(GameInfo::PracticeConfig(), LevelConfig(Operation::MULTIPLICATION, ExpressionTier::MEDIUM, 3));
        EXPECT_EQ(StoredOnDisk(), c.mended);

        // The original record is still in the copy beside the store, and the player is told.
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
                copies.push_back(entry.path());
            }
        }
        ASSERT_EQ(copies.size(), 1u);
        Engine::PreferenceStore copy(copies[0]);
        EXPECT_EQ(copy.GetString(Engine::Md5::Hex(std::string(PrefsKeys::STR_USER_DATA) + NUMORA_SECURE_PREFS_SECRET_KEY)),
                  stored(c.marathonBest, c.runCount));
        const auto& notices = runtime->Notices().History();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Engine::NoticeFeed::STORE_CLEANED);
        EXPECT_NE(notices[0].text.find(copies[0].string()), std::string::npos) << notices[0].text;

        // Mended once: the next start finds nothing to mend and makes no second copy.
        LaunchAndLoad();
        EXPECT_EQ(StoredOnDisk(), c.mended);
        EXPECT_TRUE(runtime->Notices().History().empty());
    }
}

TEST_F(GameInfoTest, ARecordThatNeedsNoMendingIsNotWrittenBack)
{
    const std::string text = R"({"statsDataList":[{"statsType":0,"scores":5,"bestScores":9,"reportScores":0},)"
                             R"({"statsType":1,"scores":0,"bestScores":0,"reportScores":0},)"
                             R"({"statsType":2,"scores":-4,"bestScores":-8,"reportScores":-4},)"
                             R"({"statsType":3,"scores":0,"bestScores":0,"reportScores":0}],)"
                             R"("practiceConfig":{"operation":2,"tier":1,"expressionsCount":3},)"
                             R"("socialAnswer":2,"colorThemeType":1,"runCount":6,"bestQLevel":1})";
    secure->SetString(PrefsKeys::STR_USER_DATA, text);
    secure->SaveData();
    LaunchAndLoad();
    EXPECT_EQ(Stored(), text);
    EXPECT_EQ(GameInfo::PracticeConfig(), LevelConfig(Operation::MULTIPLICATION, ExpressionTier::MEDIUM, 3));
}

TEST_F(GameInfoTest, SaveWritesTheRecordToDiskAtOnce)
{
    info->LoadInfo();
    GameInfo::GetStatsData(StatsType::QUIZ)->SetScores(176);
    GameInfo::CheckBestScores(*GameInfo::GetStatsData(StatsType::QUIZ));
    GameInfo::Save();
    LaunchAndLoad(); // no deactivation in between: a crash
    EXPECT_EQ(GameInfo::GetStatsData(StatsType::QUIZ)->BestScores(), 176);
    EXPECT_EQ(GameInfo::GetStatsData(StatsType::QUIZ)->ReportScores(), 176);
}

TEST_F(GameInfoTest, StatsDataReadHandsOutTheLiveRecords)
{
    info->LoadInfo();
    GameInfo::StatsDataRead()[2].SetScores(-15);
    EXPECT_EQ(GameInfo::GetStatsData(StatsType::PRACTICE_ANTIRECORD)->Scores(), -15);
    GameInfo::GetStatsData(StatsType::PRACTICE_ANTIRECORD)->ResetReportScores();
    EXPECT_EQ(GameInfo::StatsDataRead()[2].ReportScores(), 0);
}

TEST_F(GameInfoTest, TheBestQuizLevelNeverDecreases)
{
    info->LoadInfo();
    GameInfo::SetBestQuizLevel(3);
    GameInfo::SetBestQuizLevel(2);
    EXPECT_EQ(GameInfo::BestQuizLevel(), 3);
}

TEST_F(GameInfoTest, OneReviveIsAvailablePerGame)
{
    info->LoadInfo();
    std::vector<bool> seen;
    GameInfo::RegisterStartGame();
    seen.push_back(GameInfo::IsReviveAvailable());
    GameInfo::RegisterRevive();
    seen.push_back(GameInfo::IsReviveAvailable());
    GameInfo::RegisterRevive();
    seen.push_back(GameInfo::IsReviveAvailable());
    GameInfo::RegisterStartGame();
    seen.push_back(GameInfo::IsReviveAvailable());
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true}));
}

TEST_F(GameInfoTest, TheRecordIsNotToBeUsedBeforeLoadInfoNorLoadedTwice)
{
    EXPECT_THROW(GameInfo::RunCount(), std::logic_error);
    EXPECT_THROW(GameInfo::StatsDataRead(), std::logic_error);
    EXPECT_THROW(GameInfo::GetStatsData(StatsType::QUIZ), std::logic_error);
    info->OnAppDeactivate(); // nothing loaded, nothing to save
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db"));
    info->LoadInfo();
    EXPECT_THROW(info->LoadInfo(), std::logic_error);
}

TEST(GameInfoRulesTest, CheckBestScoresComparesByAbsoluteValue)
{
    struct Case {
        std::int32_t best;
        std::int32_t scores;
        std::int32_t expected;
    };
    const Case cases[] = {
        {40, 50, 50},
        {40, -50, -50},
        {-30, -20, -30},
        {40, -40, 40},
        {-40, 40, -40},
        {0, 0, 0},
        {0, -1, -1},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.best) + " vs " + std::to_string(c.scores));
        StatsData stats(StatsType::PRACTICE);
        stats.SetScores(c.scores);
        stats.SetBestScores(c.best);
        GameInfo::CheckBestScores(stats);
        EXPECT_EQ(stats.BestScores(), c.expected);
        EXPECT_EQ(stats.Scores(), c.scores);
    }
}

TEST(GameInfoRulesTest, ScoringMatchesTheWorkedValues)
{
    EXPECT_EQ(GameInfo::CalculateScores(1, 0), 10);
    EXPECT_EQ(GameInfo::CalculateScores(2, 2), 60);
    EXPECT_EQ(GameInfo::CalculateScores(4, 1), 80);

    struct Case {
        std::int32_t exprCount;
        std::int32_t tierId;
        float fullTime;
        float remainingTime;
        std::int32_t expected;
    };
    const Case cases[] = {
        {1, 0, 5.0f, 5.0f, 30},
        {1, 0, 5.0f, 3.5f, 20},
        {1, 0, 5.0f, 4.99f, 29},
        {1, 0, 5.0f, 2.0f, 10},
        {1, 0, 5.0f, 1.0f, 10},
        {2, 1, 14.0f, 9.0f, 86},
        {4, 2, 38.0f, 20.5f, 243},
        {1, 0, 2.0f, 2.0f, 10}, // 0 / 0 is not a number: the base
        {3, 2, 20.0f, 0.0f, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.exprCount) + "," + std::to_string(c.tierId) + "," + std::to_string(c.fullTime) + ","
                     + std::to_string(c.remainingTime));
        EXPECT_EQ(GameInfo::CalculateScoresByTime(c.exprCount, c.tierId, c.fullTime, c.remainingTime), c.expected);
    }
}

// [paces]

TEST_F(GameInfoTest, TheOtherPacesBestsAreKeptBesideTheRecordWhichStaysAsAnOlderBuildWroteIt)
{
    // A store as a build without paces left it.
    const std::string text = R"({"statsDataList":[{"statsType":0,"scores":5,"bestScores":9,"reportScores":0},)"
                             R"({"statsType":1,"scores":0,"bestScores":0,"reportScores":0},)"
                             R"({"statsType":2,"scores":0,"bestScores":0,"reportScores":0},)"
                             R"({"statsType":3,"scores":0,"bestScores":0,"reportScores":0}],)"
                             R"("practiceConfig":{"operation":0,"tier":0,"expressionsCount":1},)"
                             R"("socialAnswer":1,"colorThemeType":0,"runCount":3,"bestQLevel":0})";
    secure->SetString(PrefsKeys::STR_USER_DATA, text);
    secure->SaveData();
    LaunchAndLoad();
    GameInfo::Save();
    // Read unchanged, and nothing written for paces never played.
    EXPECT_EQ(Stored(), text);
    for (Pace pace : PacedRecords::PACES) {
        for (StatsType type : Constants::StatsTypes) {
            EXPECT_FALSE(secure->HasKey(PacedRecords::KeyOf(pace, type))) << PacedRecords::KeyOf(pace, type);
        }
    }

    StatsData& relaxed = GameInfo::PacedStats(StatsType::QUIZ, Pace::RELAXED);
    relaxed.SetScores(150);
    GameInfo::CheckBestScores(relaxed);
    GameInfo::PacedStats(StatsType::MARATHON, Pace::CALM).SetBestScores(900);
    GameInfo::Save();
    // The record the old reading reads is still the very same text.
    EXPECT_EQ(Stored(), text);

    LaunchAndLoad();
    EXPECT_EQ(Stored(), text);
    const StatsData& quiz = *GameInfo::GetStatsData(StatsType::QUIZ);
    EXPECT_EQ(quiz.BestScores(), 9);
    const StatsData& reloaded = GameInfo::PacedStats(StatsType::QUIZ, Pace::RELAXED);
    EXPECT_EQ(reloaded.BestScores(), 150);
    // Only the best is kept, and nothing is ever pending for a board.
    EXPECT_EQ(reloaded.Scores(), 0);
    EXPECT_EQ(reloaded.ReportScores(), 0);
    EXPECT_EQ(GameInfo::PacedStats(StatsType::MARATHON, Pace::CALM).BestScores(), 900);
    EXPECT_EQ(GameInfo::PacedStats(StatsType::QUIZ, Pace::CALM).BestScores(), 0);
    EXPECT_THROW(GameInfo::PacedStats(StatsType::QUIZ, Pace::NORMAL), std::logic_error);
}

} // namespace
