// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/components/Timer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Groundwork::Components {

// Counts a remaining time down in OnFrame and runs a listener at zero. StartTimer sets the
// listener, the time and the counting flag together; while time is left, OnFrame also requests a
// frame for the moment of expiry.
std::string Timer::TimerName() const { return timerName.empty() ? Object().Name() : timerName; }

void Timer::StartTimer(float _time, Listener _timerAction)
{
    timerAction = std::move(_timerAction);
    fullTime = _time;
    remainingTime = _time;
    isCountdown = true;
}

void Timer::StopTimer()
{
    // The listener and the full time stay stored; StartTimer replaces them.
    remainingTime = 0.0f;
    isCountdown = false;
}

void Timer::RequestExpiryFrame() const
{
    auto& runtime = Engine::Runtime::Current();
    const float scale = IsUnscaledTime ? 1.0f : runtime.GetTime().TimeScale();
    // The remainder is in the timer's own time, so it is divided by the scale: 2 s left at half
    // speed is a wait of 4 s. At scale 0 the timer stands still and there is no expiry to ask for.
    if (scale > 0.0f) {
        runtime.RequestFrame(static_cast<double>(remainingTime) / static_cast<double>(scale));
    }
}

void Timer::OnFrame()
{
    if (!isCountdown) {
        return;
    }
    remainingTime -= IsUnscaledTime ? Engine::Time::UnscaledDelta() : Engine::Time::Delta();
    if (remainingTime > 0.0f) {
        RequestExpiryFrame();
        return;
    }
    isCountdown = IsRepeatable;
    remainingTime = IsRepeatable ? fullTime : 0.0f;
    if (isCountdown) {
        RequestExpiryFrame();
    }
    if (timerAction) {
        // A copy: the listener may start the timer again with another listener.
        Listener action = timerAction;
        action();
    }
}

} // namespace Groundwork::Components
