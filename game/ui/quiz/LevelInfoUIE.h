// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/core/Color.h"
#include "game/colors/IColorTuner.h"
#include "game/screens/UIElement.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Numora::UIControllers::Quiz {

// Where the player is in a quiz: "segment-level" counted from 1 ("1-1", "2-3") and one
// indicator per task of the level: done, current, still to come, told apart by fill, and
// the current one by its size too.
class LevelInfoUIE : public UIElement, public Colors::IColorTuner {
public:
    // Scene configuration.
    void SetInfoText(Engine::Text* _infoText) { infoText.Set(_infoText); }
    void SetTasksImages(std::vector<Engine::Image*> _tasksImages) { tasksImages = std::move(_tasksImages); }

    static constexpr float ACTIVE_SCALE = 1.4f;
    static constexpr float ACTIVE_RATIO = 3.0f; // the current dot's fill against the page
    // _segment and _level are 0-based; _task is the index of the current task in the level.
    void SetValue(int _segment, int _level, int _task);

    // Stores the indicator colours; the screen sees them at the next SetValue.
    void ApplyProfile(const Colors::ColorsTheme& _profile) override;

private:
    Engine::SceneRef<Engine::Text> infoText{*this, "its info text"};
    std::vector<Engine::Image*> tasksImages;
    Engine::Color activeTaskColor;
    Engine::Color waitTaskColor;
    Engine::Color doneTaskColor;
};

} // namespace Numora::UIControllers::Quiz
