// SPDX-License-Identifier: GPL-3.0-or-later
// The window runs frames only when the game has something due; the driver reports what it
// would wait for after each advance ("due": seconds, or null for "until input"). These
// play the real game and check that still screens ask for nothing and moving ones for
// exactly their next change.
#include "../kit/DriveClient.h"
#include "../kit/ModeGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace Numora::App::Testing {
namespace {

using nlohmann::json;

json Due(DriveClient& _client, double _seconds)
{
    return _client.Ok({{"cmd", "advance"}, {"seconds", _seconds}}).at("due");
}

TEST(FramesOnDemand, TheMenuSleepsThroughTheCarouselsHoldAndWakesForItsFade)
{
    const auto dataDir = MakeTempDir("numora-due");
    {
        DriveClient game({"--data-dir", dataDir.string(), "--seed", "3"});
        Due(game, 1.0);
        // Past the first fade-in the best score holds still for seconds.
        const json hold = Due(game, 0.5);
        ASSERT_TRUE(hold.is_number()) << hold;
        EXPECT_GT(hold.get<double>(), 1.0);
        EXPECT_LE(hold.get<double>(), 2.8);
        // Just before the hold ends nothing is due yet; once it has, the fade moves at its pace.
        const json later = Due(game, hold.get<double>() - 0.1);
        ASSERT_TRUE(later.is_number());
        EXPECT_NEAR(later.get<double>(), 0.1, 1.0 / 60.0 + 1e-6);
        // The fade is paced at 24 pictures a second.
        EXPECT_NEAR(Due(game, 0.2).get<double>(), 1.0 / 24.0, 1e-6);
    }
    std::filesystem::remove_all(dataDir);
}

TEST(FramesOnDemand, AQuizTaskWaitsForInputWhileAsleepAndWakesPerShownStepWhileCounting)
{
    ModeGame game(ModeGame::QUIZ, 20250607);
    // The first task's timer sleeps until the first answer: a still screen.
    EXPECT_EQ(Due(game.Client(), 1.0), json(nullptr));
    game.AnswerRight();
    // Let the answer's animations end; then only the countdown's shown steps are due.
    Due(game.Client(), 1.5);
    for (int step = 0; step < 5; ++step) {
        const json due = Due(game.Client(), 1.0 / 60.0);
        ASSERT_TRUE(due.is_number()) << due;
        EXPECT_GT(due.get<double>(), 0.0);
        EXPECT_LE(due.get<double>(), 0.2 + 0.002);
    }
}

} // namespace
} // namespace Numora::App::Testing
