// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Numora::Server {

// The two forms of time a class's data uses: moments "2026-12-31T10:15:00Z" (UTC, to the
// second; stored so, their text order is their time order) and calendar days
// "2026-12-31" (a pupil's own day, as the game sends it).
namespace ClassTime {

using Moment = std::chrono::system_clock::time_point;

std::string FormatMoment(Moment _moment);
std::optional<Moment> ParseMoment(std::string_view _text);
std::string FormatDay(std::chrono::sys_days _day);
// Years 2000 to 2999 only: a day outside them is a client's mistake.
std::optional<std::chrono::sys_days> ParseDay(std::string_view _text);
// "07-31" as a month and day (29 February is refused: not every year has it).
std::optional<std::chrono::month_day> ParseMonthDay(std::string_view _text);

// When pupils are kept for the school year ending each year on _end: the start of the
// current school year, before which every pupil who joined is gone. At 00:30 on 1 August
// with a 31 July end, that is 1 August of this year, 00:00.
Moment SchoolYearStart(Moment _now, std::chrono::month_day _end);

} // namespace ClassTime

} // namespace Numora::Server
