// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {

// Start-up time stamps for measuring where the first frame's time goes. With
// NUMORA_STAMPS=1 in the environment each call writes one line to stderr:
//   numora-stamp <name> <CLOCK_MONOTONIC milliseconds>
// so a script that noted the monotonic time before launching can subtract. Without the
// variable a call costs one cached flag test.
void Stamp(const char* _name);

} // namespace Engine
