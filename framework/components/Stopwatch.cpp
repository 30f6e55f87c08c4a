// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/components/Stopwatch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Groundwork::Components {

// Adds up frame time while ticking. StartTick and StopTick both clear the total, whereas pausing
// and resuming change just the flag, so counting goes on from the time already reached.
std::string Stopwatch::StopwatchName() const { return stopwatchName.empty() ? Object().Name() : stopwatchName; }

void Stopwatch::StartTick()
{
    isTick = true;
    currentTime = 0.0f;
}

void Stopwatch::StopTick()
{
    currentTime = 0.0f;
    isTick = false;
}

void Stopwatch::OnFrame()
{
    if (isTick) {
        currentTime += IsUnscaledTime ? Engine::Time::UnscaledDelta() : Engine::Time::Delta();
    }
}

} // namespace Groundwork::Components
