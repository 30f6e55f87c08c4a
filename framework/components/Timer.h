// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Groundwork::Components {

// Counts down from a given time, frame by frame, on the engine's scaled or real time, and
// calls its listener when zero is reached; a repeatable timer starts over from the full
// time. It counts only while its object is active.
//
// Expiry: the time that went past zero in the expiring frame is dropped, so a repeatable
// timer restarts at exactly FullTime and its periods drift later by the overshoots. The
// listener runs after the timer has stopped (or restarted), so it may start it anew.
class Timer final : public Engine::Component {
public:
    using Listener = std::function<void()>;

    // The set name, or the object's name when none was set.
    std::string TimerName() const;
    void SetTimerName(std::string _timerName) { timerName = std::move(_timerName); }

    bool IsUnscaledTime = false;
    bool IsRepeatable = false;

    bool IsCountdown() const { return isCountdown; }
    float FullTime() const { return fullTime; }
    float RemainingTime() const { return remainingTime; }

    // _timerAction may be empty.
    void StartTimer(float _time, Listener _timerAction);
    void PauseTimer() { isCountdown = false; }
    // Goes on from RemainingTime; after an expiry (0 left) it expires again next frame.
    void ResumeTimer() { isCountdown = true; }
    // Never calls the listener.
    void StopTimer();

protected:
    void OnFrame() override;

private:
    // The window sleeps while nothing is due: the expiry is.
    void RequestExpiryFrame() const;

    std::string timerName;
    Listener timerAction;
    bool isCountdown = false;
    float fullTime = 0.0f;
    float remainingTime = 0.0f;
};

} // namespace Groundwork::Components
