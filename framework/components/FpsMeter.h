// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/components/DevelopComponent.h"

namespace Engine {
class Text;
}

namespace Groundwork::Components {

// Shows the frame rate, refreshed every refreshRate seconds of real time (so it goes on
// while the game's time is stopped). What it shows is the mean of the per-frame rates of
// the period, not frames divided by elapsed time: 10 ms and 30 ms frames in equal numbers
// show 67, not 50. The first value comes after the first frame.
class FpsMeter final : public DevelopComponent {
public:
    static constexpr float REFRESH_RATE_DEFAULT = 0.33f;

    // Scene configuration.
    void SetFpsText(Engine::Text* _fpsText) { fpsText.Set(_fpsText); }
    void SetRefreshRate(float _refreshRate) { refreshRate = _refreshRate; }
    float RefreshRate() const { return refreshRate; }

    // The mean of the current period so far.
    float AvgFps() const { return avgFps; }
    int FrameCount() const { return fpsCounter; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    // Throws when no text was set in the scene.
    void UpdateVisual();
    void ResetLocalData();

    float refreshRate = REFRESH_RATE_DEFAULT;
    Engine::SceneRef<Engine::Text> fpsText{*this, "its text"};
    float currentFps = 0.0f;
    float fpsSum = 0.0f;
    float avgFps = 0.0f;
    int fpsCounter = 0;
    float timer = 0.0f;
};

} // namespace Groundwork::Components
