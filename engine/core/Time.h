// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstdint>

namespace Engine {

// Frame time as the game sees it. The front end feeds one unscaled frame duration per
// frame; the scaled duration follows the time scale, the unscaled clock sums the
// unscaled durations since start.
class Time {
public:
    void BeginFrame(double _unscaledDelta);

    float DeltaTime() const { return static_cast<float>(unscaledDelta * timeScale); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta); }
    double UnscaledTime() const { return unscaledTime; }
    double ScaledTime() const { return scaledTime; }
    float TimeScale() const { return static_cast<float>(timeScale); }
    void SetTimeScale(float _scale);
    // A frozen clock stands still: frames still run (so a pause screen can take input)
    // but count as zero time, on the scaled and the unscaled clock alike.
    void SetFrozen(bool _isFrozen) { frozen = _isFrozen; }
    bool IsFrozen() const { return frozen; }
    std::uint64_t FrameCount() const { return frameCount; }

    // Facades over the running engine's time.
    static float Delta();
    static float UnscaledDelta();
    static double Unscaled();

private:
    double unscaledDelta = 0.0;
    double unscaledTime = 0.0;
    double scaledTime = 0.0;
    double timeScale = 1.0;
    bool frozen = false;
    std::uint64_t frameCount = 0;
};

// Where frame durations come from.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // The duration of the frame about to run, in seconds.
    virtual double NextDelta() = 0;
};

// Fixed 1/60 s frames, for tests and automation: a run repeats exactly.
class ManualClock final : public FrameClock {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    double NextDelta() override { return FRAME; }
};

// Wall-clock frames for the window; a stall (a debugger, a dragged window) counts as at
// most MAX_DELTA so the game never jumps far ahead. Time the window spent waiting on
// purpose (nothing was due) is no stall: it counts in full, so timers that asked to be
// woken find their time has come.
class RealClock final : public FrameClock {
public:
    static constexpr double MAX_DELTA = 1.0 / 3.0;
    double NextDelta() override;
    // The front end slept that long on purpose since the last frame.
    void Slept(double _seconds) { asleep += _seconds; }

private:
    double asleep = 0.0;
    std::chrono::steady_clock::time_point last{};
    bool started = false;
};

} // namespace Engine
