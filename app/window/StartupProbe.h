// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Numora::App {

// Start-up measurement: when NUMORA_STARTUP_PROBE holds the launch time (nanoseconds
// since the epoch, as `date +%s%N` prints it), the first presented frame reports on
// stderr how long after the launch it came. Does nothing otherwise.
void ReportFirstFrame();

} // namespace Numora::App
