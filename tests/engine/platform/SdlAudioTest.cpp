// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;

const Engine::SdlAudio::Cues CUES{{"press", {{440.0f, 0.0f, 0.03f, 0.25f}}}};

// The device opens and closes on the audio object's own thread: wait for the state the
// test expects, with a bound far beyond any real delay.
bool Eventually(const std::function<bool()>& _holds)
{
    for (int i = 0; i < 500; ++i) {
        if (_holds()) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return _holds();
}

bool AudioRuns() { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }

// SDL's "dummy" driver stands in for a sound card: it opens and plays silence.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioTest, OpensOnTheFirstCueAndClosesAfterAQuietSpell)
{
    Engine::SdlAudio audio(CUES, 50ms);
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_FALSE(AudioRuns()) << "nothing is opened before a cue";

    audio.Play("unknown");
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(audio.OpenCount(), 0) << "an unknown cue opens nothing";

    audio.Play("press");
    ASSERT_TRUE(Eventually([&] { return audio.IsOpen(); }));
    EXPECT_TRUE(AudioRuns());

    // The subsystem goes too: its back end's device watcher is what wakes an idle game.
    ASSERT_TRUE(Eventually([&] { return !audio.IsOpen(); }));
    EXPECT_FALSE(AudioRuns());

    audio.Play("press");
    ASSERT_TRUE(Eventually([&] { return audio.IsOpen(); }));
    EXPECT_EQ(audio.OpenCount(), 2);
}

TEST_F(SdlAudioTest, CuesInAQuickRunShareOneOpening)
{
    Engine::SdlAudio audio(CUES, 2000ms);
    for (int i = 0; i < 5; ++i) {
        audio.Play("press");
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(Eventually([&] { return audio.IsOpen(); }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(audio.OpenCount(), 1);
}

TEST_F(SdlAudioTest, AMachineWithoutADriverStaysSilent)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Engine::SdlAudio audio(CUES, 50ms);
        audio.Play("press");
        audio.Play("press");
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(audio.IsOpen());
        EXPECT_EQ(audio.OpenCount(), 0);
    } // and goes down cleanly
    EXPECT_FALSE(AudioRuns());
}

} // namespace
