// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/StartupProbe.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>

namespace Numora::App {

// Prints once how many milliseconds lie between a launch time taken from the environment and now;
// a function-local flag turns later calls into early returns.
void ReportFirstFrame()
{
    static bool reported = false;
    const char* launch = std::getenv("NUMORA_STARTUP_PROBE");
    if (reported || launch == nullptr || *launch == '\0') {
        return;
    }
    reported = true;
    const long long launchNs = std::strtoll(launch, nullptr, 10);
    // The wall clock is needed because the launch value counts from the epoch; 1,500,000 ns apart
    // prints as 1.5 ms.
    const long long nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    std::fprintf(stderr, "numora: first frame %.1f ms after launch\n", static_cast<double>(nowNs - launchNs) / 1e6);
}

} // namespace Numora::App
