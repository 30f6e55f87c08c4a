// SPDX-License-Identifier: GPL-3.0-or-later
// Cues rendered in code: their length, their range and their silent ends; the windows of
// played cues and of notices a long run keeps.
#include "engine/audio/ToneSynth.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Notices.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

TEST(ToneSynthTest, ChordsStayInRangeLastAsLongAsTheirNotesAndEndSilent)
{
    const std::vector<Tone> chord{{440.0f, 0.0f, 0.2f, 0.6f}, {660.0f, 0.0f, 0.2f, 0.6f}, {880.0f, 0.1f, 0.2f, 0.6f}};
    const auto samples = RenderTones(chord, 8000);
    EXPECT_EQ(samples.size(), 2400u);
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f) << "the notes are heard";
    EXPECT_LT(std::fabs(samples.front()), 0.01f) << "no click at the start";
    EXPECT_LT(std::fabs(samples.back()), 0.01f) << "no click at the end";
    EXPECT_THROW(RenderTones(chord, 0), std::invalid_argument);
}

TEST(SoundsTest, PlayedCuesAreListedWithTheirTimeUnlessMuted)
{
    Time time;
    Sounds sounds(time);
    std::vector<std::string> output;
    sounds.SetOutput([&output](const std::string& _cue) { output.push_back(_cue); });
    time.BeginFrame(0.5);
    sounds.Play("press");
    sounds.SetMuted(true);
    sounds.Play("right");
    sounds.SetMuted(false);
    time.SetFrozen(true);
    time.BeginFrame(0.5); // a frozen clock does not move
    sounds.Play("wrong");
    const auto played = sounds.TakePlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "press");
    EXPECT_EQ(played[1].name, "wrong");
    EXPECT_DOUBLE_EQ(played[1].time, 0.5);
    EXPECT_EQ(output, (std::vector<std::string>{"press", "wrong"}));
    EXPECT_TRUE(sounds.TakePlayed().empty());
}

TEST(SoundsTest, ALongRunKeepsOnlyTheLastCuesAndCountsTheRest)
{
    Time time;
    Sounds sounds(time);
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < Sounds::MAX_KEPT_PLAYED + extra; ++i) {
        sounds.Play("cue" + std::to_string(i));
    }
    EXPECT_EQ(sounds.DroppedPlayed(), extra);
    const auto played = sounds.TakePlayed();
    ASSERT_EQ(played.size(), Sounds::MAX_KEPT_PLAYED);
    EXPECT_EQ(played.front().name, "cue" + std::to_string(extra));
    EXPECT_EQ(played.back().name, "cue" + std::to_string(Sounds::MAX_KEPT_PLAYED + extra - 1));
    EXPECT_EQ(sounds.DroppedPlayed(), 0u) << "the count starts again with the next window";
}

TEST(NoticeFeedTest, ALongRunKeepsTheLastNoticesAndCountsTheRest)
{
    NoticeFeed feed;
    int heard = 0;
    const Subscription listening = feed.Subscribe([&heard](const Notice&) { ++heard; });
    for (std::size_t i = 0; i < NoticeFeed::MAX_KEPT + 2; ++i) {
        feed.Publish({NoticeFeed::SAVE_FAILED, "n" + std::to_string(i)});
    }
    EXPECT_EQ(heard, static_cast<int>(NoticeFeed::MAX_KEPT + 2)) << "every notice is still told";
    ASSERT_EQ(feed.History().size(), NoticeFeed::MAX_KEPT);
    EXPECT_EQ(feed.History().front().text, "n2");
    EXPECT_EQ(feed.Dropped(), 2u);
}

TEST(SoundsTest, TheCueVolumeScalesTheOutputAndZeroIsSilentButNotMuted)
{
    Time time;
    Sounds sounds(time);
    std::vector<std::string> output;
    sounds.SetOutput([&output](const std::string& _cue) { output.push_back(_cue); });
    sounds.SetVolume(30);
    EXPECT_FLOAT_EQ(sounds.Gain(), 0.3f);
    sounds.Play("press");
    sounds.SetVolume(0);
    sounds.Play("right");
    EXPECT_FALSE(sounds.IsMuted());
    // Still listed (the game played it), but nothing reaches the speakers.
    ASSERT_EQ(sounds.TakePlayed().size(), 2u);
    EXPECT_EQ(output, std::vector<std::string>{"press"});
    sounds.SetVolume(250);
    EXPECT_EQ(sounds.Volume(), Sounds::MAX_VOLUME);
    sounds.SetVolume(-5);
    EXPECT_EQ(sounds.Volume(), 0);
}

} // namespace
} // namespace Engine
