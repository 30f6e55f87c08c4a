// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ErrorThrottle.h"

#include <iostream>

namespace Numora::Server {

void ErrorThrottle::Report(const std::string& _message)
{
    const auto now = clock();
    const std::lock_guard lock(mutex);
    std::ostream& log = out != nullptr ? *out : std::cerr;
    if (written && now - lastWritten < INTERVAL) {
        ++suppressed;
        return;
    }
    log << "numora-server: " << kind << ": " << _message;
    if (suppressed > 0) {
        log << " (and " << suppressed << " more since the last line)";
    }
    log << std::endl;
    written = true;
    lastWritten = now;
    suppressed = 0;
}

} // namespace Numora::Server
