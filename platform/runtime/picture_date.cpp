// Date and time pictures: formatting, and reading typed dates and times back.

#include <algorithm>
#include <cstdio>

#include "runtime/picture.h"
#include "runtime/picture_parts.h"

namespace rt {

namespace {

// Shows day numbers and times right-aligned in the picture's width, and reads typed dates and
// times back into the same values. In both directions 0 stands for no value and matches blank
// text. Formatting checks the range first and then builds the text in a small local buffer.
// Reading first splits the text into numbers without judging them, then checks their ranges, and
// throws DeformatError with the typed text when either step fails. The month names serve both
// ways: their first three letters are shown, and those or the full name are accepted.
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// A time counts hundredths of a second from 1 at midnight, with 360000 to the hour, so this value
// is itself still a valid time.
constexpr Time kLastTime = 24 * 360000;  // 23:59:59.99 plus 1

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (lower(c) >= 'a' && lower(c) <= 'z'); }

// `value` (not negative) in at least `width` digits, zeros ahead; answers
// the end of what it wrote.
char* digits(char* out, int value, int width) {
    char reversed[12];
    int n = 0;
    // Runs at least once, so that 0 still writes a digit. The digits come out lowest first and are
    // turned round at the end: 7 in width 2 is stored as '7', '0' and written as "07".
    do {
        reversed[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n < width) reversed[n++] = '0';
    while (n > 0) *out++ = reversed[--n];
    return out;
}

// length must not exceed the picture's width, or the count of blanks would go negative. The widths
// set by the parser fit the longest text of each form. The text needs no terminating zero.
std::string rightAligned(const char* text, int length, const Picture& p) {
    std::string out(p.width() - length, ' ');
    out.append(text, length);
    return out;
}

[[noreturn]] void refuse(std::string_view typed, const char* why) {
    throw DeformatError("\"" + std::string(typed) + "\" " + why);
}

// Reads a run of digits (at most maxDigits) as a number; -1 when there is none.
int readNumber(std::string_view& s, std::size_t maxDigits, std::size_t* count = nullptr) {
    std::size_t n = 0;
    int value = 0;
    while (n < s.size() && isDigit(s[n]) && n < maxDigits) value = value * 10 + (s[n++] - '0');
    if (count) *count = n;
    // A run longer than maxDigits is a failure too, not a cut number: "123" with a limit of 2
    // gives -1. On failure s is left as it was, but count has already been set.
    if (n == 0 || (n < s.size() && isDigit(s[n]))) return -1;
    s.remove_prefix(n);
    return value;
}

// A two-digit year within the hundred years from 80 years before this year.
int fullYear(int twoDigits) {
    // With 2016 as this year, first is 1936 and the base century 1900: 36 stays 1936, while 35
    // gives 1935, which lies before the window and becomes 2035.
    int first = YEAR(TODAY()) - 80;
    int year = first - first % 100 + twoDigits;
    return year < first ? year + 100 : year;
}

int monthNamed(std::string_view word) {
    for (int m = 0; m < 12; ++m) {
        std::string_view name = kMonths[m];
        // Only three letters or the full name match, so "Sept" is refused. An empty word fits no
        // length and ends in 0, the answer for no month.
        if (word.size() != 3 && word.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size(); ++i) same = same && lower(word[i]) == lower(name[i]);
        if (same) return m + 1;
    }
    return 0;
}

// The parts as typed, not yet checked for range. yearDigits keeps "16" apart from "0016", which
// have the same value.
struct DayMonthYear {
    int day = 0, month = 0, year = 0;
    std::size_t yearDigits = 0;
};

// "7 Mar 2016", "7-March-16".
bool readNamedDate(std::string_view s, DayMonthYear& d) {
    // Answers whether at least one separator was there, which the callers require: "7Mar2016" is
    // refused.
    auto skipSeparators = [&s] {
        std::size_t n = 0;
        while (n < s.size() && (s[n] == ' ' || s[n] == '-')) ++n;
        s.remove_prefix(n);
        return n > 0;
    };
    if ((d.day = readNumber(s, 2)) < 0 || !skipSeparators()) return false;
    std::size_t letters = 0;
    while (letters < s.size() && isLetter(s[letters])) ++letters;
    d.month = monthNamed(s.substr(0, letters));
    s.remove_prefix(letters);
    if (d.month == 0 || !skipSeparators()) return false;
    d.year = readNumber(s, 4, &d.yearDigits);
    return d.year >= 0 && s.empty();
}

// "3/7/16", "03-07-2016", "030716", "03072016".
bool readNumericDate(std::string_view s, DayMonthYear& d) {
    // With digits alone only the length tells the layout, so exactly 6 or 8 are accepted, which
    // also makes the fixed indexes below valid. "030716" gives month 3, day 7 and year 16 with two
    // year digits.
    if (s.find_first_not_of("0123456789") == std::string_view::npos) {
        if (s.size() != 6 && s.size() != 8) return false;
        d.month = (s[0] - '0') * 10 + (s[1] - '0');
        d.day = (s[2] - '0') * 10 + (s[3] - '0');
        s.remove_prefix(4);
        d.year = readNumber(s, 4, &d.yearDigits);
        return true;
    }
    if ((d.month = readNumber(s, 2)) < 0 || s.empty()) return false;
    char sep = s.front();
    if (sep != '/' && sep != '-' && sep != '.') return false;
    s.remove_prefix(1);
    // The second separator must equal the first, so "3/7-16" is refused.
    if ((d.day = readNumber(s, 2)) < 0 || s.empty() || s.front() != sep) return false;
    s.remove_prefix(1);
    d.year = readNumber(s, 4, &d.yearDigits);
    return d.year >= 0 && s.empty();
}

}  // namespace

namespace picture {

std::string formatDate(long long day, const Picture& p) {
    if (day == 0) return filled(p, ' ');
    // The range is checked before the number is taken as a Date and split into its parts.
    if (day < kFirstDate || day > kLastDate) return filled(p, '#');
    const Date d = Date(day);
    const int month = MONTH(d), dayOfMonth = DAY(d), year = YEAR(d);
    char text[40];
    char* end = text;
    switch (p.dateForm()) {
        case Picture::DateForm::ShortYear:
        case Picture::DateForm::LongYear: {
            const int lead = p.leadingZeros() ? 2 : 1;
            const bool shortYear = p.dateForm() == Picture::DateForm::ShortYear;
            end = digits(end, month, lead);
            *end++ = '/';
            end = digits(end, dayOfMonth, lead);
            *end++ = '/';
            end = digits(end, shortYear ? year % 100 : year, shortYear ? 2 : 4);
            break;
        }
        case Picture::DateForm::MonthName:
            end = digits(end, dayOfMonth, 1);
            *end++ = ' ';
            end = std::copy_n(kMonths[month - 1], 3, end);
            *end++ = ' ';
            end = digits(end, year, 4);
            break;
    }
    return rightAligned(text, int(end - text), p);
}

std::string formatTime(long long time, const Picture& p) {
    if (time == 0) return filled(p, ' ');
    if (time < 1 || time > kLastTime) return filled(p, '#');
    // Taking off the 1 makes midnight 0; 6000 hundredths are a minute, and seconds drop out. For
    // 4710001 this gives 785 minutes, which is hour 13 and minute 5, shown as " 1:05 PM". The hour
    // formula turns both 0 and 12 into 12.
    long long minutes = (time - 1) / 6000;
    int hours = int(minutes / 60);
    char text[16];
    int n = std::snprintf(text, sizeof text, "%d:%02d %s", (hours + 11) % 12 + 1, int(minutes % 60),
                          hours < 12 ? "AM" : "PM");
    return rightAligned(text, n, p);
}

}  // namespace picture

Date deformatDate(std::string_view typed, const Picture& p) {
    if (p.kind() != Picture::Kind::Date) throw PictureError("Not a date picture");
    typed = picture::trimmed(typed);
    if (typed.empty()) return 0;

    DayMonthYear d;
    bool named = false;
    // A single letter anywhere selects the reader for month names. The picture's own date form
    // plays no part, so any accepted style can be typed under any date picture.
    for (char c : typed) named = named || isLetter(c);
    bool read = named ? readNamedDate(typed, d) : readNumericDate(typed, d);
    if (!read || (d.yearDigits != 2 && d.yearDigits != 4))
        refuse(typed, "is not a date; type it as month/day/year");
    // Has to come before the range check, which would refuse 16 as a year before 1801 and needs
    // the full year to know the length of February.
    if (d.yearDigits == 2) d.year = fullYear(d.year);
    if (d.month < 1 || d.month > 12 || d.year < 1801 || d.day < 1 || d.day > daysInMonth(d.month, d.year))
        refuse(typed, "is not a valid date");
    return DATE(d.month, d.day, d.year);
}

Time deformatTime(std::string_view typed, const Picture& p) {
    if (p.kind() != Picture::Kind::Time) throw PictureError("Not a time picture");
    typed = picture::trimmed(typed);
    if (typed.empty()) return 0;

    // AM or PM (A or P) at the end, in either case.
    std::string_view s = typed;
    // The size test keeps a lone "m" from leaving s empty, since back() is called on it next. If
    // an "m" was removed with no "a" or "p" before it, the differing sizes below reveal it and the
    // text is refused.
    if (s.size() > 1 && lower(s.back()) == 'm') s.remove_suffix(1);
    char half = lower(s.back());
    if (half == 'a' || half == 'p') s = picture::trimmed(s.substr(0, s.size() - 1));
    else if (s.size() != typed.size()) refuse(typed, "is not a time");
    else half = 0;

    int hours = -1, minutes = 0, seconds = 0;
    std::size_t digits = 0;
    if (s.find(':') != std::string_view::npos) {
        hours = readNumber(s, 2);
        // Minutes, then seconds, each optional but with exactly two digits when present: "1:30"
        // reads, "1:5" does not. A third digit makes readNumber fail and stay in s, where the next
        // turn or the check after the loop refuses it.
        for (int* part : {&minutes, &seconds}) {
            if (s.empty()) break;
            if (s.front() != ':') refuse(typed, "is not a time");
            s.remove_prefix(1);
            *part = readNumber(s, 2, &digits);
            if (digits != 2) refuse(typed, "is not a time");
        }
    } else if ((hours = readNumber(s, 4, &digits)) >= 0 && digits > 2) {
        // Three or four digits hold hours and minutes together: "130" is 1:30 and "1305" is 13:05.
        // One or two digits are hours alone.
        minutes = hours % 100;
        hours /= 100;
    }
    if (hours < 0 || !s.empty()) refuse(typed, "is not a time");
    if (half) {
        if (hours < 1 || hours > 12) refuse(typed, "is not a valid time");
        // The remainder turns 12 into 0 first, so 12 AM becomes hour 0 and 12 PM hour 12.
        hours = hours % 12 + (half == 'p' ? 12 : 0);
    }
    if (hours > 23 || minutes > 59 || seconds > 59) refuse(typed, "is not a valid time");
    return TIME(hours, minutes, seconds);
}

}  // namespace rt
