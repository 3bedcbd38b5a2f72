#include "runtime/date.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/age_text.h"
#include "runtime/text.h"

using namespace rt;

namespace {

struct YMD {
    int y, m, d;
    bool operator==(const YMD&) const = default;
};
YMD ymd(Date d) { return {YEAR(d), MONTH(d), DAY(d)}; }
std::ostream& operator<<(std::ostream& os, const YMD& v) { return os << v.y << '-' << v.m << '-' << v.d; }

// Puts the system clock back when a test that fixed it ends.
struct FixedClock {
    explicit FixedClock(Date d, Time t = 1) {
        setClock([d, t] { return ClockReading{d, t}; });
    }
    ~FixedClock() { setClock({}); }
};

}  // namespace

TEST(Date, StandardDayNumbers) {
    EXPECT_EQ(DATE(1, 1, 1801), 4);
    EXPECT_EQ(DATE(1, 2, 1801), 5);
    EXPECT_EQ(DATE(12, 31, 9999), 2994626);
    EXPECT_EQ(DATE(1, 1, 2000), 72687);
    EXPECT_EQ(kFirstDate, DATE(1, 1, 1801));
    EXPECT_EQ(kLastDate, DATE(12, 31, 9999));
}

TEST(Date, OutsideTheRangeIsNoDate) {
    EXPECT_EQ(DATE(12, 31, 1800), 0);
    EXPECT_EQ(DATE(1, 0, 1801), 0);
    EXPECT_EQ(DATE(1, 1, 10000), 0);
    EXPECT_EQ(DATE(12, 32, 9999), 0);
    EXPECT_EQ(DATE(13, 1, 9999), 0);
    EXPECT_EQ(DATE(1, 1, 0), 0);
    EXPECT_EQ(DATE(1, 1, -5), 0);
    EXPECT_EQ(DATE(1, 1, 2147483647L), 0);
    EXPECT_EQ(DATE(1, 2147483647L, 2000), 0);
    EXPECT_EQ(DATE(-2147483647L, 1, 2000), 0);
    EXPECT_EQ(DATE(1, -9000000000000000000L, 2000), 0);
    EXPECT_EQ(DAY(0), 0);
    EXPECT_EQ(MONTH(0), 0);
    EXPECT_EQ(YEAR(0), 0);
    EXPECT_EQ(YEAR(kLastDate + 1), 0);
    EXPECT_EQ(YEAR(3), 0);
    EXPECT_EQ(YEAR(-10), 0);
}

TEST(Date, MonthsCarryBothWays) {
    EXPECT_EQ(ymd(DATE(13, 1, 2023)), (YMD{2024, 1, 1}));
    EXPECT_EQ(ymd(DATE(14, 15, 2023)), (YMD{2024, 2, 15}));
    EXPECT_EQ(ymd(DATE(25, 1, 2023)), (YMD{2025, 1, 1}));
    EXPECT_EQ(ymd(DATE(0, 1, 2023)), (YMD{2022, 12, 1}));
    EXPECT_EQ(ymd(DATE(-1, 1, 2023)), (YMD{2022, 11, 1}));
    EXPECT_EQ(ymd(DATE(-11, 1, 2023)), (YMD{2022, 1, 1}));
    EXPECT_EQ(ymd(DATE(-12, 1, 2023)), (YMD{2021, 12, 1}));
    EXPECT_EQ(ymd(DATE(-12, 31, 2023)), (YMD{2021, 12, 31}));
}

TEST(Date, DaysCarryBothWays) {
    EXPECT_EQ(ymd(DATE(3, 0, 2023)), (YMD{2023, 2, 28}));
    EXPECT_EQ(ymd(DATE(3, 0, 2024)), (YMD{2024, 2, 29}));
    EXPECT_EQ(ymd(DATE(1, 0, 2023)), (YMD{2022, 12, 31}));
    EXPECT_EQ(ymd(DATE(1, -1, 2023)), (YMD{2022, 12, 30}));
    EXPECT_EQ(ymd(DATE(3, -365, 2023)), (YMD{2022, 2, 28}));
    EXPECT_EQ(ymd(DATE(1, 32, 2023)), (YMD{2023, 2, 1}));
    EXPECT_EQ(ymd(DATE(12, 32, 2023)), (YMD{2024, 1, 1}));
    EXPECT_EQ(ymd(DATE(1, 366, 2023)), (YMD{2024, 1, 1}));
    EXPECT_EQ(ymd(DATE(1, 367, 2024)), (YMD{2025, 1, 1}));
    // "31 January plus one month"
    EXPECT_EQ(ymd(DATE(2, 31, 2023)), (YMD{2023, 3, 3}));
    EXPECT_EQ(ymd(DATE(2, 31, 2024)), (YMD{2024, 3, 2}));
    // Month and day out of range together.
    EXPECT_EQ(ymd(DATE(13, 0, 2023)), (YMD{2023, 12, 31}));
    EXPECT_EQ(ymd(DATE(0, 0, 2023)), (YMD{2022, 11, 30}));
}

TEST(Date, LeapYears) {
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isLeapYear(2023));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_EQ(daysInMonth(2, 1900), 28);
    EXPECT_EQ(daysInMonth(2, 2000), 29);
    EXPECT_EQ(daysInMonth(2, 2024), 29);
    EXPECT_EQ(daysInMonth(2, 2023), 28);
    EXPECT_EQ(daysInMonth(4, 2023), 30);
    EXPECT_EQ(daysInMonth(12, 2023), 31);
    EXPECT_EQ(daysInMonth(13, 2023), 0);
    EXPECT_EQ(ymd(DATE(2, 29, 1900)), (YMD{1900, 3, 1}));
    EXPECT_EQ(ymd(DATE(2, 29, 2000)), (YMD{2000, 2, 29}));
    EXPECT_EQ(ymd(DATE(2, 29, 2024)), (YMD{2024, 2, 29}));
    EXPECT_EQ(DATE(3, 1, 1900) - DATE(2, 28, 1900), 1);
    EXPECT_EQ(DATE(3, 1, 2000) - DATE(2, 28, 2000), 2);
    EXPECT_EQ(DATE(1, 1, 2025) - DATE(1, 1, 2024), 366);
}

TEST(Date, PartsRoundTripOverTheWholeRange) {
    int y = 1801, m = 1, d = 1;
    int dow = 4;  // 1 January 1801 was a Thursday
    for (Date n = kFirstDate; n <= kLastDate; ++n) {
        ASSERT_EQ(DAY(n), d) << n;
        ASSERT_EQ(MONTH(n), m) << n;
        ASSERT_EQ(YEAR(n), y) << n;
        ASSERT_EQ(DayOfWeek(n), dow) << n;
        ASSERT_EQ(DATE(m, d, y), n);
        dow = (dow + 1) % 7;
        if (++d > daysInMonth(m, y)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    EXPECT_EQ(y, 10000);
}

TEST(Date, DayOfWeek) {
    EXPECT_EQ(DayOfWeek(DATE(1, 1, 2000)), 6);    // Saturday
    EXPECT_EQ(DayOfWeek(DATE(7, 4, 1776 + 250)), 6);
    EXPECT_EQ(DayOfWeek(DATE(3, 15, 2024)), 5);   // Friday
    EXPECT_EQ(DayOfWeek(DATE(12, 31, 9999)), 5);  // Friday
    EXPECT_EQ(DayOfWeek(0), 0);
}

TEST(Time, StandardTimes) {
    EXPECT_EQ(TIME(0, 0), 1);
    EXPECT_EQ(TIME(0, 0, 0, 1), 2);
    EXPECT_EQ(TIME(0, 0, 1), 101);
    EXPECT_EQ(TIME(1, 0), 360001);
    EXPECT_EQ(TIME(13, 30, 15, 50), 13 * 360000 + 30 * 6000 + 15 * 100 + 50 + 1);
    EXPECT_EQ(TIME(23, 59, 59, 99), 8640000);
    EXPECT_EQ(TIME(24, 0), 0);
    EXPECT_EQ(TIME(-1, 0), 0);
    EXPECT_EQ(TIME(12, 60), 0);
    EXPECT_EQ(TIME(12, 0, 60), 0);
    EXPECT_EQ(TIME(12, 0, 0, 100), 0);
}

TEST(Clock, FixedClockIsReadByTodayAndClock) {
    {
        FixedClock fixed(DATE(3, 15, 2024), TIME(9, 30));
        EXPECT_EQ(TODAY(), DATE(3, 15, 2024));
        EXPECT_EQ(CLOCK(), TIME(9, 30));
    }
    // Back on the system clock: a plausible present.
    EXPECT_GE(YEAR(TODAY()), 2024);
    Time t = CLOCK();
    EXPECT_GE(t, 1);
    EXPECT_LE(t, 8640000);
}

TEST(Clock, SettingAndReadingFromManyThreads) {
    FixedClock first(DATE(1, 1, 2020));
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                Date d = TODAY();
                if (d != DATE(1, 1, 2020) && d != DATE(6, 1, 2020)) ++bad;
            }
        });
    for (int i = 0; i < 2000; ++i) {
        Date d = (i % 2) ? DATE(1, 1, 2020) : DATE(6, 1, 2020);
        setClock([d] { return ClockReading{d, 1}; });
    }
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST(AgeText, Days) {
    Date from = DATE(1, 31, 2023);
    EXPECT_EQ(AgeText(from, from), "0 DAYS");
    EXPECT_EQ(AgeText(from, from + 1), "1 DAYS");
    EXPECT_EQ(AgeText(from, from + 60), "60 DAYS");
    EXPECT_EQ(AgeText(from, from + 61), "2 MOS");  // 2 April: past 31 March
    Date jan1 = DATE(1, 1, 2023);
    EXPECT_EQ(AgeText(jan1, jan1 + 61), "2 MOS");  // 3 March
    Date dec1 = DATE(12, 1, 2023);
    EXPECT_EQ(AgeText(dec1, dec1 + 61), "1 MOS");  // 31 January: 1 February not reached
    Date jun30 = DATE(6, 30, 2023);
    EXPECT_EQ(AgeText(jun30, jun30 + 61), "2 MOS");  // 30 August
    Date jul31 = DATE(7, 31, 2023);
    EXPECT_EQ(AgeText(jul31, jul31 + 61), "2 MOS");  // 30 September, its last day
    Date jan31 = DATE(1, 31, 2024);
    EXPECT_EQ(AgeText(jan31 - 40, jan31 + 20), "60 DAYS");
}

TEST(AgeText, SignedAgeOfADateAsOfADay) {
    const Date t = DATE(6, 15, 2024);
    struct Case {
        long offset;
        const char* text;
    } cases[] = {
        {0, "0 DAYS"},    {1, "1 DAYS"},   {-1, "-1 DAYS"},  {60, "60 DAYS"}, {-60, "-60 DAYS"},
        {61, "2 MOS"},    {-61, "-2 MOS"}, {730, "24 MOS"},  {-730, "-23 MOS"},  // back over 29 February: a day short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignedAgeText(t + c.offset, t), c.text) << c.offset;
        EXPECT_EQ(SignedAgeText(t + c.offset, t, AgeLetters::Lower), LOWER(c.text)) << c.offset;
    }
    EXPECT_EQ(SignedAgeText(0, t), "");
    EXPECT_EQ(SignedAgeText(DATE(1, 1, 1801), DATE(12, 31, 9999)), "-8198 YRS");  // the widest fits in 10
}

TEST(AgeText, MonthsCountWholeCalendarMonths) {
    Date from = DATE(1, 15, 2023);
    EXPECT_EQ(AgeText(from, DATE(3, 16, 2023)), "60 DAYS");
    EXPECT_EQ(AgeText(from, DATE(3, 17, 2023)), "2 MOS");
    EXPECT_EQ(AgeText(from, DATE(5, 14, 2023)), "3 MOS");
    EXPECT_EQ(AgeText(from, DATE(5, 15, 2023)), "4 MOS");
    EXPECT_EQ(AgeText(from, DATE(1, 14, 2025)), "23 MOS");
    EXPECT_EQ(AgeText(from, DATE(1, 15, 2025)), "24 MOS");
    EXPECT_EQ(AgeText(from, DATE(2, 14, 2025)), "24 MOS");
    EXPECT_EQ(AgeText(from, DATE(2, 15, 2025)), "2 YRS");  // 25 months
    // A shorter month's last day completes the month.
    Date endJan = DATE(1, 31, 2023);
    EXPECT_EQ(AgeText(endJan, DATE(4, 29, 2023)), "2 MOS");
    EXPECT_EQ(AgeText(endJan, DATE(4, 30, 2023)), "3 MOS");
    EXPECT_EQ(AgeText(endJan, DATE(2, 28, 2025)), "2 YRS");  // 25 months
    EXPECT_EQ(AgeText(endJan, DATE(2, 27, 2025)), "24 MOS");
}

TEST(AgeText, Years) {
    Date from = DATE(2, 29, 2024);
    EXPECT_EQ(AgeText(from, DATE(3, 28, 2026)), "24 MOS");
    EXPECT_EQ(AgeText(from, DATE(3, 29, 2026)), "2 YRS");  // 25 months
    EXPECT_EQ(AgeText(from, DATE(2, 28, 2027)), "3 YRS");
    EXPECT_EQ(AgeText(from, DATE(2, 27, 2027)), "2 YRS");
    EXPECT_EQ(AgeText(DATE(1, 1, 1801), DATE(12, 31, 9999)), "8198 YRS");
}

TEST(AgeText, NegativeSpansAndNoDate) {
    Date d = DATE(6, 15, 2023);
    EXPECT_EQ(AgeText(d, d - 5), "-5 DAYS");
    EXPECT_EQ(AgeText(d, d - 60), "-60 DAYS");
    EXPECT_EQ(AgeText(DATE(6, 15, 2023), DATE(3, 1, 2023)), "-3 MOS");
    EXPECT_EQ(AgeText(DATE(6, 15, 2023), DATE(1, 1, 2020)), "-3 YRS");
    EXPECT_EQ(AgeText(0, d), "");
    EXPECT_EQ(AgeText(d, 0), "");
}
