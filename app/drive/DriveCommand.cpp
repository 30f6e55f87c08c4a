#include "app/drive/DriveCommand.h"

#include <stdexcept>

namespace Numora::App {

int RunDrive(const AppOptions&, std::istream&, std::ostream&)
{
    throw std::runtime_error("the automation driver is not part of this build yet");
}

} // namespace Numora::App
