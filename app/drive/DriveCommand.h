#pragma once
#include "app/AppOptions.h"

#include <istream>
#include <ostream>

namespace Numora::App {

// `numora drive`: the game headless on the manual clock, one JSON request per input line,
// one JSON answer per request.
int RunDrive(const AppOptions& _options, std::istream& _in, std::ostream& _out);

} // namespace Numora::App
