// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Groundwork::Components {

// Counts time up, frame by frame, on the engine's scaled or real time, while its object
// is active and it is ticking.
class Stopwatch final : public Engine::Component {
public:
    static constexpr const char* LOG_KEY = "Stopwatch";

    // The set name, or the object's name when none was set.
    std::string StopwatchName() const;
    void SetStopwatchName(std::string _stopwatchName) { stopwatchName = std::move(_stopwatchName); }

    bool IsUnscaledTime = false;

    bool IsTick() const { return isTick; }
    float CurrentTime() const { return currentTime; }

    // Starts from zero.
    void StartTick();
    void PauseTick() { isTick = false; }
    void ResumeTick() { isTick = true; }
    // Back to zero, not ticking.
    void StopTick();

protected:
    void OnFrame() override;

private:
    std::string stopwatchName;
    bool isTick = false;
    float currentTime = 0.0f;
};

} // namespace Groundwork::Components
