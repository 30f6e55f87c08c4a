// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/TrainingSets.h"

#include "tests/game/ui/ModeFakes.h"

#include <gtest/gtest.h>

namespace Numora::UIControllers::Training {
namespace {

TEST(TrainingSetsTest, TheSavedTextKeepsGoodCodesOnceAndDropsTheRest)
{
    // A damaged entry, a set without facts, a repeat and more sets than are kept.
    const TrainingSets read = TrainingSets::FromText("m3,9  x7 a20c/s20c m9,3 d0 s10 m6-9 a100 m2");
    EXPECT_EQ(read.ToText(), "m3,9 a20c/s20c s10 m6-9");
    EXPECT_EQ(TrainingSets::FromText("").Sets().size(), 0u);
}

TEST(TrainingSetsTest, AddedSetsComeFirstAndTheOldestGoes)
{
    TrainingSets sets = TrainingSets::FromText("m2 m3 m4 m5");
    sets.Add(*Learning::FactSet::Parse("m4"));
    EXPECT_EQ(sets.ToText(), "m4 m2 m3 m5");
    sets.Add(*Learning::FactSet::Parse("a10"));
    EXPECT_EQ(sets.ToText(), "a10 m4 m2 m3");
}

TEST(TrainingSetsTest, ALabelReadsInThePlayersWords)
{
    EXPECT_EQ(SetLabel(*Learning::FactSet::Parse("m1,2,6-9/a20c/s100"), &Testing::FakeText),
              "+ <Sets_Within> 20 <Sets_AcrossTen>, - <Sets_Within> 100, × <Sets_By> 1, 2, 6–9");
}

} // namespace
} // namespace Numora::UIControllers::Training
