// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/components/FpsMeter.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"

#include <stdexcept>

namespace Groundwork::Components {

void FpsMeter::OnStart() { DevelopComponent::OnStart(); }

void FpsMeter::OnFrame()
{
    // A rate meter needs the frames it measures.
    Engine::Runtime::Current().RequestFrame();
    const float dt = Engine::Time::UnscaledDelta();
    // A zero-length frame (the very first one of a real clock) has no rate; counted as
    // infinite it would swamp the mean of the whole period.
    if (dt <= 0.0f) {
        return;
    }
    ++fpsCounter;
    currentFps = 1.0f / dt;
    fpsSum += currentFps;
    avgFps = fpsSum / static_cast<float>(fpsCounter);
    timer -= dt;
    if (timer <= 0.0f) {
        UpdateVisual();
        ResetLocalData();
        timer = refreshRate;
    }
}

void FpsMeter::UpdateVisual()
{
    fpsText->SetContent(Engine::Culture::Current().FormatNumber(avgFps, "0"));
}

void FpsMeter::ResetLocalData()
{
    currentFps = 0.0f;
    fpsSum = 0.0f;
    avgFps = 0.0f;
    fpsCounter = 0;
}

} // namespace Groundwork::Components
