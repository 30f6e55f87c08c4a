// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/WallClock.h"

#include <cstdio>
#include <ctime>

namespace Engine {

WallClock SystemWallClock()
{
    return [] { return std::chrono::system_clock::now(); };
}

std::string FormatIsoUtc(std::chrono::system_clock::time_point _time)
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(_time.time_since_epoch());
    // floor, so that times before 1970 still get a millisecond part in 0..999
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const auto millis = (sinceEpoch - wholeSeconds).count();
    const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace Engine
