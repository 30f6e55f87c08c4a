// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace Engine {

// Where the online-service stand-ins take the time they stamp on what they keep. The
// default is the system clock; tests and automation may give a fixed one.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

WallClock SystemWallClock();

// "2024-05-17T09:03:07.250Z": UTC, millisecond precision.
std::string FormatIsoUtc(std::chrono::system_clock::time_point _time);

} // namespace Engine
