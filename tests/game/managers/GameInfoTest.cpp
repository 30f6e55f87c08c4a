#include "game/managers/GameInfo.h"

#include "engine/core/Runtime.h"
#include "engine/crypto/Md5.h"
#include "engine/store/PreferenceStore.h"
#include "framework/stores/FilesManager.h"
#include "framework/stores/SecurePreferences.h"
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
    const Case cases[] = {
        {"edited beside the store",
         [&] {
             secure->SetString(PrefsKeys::STR_USER_DATA, R"({"runCount":3})");
             Engine::PreferenceStore::Instance().SetString(valueEntry, R"({"runCount":300})");
         }},
        {"broken JSON with a good digest", [&] { secure->SetString(PrefsKeys::STR_USER_DATA, R"({"runCount":3)"); }},
        {"JSON of another shape with a good digest",
         [&] { secure->SetString(PrefsKeys::STR_USER_DATA, R"({"runCount":3,"statsDataList":"none"})"); }},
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
    }
}

TEST_F(GameInfoTest, AStoredRecordIsTakenAsItIsWithoutMissingStatsAdded)
{
    secure->SetString(PrefsKeys::STR_USER_DATA,
                      R"({"statsDataList":[{"statsType":3,"scores":-20,"bestScores":10},{"statsType":0,"scores":5}],"runCount":2})");
    info->LoadInfo();
    const auto list = GameInfo::StatsDataRead();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].StatsType(), StatsType::MARATHON);
    EXPECT_EQ(list[0].BestScores(), -20);
    EXPECT_EQ(list[1].BestScores(), 5);
    EXPECT_EQ(GameInfo::GetStatsData(StatsType::PRACTICE), nullptr);
    EXPECT_EQ(GameInfo::GetStatsData(StatsType::QUIZ), &list[1]);
    EXPECT_EQ(GameInfo::RunCount(), 2);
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

} // namespace
