// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <utility>
#include <stdexcept>

namespace Engine {

// Keeps the game's frame clocks and measures wall-clock frame durations. BeginFrame turns one
// duration into both running times, and the static readers go through the current Runtime to its
// Time. RealClock::NextDelta starts at zero, then returns the capped gap between its calls.
void Time::BeginFrame(double _unscaledDelta)
{
    if (_unscaledDelta < 0.0) {
        throw std::invalid_argument("Time::BeginFrame needs a non-negative frame duration");
    }
    unscaledDelta = frozen ? 0.0 : _unscaledDelta;
    unscaledTime += unscaledDelta;
    // Uses the scale in force now; a later SetTimeScale alters DeltaTime at once but not this sum.
    scaledTime += unscaledDelta * timeScale;
    ++frameCount;
}

void Time::SetTimeScale(float _scale)
{
    if (_scale < 0.0f) {
        throw std::invalid_argument("Time scale must not be negative");
    }
    timeScale = _scale;
}

float Time::Delta() { return Runtime::Current().GetTime().DeltaTime(); }
float Time::UnscaledDelta() { return Runtime::Current().GetTime().UnscaledDeltaTime(); }
double Time::Unscaled() { return Runtime::Current().GetTime().UnscaledTime(); }

double RealClock::NextDelta()
{
    const auto now = std::chrono::steady_clock::now();
    if (!started) {
        started = true;
        last = now;
        return 0.0;
    }
    const double delta = std::chrono::duration<double>(now - last).count();
    last = now;
    // The allowance is spent once: after a 2 s sleep up to 2.33 s passes, then 0.33 s again.
    const double allowed = MAX_DELTA + std::exchange(asleep, 0.0);
    return std::clamp(delta, 0.0, allowed);
}

} // namespace Engine
