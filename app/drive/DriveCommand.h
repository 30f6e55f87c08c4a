// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/AppOptions.h"

#include <istream>
#include <ostream>
#include <string>

namespace Numora::App {

// `numora drive`: the game headless on the manual clock, one JSON request per input line,
// one JSON answer per request.
int RunDrive(const AppOptions& _options, std::istream& _in, std::ostream& _out);
// The requests, one a line, for `numora drive --help`.
std::string DriveRequestsHelp();

} // namespace Numora::App
