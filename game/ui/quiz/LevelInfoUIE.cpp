// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/quiz/LevelInfoUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/colors/ColorsTheme.h"
#include "game/colors/Contrast.h"

#include <string>

namespace Numora::UIControllers::Quiz {

void LevelInfoUIE::SetValue(int _segment, int _level, int _task)
{
    if (infoText.IsSet()) {
        infoText->SetContent(std::to_string(_segment + 1) + "-" + std::to_string(_level + 1));
    }
    for (std::size_t i = 0; i < tasksImages.size(); ++i) {
        const int index = static_cast<int>(i);
        const Engine::Color& color = index == _task ? activeTaskColor : index < _task ? doneTaskColor : waitTaskColor;
        tasksImages[i]->SetColor(color);
        // Not by colour alone: the current task's dot is the big one.
        if (auto* rect = tasksImages[i]->Object().GetComponent<Engine::RectTransform>()) {
            const float scale = index == _task ? ACTIVE_SCALE : 1.0f;
            rect->SetScale({scale, scale});
        }
    }
}

void LevelInfoUIE::ApplyProfile(const Colors::ColorsTheme& _profile)
{
    // The accent, deepened toward the ink just enough to stand 3:1 from the page (the light
    // theme's orange alone is 1.96:1 on it).
    activeTaskColor = Colors::Strengthened(_profile.ColorOf(Colors::ColoredType::TASK_INDICATOR),
                                           _profile.ColorOf(Colors::ColoredType::TEXT),
                                           _profile.ColorOf(Colors::ColoredType::BACKGROUND), ACTIVE_RATIO);
    waitTaskColor = _profile.ColorOf(Colors::ColoredType::BUTTON);
    doneTaskColor = _profile.ColorOf(Colors::ColoredType::FIELD);
}

} // namespace Numora::UIControllers::Quiz
