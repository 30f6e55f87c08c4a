// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/quiz/LevelInfoUIE.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Numora::UIControllers::Quiz {

// Shows the quiz position as a label and a row of coloured indicators; ApplyProfile only stores
// the colours, and SetValue paints with them.
void LevelInfoUIE::SetValue(int _segment, int _level, int _task)
{
    if (infoText.IsSet()) {
        infoText->SetContent(std::to_string(_segment + 1) + "-" + std::to_string(_level + 1));
    }
    for (std::size_t i = 0; i < tasksImages.size(); ++i) {
        const int index = static_cast<int>(i);
        // With _task at 2 of four images, 0 and 1 get the done colour, 2 the active one and 3 the
        // waiting one.
        const Engine::Color& color = index == _task ? activeTaskColor : index < _task ? doneTaskColor : waitTaskColor;
        tasksImages[i]->SetColor(color);
    }
}

void LevelInfoUIE::ApplyProfile(const Colors::ColorsTheme& _profile)
{
    activeTaskColor = _profile.ColorOf(Colors::ColoredType::TASK_INDICATOR);
    waitTaskColor = _profile.ColorOf(Colors::ColoredType::BUTTON);
    doneTaskColor = _profile.ColorOf(Colors::ColoredType::FIELD);
}

} // namespace Numora::UIControllers::Quiz
