#include "app/window/WindowHost.h"

#include <stdexcept>

namespace Numora::App {

int RunWindow(const AppOptions&)
{
    throw std::runtime_error("the window front end is not part of this build yet");
}

} // namespace Numora::App
