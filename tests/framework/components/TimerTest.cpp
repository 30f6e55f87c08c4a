// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "framework/components/Stopwatch.h"
#include "framework/components/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Runtime;
using Groundwork::Components::Stopwatch;
using Groundwork::Components::Timer;

namespace {

// Steps a Runtime with chosen frame lengths and checks Timer and Stopwatch against times that can
// be worked out by hand. The fixture supplies one object with a Timer and a log of strings; a test
// starts the timer with a listener that writes to the log, runs frames, then compares the log and
// the timer's state. Its members are built in the order they are declared, so the runtime must
// come before the object and the object before the timer. The stopwatch and time scale tests build
// their own runtime.
class TimerTest : public ::testing::Test {
protected:
    Runtime runtime{Runtime::Options{}};
    Engine::SceneObject& object = runtime.Scenes().ActiveScene().CreateRoot("Clock");
    Timer& timer = object.AddComponent<Timer>();
    std::vector<std::string> calls;

    // Records the clock time and what the listener saw of the timer.
    Timer::Listener Recorder()
    {
        // The text is put together when the timer calls back, so it shows the state the timer has
        // already settled into by then: a one-shot timer has stopped, a repeatable one is full
        // again. std::to_string prints six decimals, hence "0.250000" in the expected lines.
        return [this] {
            calls.push_back("expired at " + std::to_string(runtime.GetTime().UnscaledTime()) + " counting " +
                            (timer.IsCountdown() ? "yes" : "no") + " left " + std::to_string(timer.RemainingTime()));
        };
    }
};

TEST_F(TimerTest, ZeroTimeExpiresOnTheFirstFrameAfterTheCall)
{
    // Even with nothing to wait for, StartTimer does not call the listener itself; the call comes
    // from the next frame.
    timer.StartTimer(0.0f, Recorder());
    EXPECT_TRUE(timer.IsCountdown());
    EXPECT_TRUE(calls.empty());
    runtime.RunFrame(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"expired at 0.250000 counting no left 0.000000"}));
    runtime.RunFrame(0.25);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TimerTest, ARepeatableTimerDropsTheOvershootAndItsCallsDriftLater)
{
    timer.IsRepeatable = true;
    timer.StartTimer(1.0f, Recorder());
    // Frames of 0.5 s and 0.52 s: each period overshoots zero by 0.02 s.
    runtime.RunFrame(0.5);
    // 1.0 - 0.5 - 0.52 leaves -0.02, which counts as expired.
    runtime.RunFrame(0.52);
    ASSERT_EQ(calls.size(), 1u);
    // The refill comes before the listener runs and starts from the full second. Carrying the
    // overshoot over would show 0.98 left here.
    EXPECT_EQ(calls[0], "expired at 1.020000 counting yes left 1.000000");
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 1.0f);
    EXPECT_FLOAT_EQ(timer.FullTime(), 1.0f);
    runtime.RunFrame(0.5);
    runtime.RunFrame(0.52);
    ASSERT_EQ(calls.size(), 2u);
    // The second period began at 1.02 s, when the first was noticed, so it ends at 1.02 + 1.02 =
    // 2.04 s.
    EXPECT_EQ(calls[1], "expired at 2.040000 counting yes left 1.000000");
}

TEST_F(TimerTest, ResumeAfterExpiryExpiresAgainOnTheNextFrame)
{
    timer.StartTimer(0.5f, Recorder());
    runtime.RunFrame(0.5);
    ASSERT_EQ(calls.size(), 1u);
    // Expiry leaves zero seconds but keeps the listener, so resuming counts down from zero and the
    // next frame, at 0.5 + 0.1 s, calls it again.
    timer.ResumeTimer();
    runtime.RunFrame(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"expired at 0.500000 counting no left 0.000000",
                                               "expired at 0.600000 counting no left 0.000000"}));
}

TEST_F(TimerTest, PauseKeepsTheTimeLeftAndStopNeverCallsTheListener)
{
    timer.StartTimer(1.0f, Recorder());
    runtime.RunFrame(0.25);
    timer.PauseTimer();
    // This frame is longer than the whole countdown, so a paused timer that still counted would
    // expire here.
    runtime.RunFrame(5.0);
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 0.75f);
    timer.ResumeTimer();
    runtime.RunFrame(0.25);
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 0.5f);
    // Stopping sets the time left to zero, as expiry does, but must not be taken for one: the log
    // stays empty.
    timer.StopTimer();
    EXPECT_FALSE(timer.IsCountdown());
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 0.0f);
    runtime.RunFrame(5.0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimerTest, TheListenerMayStartTheTimerAnew)
{
    timer.StartTimer(0.5f, [this] {
        calls.push_back("first");
        // The restart happens inside the expiry call. The timer has to finish its own bookkeeping
        // before calling out, or it would wipe the new two-second countdown.
        timer.StartTimer(2.0f, [this] { calls.push_back("second"); });
    });
    runtime.RunFrame(0.5);
    EXPECT_TRUE(timer.IsCountdown());
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 2.0f);
    runtime.RunFrame(2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TimerTest, AnInactiveTimerDoesNotCount)
{
    timer.StartTimer(1.0f, Recorder());
    object.SetActive(false);
    runtime.RunFrame(2.0);
    // Coming back neither restarts the countdown nor catches up on the two seconds missed.
    object.SetActive(true);
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 1.0f);
}

TEST_F(TimerTest, NamesFallBackToTheObjectName)
{
    EXPECT_EQ(timer.TimerName(), "Clock");
    timer.SetTimerName("Countdown");
    EXPECT_EQ(timer.TimerName(), "Countdown");
    auto& watch = object.AddComponent<Stopwatch>();
    EXPECT_EQ(watch.StopwatchName(), "Clock");
    watch.SetStopwatchName("Lap");
    EXPECT_EQ(watch.StopwatchName(), "Lap");
}

TEST(ClockTimeScaleTest, ScaledClocksStandStillAtTimeScaleZeroAndUnscaledOnesGoOn)
{
    Runtime runtime{Runtime::Options{}};
    auto& object = runtime.Scenes().ActiveScene().CreateRoot("Clocks");
    struct Clocks {
        Timer* timer;
        Stopwatch* watch;
    };
    auto make = [&](bool _isUnscaled) {
        Clocks c{&object.AddComponent<Timer>(), &object.AddComponent<Stopwatch>()};
        c.timer->IsUnscaledTime = _isUnscaled;
        c.watch->IsUnscaledTime = _isUnscaled;
        // An empty listener will do, because ten seconds outlast the two frames run here.
        c.timer->StartTimer(10.0f, {});
        c.watch->StartTick();
        return c;
    };
    const Clocks scaled = make(false);
    const Clocks unscaled = make(true);
    runtime.GetTime().SetTimeScale(0.0f);
    runtime.RunFrame(1.0);
    // At scale zero the one-second frame adds nothing to scaled clocks, while the unscaled pair
    // moves from 10 to 9 and from 0 to 1.
    EXPECT_FLOAT_EQ(scaled.timer->RemainingTime(), 10.0f);
    EXPECT_FLOAT_EQ(scaled.watch->CurrentTime(), 0.0f);
    EXPECT_FLOAT_EQ(unscaled.timer->RemainingTime(), 9.0f);
    EXPECT_FLOAT_EQ(unscaled.watch->CurrentTime(), 1.0f);

    runtime.GetTime().SetTimeScale(2.0f);
    runtime.RunFrame(1.0);
    // Scale two turns a one-second frame into two seconds: 10 - 2 = 8.
    EXPECT_FLOAT_EQ(scaled.timer->RemainingTime(), 8.0f);
    EXPECT_FLOAT_EQ(scaled.watch->CurrentTime(), 2.0f);
}

TEST(StopwatchTest, PauseAndResumeKeepTheTimeStartAndStopResetIt)
{
    Runtime runtime{Runtime::Options{}};
    auto& watch = runtime.Scenes().ActiveScene().CreateRoot("Watch").AddComponent<Stopwatch>();
    // A new stopwatch does not run by itself, so this frame leaves it at zero.
    runtime.RunFrame(1.0);
    EXPECT_FLOAT_EQ(watch.CurrentTime(), 0.0f);
    watch.StartTick();
    runtime.RunFrame(0.5);
    watch.PauseTick();
    runtime.RunFrame(0.5);
    EXPECT_FLOAT_EQ(watch.CurrentTime(), 0.5f);
    EXPECT_FALSE(watch.IsTick());
    watch.ResumeTick();
    runtime.RunFrame(0.25);
    // 0.5 s before the pause plus 0.25 s after it; the half second in between is not counted.
    EXPECT_FLOAT_EQ(watch.CurrentTime(), 0.75f);
    // Starting a watch that is already running resets it at once, without waiting for a frame.
    watch.StartTick();
    EXPECT_FLOAT_EQ(watch.CurrentTime(), 0.0f);
    runtime.RunFrame(0.25);
    watch.StopTick();
    EXPECT_FALSE(watch.IsTick());
    EXPECT_FLOAT_EQ(watch.CurrentTime(), 0.0f);
}

} // namespace
