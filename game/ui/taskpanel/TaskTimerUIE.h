// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/core/Color.h"
#include "framework/SimpleEvent.h"
#include "game/colors/IColorTuner.h"
#include "game/screens/UIElement.h"

#include <cstdint>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIElements::TaskPanel {

// The countdown of one task, on the engine's unscaled clock (so the engine's time scale
// never slows it). It shows the remaining time in steps of 0.2 s, odd tenths rounded up
// (4.93 shows 5.0, 4.87 and 4.75 show 4.8), in the current culture's "0.0" format, and
// turns the time and its caption red once no more than the red threshold is left. A
// sleeping timer shows its full time and a sleep mark and does not count.
//
// When the time runs out, GetTimerEvent() is raised once, in the frame that reached zero,
// with RemainingTime already 0. That frame's display may show a small negative remainder
// (the panel's stop then shows 0.0).
class TaskTimerUIE : public UIElement, public Colors::IColorTuner {
public:
    // Scene configuration.
    void SetTimerText(Engine::Text* _timerText) { timerText.Set(_timerText); }
    void SetTitleText(Engine::Text* _titleText) { titleText.Set(_titleText); }
    void SetZzObj(Engine::SceneObject* _zzObj) { zzObj.Set(_zzObj); }
    // The caption under a sleeping timer, and the "Time's up" line that replaces the
    // time and its title after a time-out.
    void SetSleepCaptionObj(Engine::SceneObject* _sleepCaptionObj) { sleepCaptionObj.Set(_sleepCaptionObj); }
    void SetTimeUpObj(Engine::SceneObject* _timeUpObj) { timeUpObj.Set(_timeUpObj); }
    Groundwork::SimpleEvent& GetTimerEvent() { return timerEvent; }

    // Not counting, full time _time, red at or below _redTime; shows the sleep mark when
    // _isSleep.
    void SetTime(float _time, float _redTime, bool _isSleep);
    // Counts down from the full time, starting now; hides the sleep mark.
    void StartTimer();
    void StopTimer();
    // Shows "Time's up" in place of the time until the next SetTime or StartTimer.
    void ShowTimeUp();
    float RemainingTime() const { return remainingTime; }
    bool IsCounting() const { return isCounting; }

    // The display value of a remaining time, in tenths of a second (4.93 gives 50).
    static std::int32_t ShowTimeOf(float _remainingTime);
    // Seconds until what a counting timer shows next changes: its shown step, its colour
    // at the red threshold, or the end at zero. The window sleeps until then.
    static double SecondsUntilChange(float _remainingTime, float _redTime);

    // Stores the main and red colours; the screen sees them at the next refresh.
    void ApplyProfile(const Colors::ColorsTheme& _profile) override;

protected:
    void OnFrame() override;

private:
    void RefreshShowTime();
    void ShowMarks(bool _isSleep, bool _isTimeUp);

    Engine::SceneRef<Engine::Text> timerText{*this, "its timer text"};
    Engine::SceneRef<Engine::Text> titleText{*this, "its title text"};
    Engine::SceneRef<Engine::SceneObject> zzObj{*this, "its sleep mark"};
    Engine::SceneRef<Engine::SceneObject> sleepCaptionObj{*this, "its sleep caption"};
    Engine::SceneRef<Engine::SceneObject> timeUpObj{*this, "its time-up mark"};
    Groundwork::SimpleEvent timerEvent;
    Engine::Color mainColor;
    Engine::Color redColor{1.0f, 0.36f, 0.36f, 1.0f};
    bool isCounting = false;
    // Kept in double so that a long session does not coarsen the countdown.
    double startTime = 0.0;
    float time = 0.0f;
    float remainingTime = 0.0f;
    float redTime = 0.0f;
    std::int32_t showTime = 0;
};

} // namespace Numora::UIElements::TaskPanel
