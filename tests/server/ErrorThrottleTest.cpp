// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ErrorThrottle.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Numora::Server {

TEST(ErrorThrottleTest, AnOutageIsALineEveryIntervalWithTheCountLeftOut)
{
    std::chrono::steady_clock::time_point now{};
    std::ostringstream log;
    ErrorThrottle throttle("storage error", [&] { return now; }, &log);
    throttle.Report("database is locked");
    for (int i = 0; i < 500; ++i) {
        now += std::chrono::milliseconds(10);
        throttle.Report("database is locked");
    }
    now += ErrorThrottle::INTERVAL;
    throttle.Report("no answer");
    EXPECT_EQ(log.str(), "numora-server: storage error: database is locked\n"
                         "numora-server: storage error: no answer (and 500 more since the last line)\n");
}

} // namespace Numora::Server
