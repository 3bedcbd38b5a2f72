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
int DAY(Date d);    // 1..31, 0 for no date
int MONTH(Date d);  // 1..12, 0 for no date
int YEAR(Date d);   // 0 for no date
// 0 = Sunday ... 6 = Saturday.
int DayOfWeek(Date d);
bool isLeapYear(int year);
int daysInMonth(int month, int year);

// Time of day from its parts (hundredths optional); 0 for an invalid time.
Time TIME(int hours, int minutes, int seconds = 0, int hundredths = 0);

// Today's date and the time now, from the clock in force.
Date TODAY();
Time CLOCK();

// The clock that TODAY and CLOCK read. Tests fix "now" with it; an empty
// function puts the system clock back.
struct ClockReading {
    Date date;
    Time time;
};
void setClock(std::function<ClockReading()> clock);

// How far `to` lies after `from`, as the aging reports print it: up to 60 days
// "n DAYS", then up to 24 months "n MOS", then "n YRS".
std::string AgeText(Date from, Date to);

}  // namespace rt
