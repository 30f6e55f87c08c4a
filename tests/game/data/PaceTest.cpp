// SPDX-License-Identifier: GPL-3.0-or-later
// The pace setting: what each pace does to a task's limit, what the clocked modes make of
// "no clock", the order the setting steps through, its keeping in the preference store,
// and the store entries of the other paces' bests.
#include "game/data/Pace.h"

#include "engine/core/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "game/data/PacedRecords.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace Numora::Data {
namespace {

TEST(PaceTest, EachPaceStretchesTheLimitOrDropsTheClock)
{
    struct Case {
        Pace pace;
        const char* name;
        bool hasClock;
        float factor;
        Pace clocked;
        Pace next;
    };
    const Case cases[] = {
        {Pace::NORMAL, "normal", true, 1.0f, Pace::NORMAL, Pace::RELAXED},
        {Pace::RELAXED, "relaxed", true, 1.5f, Pace::RELAXED, Pace::CALM},
        {Pace::CALM, "calm", true, 2.0f, Pace::CALM, Pace::NO_CLOCK},
        {Pace::NO_CLOCK, "no_clock", false, 0.0f, Pace::CALM, Pace::NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(PaceName(c.pace), c.name);
        EXPECT_EQ(PaceFromName(c.name), c.pace);
        EXPECT_EQ(HasClock(c.pace), c.hasClock);
        if (c.hasClock) {
            EXPECT_EQ(TimeFactor(c.pace), c.factor);
        } else {
            EXPECT_THROW(TimeFactor(c.pace), std::logic_error);
        }
        EXPECT_EQ(ClockedPace(c.pace), c.clocked);
        EXPECT_EQ(NextPace(c.pace), c.next);
    }
    EXPECT_EQ(PaceFromName("fast"), std::nullopt);
}

TEST(PaceTest, TheSettingIsSavedAtOnceAndAnUnknownValueReadsAsNormal)
{
    const auto dir = std::filesystem::temp_directory_path() / ("numora-pace-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto launch = [&dir] {
        return std::make_unique<Engine::Runtime>(Engine::Runtime::Options{.preferencesFile = dir / "prefs.db"});
    };
    {
        auto runtime = launch();
        // A store from before the setting existed.
        EXPECT_EQ(PaceSetting::Load(), Pace::NORMAL);
        PaceSetting::Save(Pace::CALM);
    }
    {
        // No save on quit is needed: the choice reached the disk when it was made.
        auto runtime = launch();
        EXPECT_EQ(PaceSetting::Load(), Pace::CALM);
        for (int stored : {-1, 4, 99}) {
            Engine::PreferenceStore::Instance().SetInt(PaceSetting::PREFS_KEY, stored);
            EXPECT_EQ(PaceSetting::Load(), Pace::NORMAL) << stored;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(PaceTest, OnlyTheStretchedPacesKeepRecordsOfTheirOwn)
{
    EXPECT_EQ(PacedRecords::KeyOf(Pace::RELAXED, StatsType::QUIZ), "PACE_BEST_RELAXED_QUIZ");
    EXPECT_EQ(PacedRecords::KeyOf(Pace::CALM, StatsType::MARATHON), "PACE_BEST_CALM_MARATHON");
    PacedRecords records;
    StatsData& relaxed = records.Stats(Pace::RELAXED, StatsType::QUIZ);
    relaxed.SetBestScores(40);
    EXPECT_EQ(&records.Stats(Pace::RELAXED, StatsType::QUIZ), &relaxed);
    EXPECT_EQ(records.Stats(Pace::CALM, StatsType::QUIZ).BestScores(), 0);
    for (Pace pace : {Pace::NORMAL, Pace::NO_CLOCK}) {
        EXPECT_THROW(records.Stats(pace, StatsType::QUIZ), std::logic_error) << PaceName(pace);
    }
}

} // namespace
} // namespace Numora::Data
