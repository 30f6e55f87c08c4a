// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/AppOptions.h"

namespace Numora::App {

// The desktop front end: the game in a resizable portrait window.
int RunWindow(const AppOptions& _options);

} // namespace Numora::App
