// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/TaskTimerUIE.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Numora::UIElements::TaskPanel {

void TaskTimerUIE::SetTime(float _time, float _redTime, bool _isSleep)
{
    isCounting = false;
    time = _time;
    remainingTime = _time;
    redTime = _redTime;
    ShowMarks(_isSleep, false);
    RefreshShowTime();
}

void TaskTimerUIE::StartTimer()
{
    startTime = Engine::Time::Unscaled();
    RefreshShowTime();
    isCounting = true;
    ShowMarks(false, false);
}

void TaskTimerUIE::StopTimer()
{
    isCounting = false;
    RefreshShowTime();
}

void TaskTimerUIE::ShowTimeUp() { ShowMarks(false, true); }

void TaskTimerUIE::ShowMarks(bool _isSleep, bool _isTimeUp)
{
    if (zzObj.IsSet()) {
        zzObj->SetActive(_isSleep);
    }
    if (sleepCaptionObj.IsSet()) {
        sleepCaptionObj->SetActive(_isSleep);
    }
    if (timeUpObj.IsSet()) {
        timeUpObj->SetActive(_isTimeUp);
        // The time and its title make way for the line.
        for (Engine::Text* text : {timerText.Find(), titleText.Find()}) {
            if (text != nullptr) {
                text->Object().SetActive(!_isTimeUp);
            }
        }
    }
}

void TaskTimerUIE::OnFrame()
{
    if (!isCounting) {
        return;
    }
    remainingTime = time - static_cast<float>(Engine::Time::Unscaled() - startTime);
    RefreshShowTime();
    if (remainingTime <= 0.0f) {
        remainingTime = 0.0f;
        isCounting = false;
        timerEvent.Invoke();
        return;
    }
    Engine::Runtime::Current().RequestFrame(SecondsUntilChange(remainingTime, redTime));
}

double TaskTimerUIE::SecondsUntilChange(float _remainingTime, float _redTime)
{
    // A shown value s (in tenths) stands for remaining times in [(s - 1) / 10, (s + 1) / 10)
    // (an odd tenth shows as the next even one), so it changes once the time drops below
    // (s - 1) / 10. Waking a millisecond late lands past the edge, never just before it.
    constexpr double PAST_THE_EDGE = 0.001;
    const double remaining = _remainingTime;
    const std::int32_t shown = ShowTimeOf(_remainingTime);
    double until = remaining - static_cast<double>(shown - 1) / 10.0;
    if (remaining > _redTime) {
        until = std::min(until, remaining - static_cast<double>(_redTime));
    }
    until = std::min(until, remaining);
    return std::max(0.0, until) + PAST_THE_EDGE;
}

std::int32_t TaskTimerUIE::ShowTimeOf(float _remainingTime)
{
    const auto whole = static_cast<std::int32_t>(_remainingTime);
    const float tenthsPart = (_remainingTime - static_cast<float>(whole)) * 10.0f;
    const auto tenths = static_cast<std::int32_t>(tenthsPart);
    // Steps of 0.2 s: an odd tenth shows as the next even one.
    return 10 * whole + tenths + (tenths % 2 == 1 ? 1 : 0);
}

void TaskTimerUIE::RefreshShowTime()
{
    const std::int32_t shown = ShowTimeOf(remainingTime);
    if (shown != showTime) {
        showTime = shown;
        if (timerText.IsSet()) {
            timerText->SetContent(
                Engine::Culture::Current().FormatNumber(static_cast<float>(shown) / 10.0f, "0.0"));
        }
    }
    const Engine::Color& color = remainingTime <= redTime ? redColor : mainColor;
    if (timerText.IsSet()) {
        timerText->SetColor(color);
    }
    if (titleText.IsSet()) {
        titleText->SetColor(color);
    }
}

void TaskTimerUIE::ApplyProfile(const Colors::ColorsTheme& _profile)
{
    mainColor = _profile.ColorOf(Colors::ColoredType::TEXT);
    redColor = _profile.ColorOf(Colors::ColoredType::RED_TEXT);
}

} // namespace Numora::UIElements::TaskPanel
