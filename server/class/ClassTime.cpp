// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/ClassTime.h"

#include <charconv>
#include <cstdio>

namespace Numora::Server {

namespace {

using namespace std::chrono;

// Reads exactly _count characters from _at as a decimal number. Signs and spaces are refused, so
// "+7" or " 7" can't fill a two-digit place. _value changes only on success. The result of
// from_chars needs no check, as the callers ask for at most four digits and each was tested.
bool Digits(std::string_view _text, std::size_t _at, std::size_t _count, int& _value)
{
    if (_at + _count > _text.size()) {
        return false;
    }
    for (std::size_t i = _at; i < _at + _count; ++i) {
        if (_text[i] < '0' || _text[i] > '9') {
            return false;
        }
    }
    std::from_chars(_text.data() + _at, _text.data() + _at + _count, _value);
    return true;
}

} // namespace

std::string ClassTime::FormatMoment(Moment _moment)
{
    // Floor rounds toward the past, so a moment before 1970 also gets its own day and a clock time
    // that isn't negative.
    const auto second = floor<seconds>(_moment);
    const auto day = floor<days>(second);
    const year_month_day date(day);
    const hh_mm_ss clock(second - day);
    char text[32];
    // The zero padding gives four-digit years the 20 characters that ParseMoment demands.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<ClassTime::Moment> ClassTime::ParseMoment(std::string_view _text)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The length is tested first, which keeps the fixed indexes after it in range. A leap second
    // written as 60 is refused.
    if (_text.size() != 20 || _text[10] != 'T' || _text[13] != ':' || _text[16] != ':' || _text[19] != 'Z' ||
        !Digits(_text, 11, 2, hour) || !Digits(_text, 14, 2, minute) || !Digits(_text, 17, 2, second) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    // ParseDay applies its year limits and calendar check to moments too.
    const auto day = ParseDay(_text.substr(0, 10));
    if (!day) {
        return std::nullopt;
    }
    return Moment(*day) + hours(hour) + minutes(minute) + seconds(second);
}

std::string ClassTime::FormatDay(sys_days _day) { return FormatMoment(Moment(_day)).substr(0, 10); }

std::optional<sys_days> ClassTime::ParseDay(std::string_view _text)
{
    int y = 0;
    int m = 0;
    int d = 0;
    if (_text.size() != 10 || _text[4] != '-' || _text[7] != '-' || !Digits(_text, 0, 4, y) ||
        !Digits(_text, 5, 2, m) || !Digits(_text, 8, 2, d) || y < 2000 || y > 2999) {
        return std::nullopt;
    }
    // Digits alone would let 2026-02-30 through; ok() knows the length of each month and leap
    // years.
    const year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return sys_days(date);
}

std::optional<month_day> ClassTime::ParseMonthDay(std::string_view _text)
{
    int m = 0;
    int d = 0;
    if (_text.size() != 5 || _text[2] != '-' || !Digits(_text, 0, 2, m) || !Digits(_text, 3, 2, d)) {
        return std::nullopt;
    }
    const month_day date{month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // 2001 has no 29 February: a day that exists in every year.
    if (!date.ok() || !(year(2001) / date).ok()) {
        return std::nullopt;
    }
    return date;
}

// Days are UTC days. With an end of 07-31, 15 March 2026 first gives 1 August 2026, which is still
// to come, so the result is 1 August 2025.
ClassTime::Moment ClassTime::SchoolYearStart(Moment _now, month_day _end)
{
    const year_month_day today(floor<days>(_now));
    // The day after this calendar year's end; a year earlier when it is still to come.
    sys_days start = sys_days(today.year() / _end) + days(1);
    // Strictly later: at midnight exactly the new school year has begun.
    if (Moment(start) > _now) {
        start = sys_days((today.year() - years(1)) / _end) + days(1);
    }
    return Moment(start);
}

} // namespace Numora::Server
