#pragma once
// Dates and times as the runtime counts them.
//
// A date is a standard day number: days since 28 December 1800, so day 4 is
// 1 January 1801 and day 2,994,626 is 31 December 9999; 0 means no date.
// A time is hundredths of a second since midnight plus 1 (1 = midnight);
// 0 means no time.

#include <cstdint>
#include <functional>
#include <string>

namespace rt {

using Date = int32_t;
using Time = int32_t;

inline constexpr Date kFirstDate = 4;         // 1 January 1801
inline constexpr Date kLastDate = 2994626;    // 31 December 9999

// The day number of month m, day d, year y. Months and days out of range are
// carried in both directions: month 13 is January of the next year, month 0
// December of the year before, day 0 the last day of the previous month, and
// a day past the month's end runs into the next month. Answers 0 when the
// result lies outside the range of dates.
Date DATE(long m, long d, long y);
// The parts of a date; 0 for no date and for any number outside
// kFirstDate..kLastDate.
int DAY(Date d);    // 1..31, 0 for no date
int MONTH(Date d);  // 1..12, 0 for no date
int YEAR(Date d);   // 0 for no date
// 0 = Sunday ... 6 = Saturday: the day number modulo 7 (day 0, 28 December
// 1800, was a Sunday).
int DayOfWeek(Date d);
bool isLeapYear(int year);
int daysInMonth(int month, int year);

// Time of day from its parts (hundredths optional); 0 for an invalid time
// (hours 0..23, minutes and seconds 0..59, hundredths 0..99).
Time TIME(int hours, int minutes, int seconds = 0, int hundredths = 0);

// Today's date and the time now, from the clock in force.
Date TODAY();
Time CLOCK();

// The clock that TODAY and CLOCK read. Tests fix "now" with it; an empty
// function puts the system clock back. Setting and reading are thread-safe;
// the function itself may be called from several threads at once.
struct ClockReading {
    Date date;
    Time time;
};
void setClock(std::function<ClockReading()> clock);

// How far `to` lies after `from`, as the aging reports print it: up to 60 days
// "n DAYS", then up to 24 months "n MOS", then "n YRS".
//   - days: to - from; 0 to 60 give "0 DAYS" ... "60 DAYS".
//   - months: whole calendar months elapsed. A month has passed on reaching
//     the same day of a later month, or that month's last day when it is
//     shorter (31 January to 28 February is 1 month; 15 January to 14 March
//     is 1 month, to 15 March 2). Past 60 days this is always at least 1, and
//     1 to 24 give "n MOS".
//   - years: whole months / 12, so from 25 months on "2 YRS", "3 YRS" ...
//     (29 February to 28 February of the next year is 1 year).
// A negative span (to before from) gives the text of the positive span with
// a leading "-" ("-5 DAYS", "-3 MOS"). Either date 0 (or outside the range):
// empty text.
std::string AgeText(Date from, Date to);

}  // namespace rt
