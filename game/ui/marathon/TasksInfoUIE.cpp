#include "game/ui/marathon/TasksInfoUIE.h"

#include <stdexcept>
#include <string>

namespace Numora::UIControllers::Marathon {

void TasksInfoUIE::SetValue(int _current, int _total)
{
    if (counterText == nullptr) {
        throw std::logic_error("TasksInfoUIE on '" + ObjectName() + "' needs its counter text set in the scene");
    }
    counterText->SetContent(std::to_string(_current) + "/" + std::to_string(_total));
}

} // namespace Numora::UIControllers::Marathon
