// Standard day numbers and times, the clock, and the age text.

#include "runtime/date.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>

namespace rt {

namespace {

// Days since 1 March of year 0 of the proleptic Gregorian calendar, shifted
// to the Unix epoch (H. Hinnant's days_from_civil).
constexpr int64_t daysFromCivil(int64_t y, int m, int d) noexcept {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int y, m, d;
};

constexpr Civil civilFromDays(int64_t z) noexcept {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = (int)(doy - (153 * mp + 2) / 5 + 1);
    const int m = (int)(mp < 10 ? mp + 3 : mp - 9);
    return {(int)(y + (m <= 2)), m, d};
}

constexpr int64_t kEpoch = daysFromCivil(1800, 12, 28);  // day 0

static_assert(daysFromCivil(1801, 1, 1) - kEpoch == kFirstDate);
static_assert(daysFromCivil(9999, 12, 31) - kEpoch == kLastDate);

constexpr bool valid(Date d) noexcept { return d >= kFirstDate && d <= kLastDate; }

Civil civilOf(Date d) noexcept { return civilFromDays(kEpoch + d); }

// Floor division and the matching non-negative remainder.
constexpr int64_t floorDiv(int64_t a, int64_t b) noexcept {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

ClockReading systemClock() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto secs = time_point_cast<seconds>(now);
    if (secs > now) secs -= seconds(1);
    int hundredths = (int)(duration_cast<milliseconds>(now - secs).count() / 10);
    std::time_t t = system_clock::to_time_t(secs);
    std::tm tm{};
    localtime_r(&t, &tm);
    ClockReading r;
    r.date = DATE(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900L);
    int sec = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
    r.time = TIME(tm.tm_hour, tm.tm_min, sec, hundredths);
    return r;
}

std::mutex clockMutex;
std::shared_ptr<const std::function<ClockReading()>> clockFn;

ClockReading readClock() {
    std::shared_ptr<const std::function<ClockReading()>> fn;
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        fn = clockFn;
    }
    return fn ? (*fn)() : systemClock();
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

Date DATE(long m, long d, long y) {
    // Far outside the range whatever the other parts say: no date. The
    // bounds keep the arithmetic below well inside 64 bits.
    constexpr long kFar = 100'000'000L;
    if (m < -kFar || m > kFar || y < -kFar || y > kFar || d < -40 * kFar || d > 40 * kFar) return 0;
    int64_t months = (int64_t)m - 1;
    int64_t year = (int64_t)y + floorDiv(months, 12);
    int month = (int)(months - floorDiv(months, 12) * 12) + 1;
    int64_t n = daysFromCivil(year, month, 1) - kEpoch + ((int64_t)d - 1);
    return n >= kFirstDate && n <= kLastDate ? (Date)n : 0;
}

int DAY(Date d) { return valid(d) ? civilOf(d).d : 0; }
int MONTH(Date d) { return valid(d) ? civilOf(d).m : 0; }
int YEAR(Date d) { return valid(d) ? civilOf(d).y : 0; }

int DayOfWeek(Date d) {
    int r = d % 7;  // day 0, 28 December 1800, was a Sunday
    return r < 0 ? r + 7 : r;
}

Time TIME(int hours, int minutes, int seconds, int hundredths) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 ||
        hundredths < 0 || hundredths > 99)
        return 0;
    return hours * 360000 + minutes * 6000 + seconds * 100 + hundredths + 1;
}

Date TODAY() { return readClock().date; }
Time CLOCK() { return readClock().time; }

void setClock(std::function<ClockReading()> clock) {
    std::shared_ptr<const std::function<ClockReading()>> fn;
    if (clock) fn = std::make_shared<const std::function<ClockReading()>>(std::move(clock));
    std::lock_guard<std::mutex> lock(clockMutex);
    clockFn = std::move(fn);
}

namespace {

// Whole calendar months from `a` to `b` (a <= b, both valid): a month has
// passed when b's day of month reaches a's, or b is the last day of its
// month (31 January to 28 February is one month).
long wholeMonths(Date a, Date b) {
    Civil ca = civilOf(a), cb = civilOf(b);
    long months = (long)(cb.y - ca.y) * 12 + (cb.m - ca.m);
    if (cb.d < ca.d && cb.d != daysInMonth(cb.m, cb.y)) --months;
    return months;
}

}  // namespace

std::string AgeText(Date from, Date to) {
    if (!valid(from) || !valid(to)) return std::string();
    if (to < from) return "-" + AgeText(to, from);
    long days = (long)to - from;
    if (days <= 60) return std::to_string(days) + " DAYS";
    long months = wholeMonths(from, to);
    if (months <= 24) return std::to_string(months) + " MOS";
    return std::to_string(months / 12) + " YRS";
}

}  // namespace rt
