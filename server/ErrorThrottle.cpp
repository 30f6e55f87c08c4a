// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ErrorThrottle.h"

#include <iostream>

namespace Numora::Server {

void ErrorThrottle::Report(const std::string& _message)
{
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(mutex);
    if (written && now - lastWritten < INTERVAL) {
        ++suppressed;
        return;
    }
    std::cerr << "numora-server: " << kind << ": " << _message;
    if (suppressed > 0) {
        std::cerr << " (and " << suppressed << " more since the last line)";
    }
    std::cerr << std::endl;
    written = true;
    lastWritten = now;
    suppressed = 0;
}

} // namespace Numora::Server
