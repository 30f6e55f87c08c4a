// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/marathon/TasksInfoUIE.h"

#include <stdexcept>
#include <string>

namespace Numora::UIControllers::Marathon {

void TasksInfoUIE::SetValue(int _current, int _total)
{
    counterText->SetContent(std::to_string(_current) + "/" + std::to_string(_total));
}

} // namespace Numora::UIControllers::Marathon
