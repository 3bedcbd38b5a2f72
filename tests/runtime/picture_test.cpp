/*
 * Checks that values turned into text through a picture come out at exactly the picture's width,
 * and that text typed or shown that way reads back to the same value. Most tests walk a table: a
 * picture string is parsed, then a value goes through format, or a text goes through one of the
 * deformat functions, and the result is compared with one worked out by hand. The round-trip tests
 * join both directions by feeding the output of format into the matching deformat function. Values
 * that do not fit come out as '#'s, while text that does not read throws DeformatError and a
 * picture that is malformed or of the wrong kind throws PictureError. The clock is the one state
 * shared between tests, so those that depend on two-digit years hold a FixedToday for as long as
 * they run.
 */
#include "runtime/picture.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/text.h"

using namespace rt;

namespace {

// A value of a table row: an exact amount (as text), a whole number (also
// dates and times), or a text.
struct Value {
    // Stands first because the three helpers below fill the struct by position; a member placed
    // before it would shift their values.
    enum Kind { Amount, Whole, String } kind;
    // Holds the digits of an Amount or the characters of a String, and stays empty for a Whole.
    std::string text;
    // Stays 0 for Amount and String, which pass no third value.
    long long whole = 0;
};
Value amt(const char* t) { return {Value::Amount, t}; }
Value num(long long v) { return {Value::Whole, {}, v}; }
Value str(const char* t) { return {Value::String, t}; }

// Picks the overload of format by the kind of the row, so that one table can mix decimals,
// integers and text.
std::string formatted(const Value& v, const Picture& p) {
    switch (v.kind) {
        // Going through text keeps the amount exact. As a double, 2.675 is stored slightly below
        // that value, so the half that should round up to 2.68 would be lost before the picture
        // saw it.
        case Value::Amount: return format(Decimal::fromText(v.text), p);
        case Value::Whole: return format(v.whole, p);
        // Leaves the switch for the return below it, which also gives the function a result after
        // the last case.
        case Value::String: break;
    }
    return format(std::string_view(v.text), p);
}

// The count must not be negative: it converts to an unsigned length, so -1 would ask for an
// impossibly long string and throw.
std::string blanks(int n) { return std::string(n, ' '); }
std::string hashes(int n) { return std::string(n, '#'); }

// One line of the format table. The expected text includes its padding, since the comparison is
// exact: 7 in "n2" is " 7", not "7".
struct FormatRow {
    const char* picture;
    Value value;
    std::string expected;
};

// Fixes today's date for the two-digit-year window, and puts the clock back.
struct FixedToday {
    // Takes effect at once and lasts until the object goes out of scope, so it must be a named
    // local; an unnamed temporary would reset the clock at the end of its own statement.
    explicit FixedToday(Date d) {
        // The date is captured by value because the function is called after the constructor has
        // returned; a reference to the parameter would dangle.
        setClock([d] { return ClockReading{d, 1}; });
    }
    // Runs on an early return from a failed ASSERT as well, so a fixed date does not leak into the
    // next test.
    ~FixedToday() { setClock({}); }
};

}  // namespace

// Every picture the system uses, with results worked out from the rules.
TEST(PictureFormat, EveryTokenByHand) {
    // Month and day both have one digit, which shows the difference between padding with blanks ("
    // 3/7/16" in "d1") and with zeros ("03/07/16" in "d01").
    const Date mar7 = DATE(3, 7, 2016);
    // The width counts sign, separators, point and "$". In "n5", 1234 fills the field as "1,234",
    // while -1234 would take six characters and gives "#####". Blanking and the sign are decided
    // after rounding: -0.004 in "n5.2" shows " 0.00" without a minus, and 0.004 in "n5.2b" is
    // blank. A time of 0 means no time and is blank, whereas TIME(0, 0) is midnight and shows
    // "12:00 AM". Text is cut to fit, but a number in a text picture is not: -12.5 gives "###" in
    // "s3", since losing digits would change its value.
    const std::vector<FormatRow> rows = {
        // Plain numbers: right-aligned, commas, sign kept, '#'s when too wide.
        {"n2", num(7), " 7"},
        {"n2", num(-5), "-5"},
        {"n2", num(100), "##"},
        {"n2", num(-10), "##"},
        {"n2b", num(0), "  "},
        {"n2b", num(12), "12"},
        {"n3", num(42), " 42"},
        {"n3", num(0), "  0"},
        {"n3", num(-42), "-42"},
        {"n3", num(1000), "###"},
        {"n3b", num(0), "   "},
        {"n3b", num(5), "  5"},
        {"n4", num(999), " 999"},
        {"n4", num(-999), "-999"},
        {"n4", num(1000), "####"},
        {"n5", num(1234), "1,234"},
        {"n5", num(-1234), "#####"},
        {"n6", num(12345), "12,345"},
        {"n6", num(-1234), "-1,234"},
        {"n6", num(0), "     0"},
        {"n6", num(123456), "######"},
        {"n6b", num(0), blanks(6)},
        {"n6b", num(42), "    42"},
        {"n7.2", amt("12.345"), "  12.35"},
        {"n7.2", amt("-0.005"), "  -0.01"},
        {"n7.2", amt("0"), "   0.00"},
        {"n7.2", amt("999.99"), " 999.99"},
        {"n7.2", amt("1234.5"), "#######"},
        {"n10", num(1234567), " 1,234,567"},
        {"n10", num(-1234567), "-1,234,567"},
        {"n10", num(123456789), hashes(10)},
        {"n11b", num(0), blanks(11)},
        {"n11b", num(1234), "      1,234"},
        {"n13", num(1234567890), "1,234,567,890"},
        {"n13", num(-12345678901), hashes(13)},
        {"n-14", num(-1234567890), "-1,234,567,890"},
        {"n-14", num(-12345678901), hashes(14)},
        {"n-7b", num(-30), "    -30"},
        {"n-7b", num(0), blanks(7)},
        {"n-7b", num(1000), "  1,000"},
        // "_" before the width: no separators.
        {"n_4", num(1234), "1234"},
        {"n_4", num(-123), "-123"},
        {"n_4", num(0), "   0"},
        {"n_4", num(12345), "####"},
        {"n_5", num(12345), "12345"},
        {"n_5", num(-1234), "-1234"},
        {"n_5b", num(0), blanks(5)},
        {"n_5b", num(7), "    7"},
        {"n_6", num(123456), "123456"},
        {"n_6", num(1), "     1"},
        {"n_6b", num(0), blanks(6)},
        {"n_6b", num(1001), "  1001"},
        {"n_7", num(1234567), "1234567"},
        {"n_7", num(12345678), "#######"},
        {"n_7b", num(0), blanks(7)},
        {"n_7b", num(42), "     42"},
        {"n_8", num(12345678), "12345678"},
        {"n_10", num(4294967295), "4294967295"},
        {"n_10b", num(0), blanks(10)},
        {"n_10b", num(15), "        15"},
        {"n_13", num(1234567890123), "1234567890123"},
        {"n_13b", num(0), blanks(13)},
        {"n_13b", num(15), blanks(11) + "15"},
        {"n-_11b", num(-12345678), "  -12345678"},
        {"n-_11b", num(0), blanks(11)},
        {"n-_11b", num(12345678901), "12345678901"},
        {"n-_11b", num(123456789012), hashes(11)},
        // "_" after the width: thousands separated by blanks.
        {"n6_", num(12345), "12 345"},
        {"n6_", num(999), "   999"},
        {"n6_", num(123456), "######"},
        {"n-13_", num(-1234567), "   -1 234 567"},
        {"n15_.2", amt("1234567.89"), "   1 234 567.89"},
        {"n15_.2b", amt("0"), blanks(15)},
        {"n15_.2b", amt("-1"), "          -1.00"},
        {"n19_.2", amt("-1234567890.5"), "  -1 234 567 890.50"},
        {"n19_.2b", amt("0"), blanks(19)},
        {"n-15_.2", amt("-1234567.89"), "  -1 234 567.89"},
        {"n-19_.2", amt("-12345678901.23"), " -12 345 678 901.23"},
        {"n-19_.2b", amt("0"), blanks(19)},
        {"n-19_.2B", amt("1"), blanks(15) + "1.00"},
        {"n-21_.2", amt("-9999999999999.99"), "-9 999 999 999 999.99"},
        {"n-21_.2b", amt("0"), blanks(21)},
        {"n-21_.2B", amt("12.5"), blanks(16) + "12.50"},
        // Places, rounded half away from zero.
        {"n5.2", amt("12.5"), "12.50"},
        {"n5.2", amt("-9.99"), "-9.99"},
        {"n5.2", amt("2.675"), " 2.68"},
        {"n5.2", amt("-2.675"), "-2.68"},
        {"n5.2", amt("-0.004"), " 0.00"},
        {"n5.2", amt("100"), "#####"},
        {"n5.2", amt("-10"), "#####"},
        {"n5.2b", amt("0"), blanks(5)},
        {"n5.2b", amt("0.004"), blanks(5)},
        {"n5.2b", amt("1.5"), " 1.50"},
        {"n6.2", amt("999.99"), "999.99"},
        {"n6.2", amt("1234.5"), "######"},
        {"n10.2", amt("123456.78"), "123,456.78"},
        {"n10.2", amt("1234567.891"), hashes(10)},
        {"n10.3", amt("12.3456"), "    12.346"},
        {"n11.2", amt("123456.78"), " 123,456.78"},
        {"n11.2", amt("1234567.89"), hashes(11)},
        {"n12.2", amt("1234567.89"), "1,234,567.89"},
        {"n14.2", amt("-1234567.89"), " -1,234,567.89"},
        {"n14.2", amt("99999999999.99"), hashes(14)},
        {"n15.2", amt("123456789.12"), " 123,456,789.12"},
        {"n15.2", amt("1234567890.12"), hashes(15)},
        {"n21.2b", amt("0"), blanks(21)},
        {"n21.2b", amt("1234.5"), blanks(13) + "1,234.50"},
        {"n-6.2", amt("-12.5"), "-12.50"},
        {"n-6.2", amt("-123.45"), "######"},
        {"n-7.2", amt("-123.45"), "-123.45"},
        {"n-7.2b", amt("0"), blanks(7)},
        {"n-7.2b", amt("-0.004"), blanks(7)},
        {"n-7.2b", amt("-0.005"), "  -0.01"},
        {"n-11.2b", amt("0"), blanks(11)},
        {"n-11.2b", amt("-1234.56"), "  -1,234.56"},
        {"n-11.4", amt("1.23456"), "     1.2346"},
        {"n-11.4", amt("-0.00005"), "    -0.0001"},
        {"n-12.2", amt("-123456.7"), " -123,456.70"},
        {"n-12.2", amt("-1234567.8"), hashes(12)},
        {"n-13.2", amt("-1234567.8"), "-1,234,567.80"},
        {"n-14.2", amt("-1234567.8"), " -1,234,567.80"},
        {"n-14.2b", amt("0"), blanks(14)},
        {"n-15.2", amt("-12345678.9"), " -12,345,678.90"},
        {"n-15.2b", amt("0"), blanks(15)},
        {"n-16.2", amt("1234567890.12"), "1,234,567,890.12"},
        {"n-16.5", amt("12.3456789"), blanks(8) + "12.34568"},
        {"N-13.5b", amt("0"), blanks(13)},
        {"N-13.5b", amt("-1.5"), blanks(5) + "-1.50000"},
        {"n-17.2", amt("-123456789.01"), "  -123,456,789.01"},
        {"n-18.2", amt("-1234567890.12"), " -1,234,567,890.12"},
        {"n-19.2", amt("-12345678901.23"), " -12,345,678,901.23"},
        {"n-19.2", amt("1234567890123.45"), hashes(19)},
        {"n-20.4", amt("-1234567.12345"), blanks(5) + "-1,234,567.1235"},
        {"n-21.2", amt("-9999999999999.99"), "-9,999,999,999,999.99"},
        {"n-21.2b", amt("0"), blanks(21)},
        {"n-38.15", amt("12345678901234567.123456789012345"), "12,345,678,901,234,567.123456789012345"},
        {"n-38.15", amt("-12345678901234567.1"), hashes(38)},
        // Currency sign, after the minus sign.
        {"n$-12.2", amt("-1234.5"), "  -$1,234.50"},
        {"n$-12.2", amt("123456789"), hashes(12)},
        {"n$-12.2B", amt("0"), blanks(12)},
        {"n$-14.2", amt("1234567.89"), " $1,234,567.89"},
        {"n$-15.2", amt("-1234567.89"), " -$1,234,567.89"},
        {"n$-15.2", amt("-99999999.99"), "-$99,999,999.99"},
        {"n$-15.2", amt("-100000000"), hashes(15)},
        {"n$-15.2b", amt("0"), blanks(15)},
        {"n$-16.2", amt("12345678.9"), "  $12,345,678.90"},
        {"n$-16.2b", amt("0"), blanks(16)},
        {"n$-16.2B", amt("0.001"), blanks(16)},
        {"n$-17.2", amt("-123456789.5"), " -$123,456,789.50"},
        {"n$-18.2", amt("0"), blanks(13) + "$0.00"},
        {"n$-21.2", amt("999999999999.99"), "  $999,999,999,999.99"},
        {"n$-21.2", amt("-9999999999999.99"), hashes(21)},
        {"n$-21.2b", amt("0"), blanks(21)},
        {"n$-21.2B", amt("-0.01"), blanks(15) + "-$0.01"},
        {"n$15.2", amt("-5"), blanks(9) + "-$5.00"},
        // Literals: shown beside the W characters; "b" blanks them too.
        {"n4~%~", num(15), "  15%"},
        {"n4~%~", num(0), "   0%"},
        {"n4~%~", num(10000), "#####"},
        {"n7.1~%~b", amt("7.25"), "    7.3%"},
        {"n7.1~%~b", amt("0"), blanks(8)},
        {"n6.2~%~b", amt("12.5"), " 12.50%"},
        {"n6.2~%~b", amt("0"), blanks(7)},
        {"n7.2~%~", amt("12.5"), "  12.50%"},
        {"n7.2~%~", amt("-3"), "  -3.00%"},
        {"n7.2~%~b", amt("0"), blanks(8)},
        {"n8.2~%~", amt("100"), "  100.00%"},
        {"n-8.2~%~", amt("-12.345"), "  -12.35%"},
        {"n10.3~%~", amt("8.25"), "     8.250%"},
        {"n10.3~%~b", amt("0"), blanks(11)},
        {"N7.2~%~b", amt("0.5"), "   0.50%"},
        {"n~\u20ac~-10.2", amt("-5"), "     -\u20ac5.00"},
        {"~EUR ~n$10.2", amt("1234"), " EUR $1,234.00"},
        {"n10.2b~ USD~", amt("12"), "     12.00 USD"},
        // Page and percent numbers.
        {"N3", num(100), "100"},
        {"N4", num(12), "  12"},
        {"N4", num(12345), "####"},
        // Dates: no date is blank; out of range is '#'s.
        {"d1", num(mar7), "  3/7/16"},
        {"d1", num(DATE(12, 31, 1999)), "12/31/99"},
        {"d1", num(DATE(1, 5, 2005)), "  1/5/05"},
        {"d1", num(0), blanks(8)},
        {"d1", num(-1), hashes(8)},
        {"d1", num(3), hashes(8)},
        {"d1b", num(0), blanks(8)},
        {"d1b", num(mar7), "  3/7/16"},
        {"D1", num(DATE(11, 22, 2033)), "11/22/33"},
        {"D1B", num(0), blanks(8)},
        {"d01", num(mar7), "03/07/16"},
        {"D01", num(DATE(12, 31, 2100)), "12/31/00"},
        {"d01b", num(0), blanks(8)},
        {"d01B", num(mar7), "03/07/16"},
        {"d2", num(mar7), "  3/7/2016"},
        {"D2", num(DATE(12, 25, 1801)), "12/25/1801"},
        {"d8", num(mar7), " 7 Mar 2016"},
        {"d8", num(DATE(12, 31, 9999)), "31 Dec 9999"},
        {"d8", num(kLastDate + 1), hashes(11)},
        {"d17", num(mar7), "  3/7/2016"},
        {"d17", num(DATE(1, 1, 1801)), "  1/1/1801"},
        // Times: hours and minutes with AM or PM.
        {"t3", num(TIME(13, 5)), " 1:05 PM"},
        {"t3", num(TIME(0, 0)), "12:00 AM"},
        {"t3", num(TIME(12, 0)), "12:00 PM"},
        {"t3", num(TIME(23, 59, 59, 99)), "11:59 PM"},
        {"t3", num(0), blanks(8)},
        {"t3", num(TIME(23, 59, 59, 99) + 1), hashes(8)},
        {"T3", num(TIME(9, 30, 45)), " 9:30 AM"},
        // Text: cut or padded to N characters, not bytes.
        {"s1", str("Yes"), "Y"},
        {"@s5", str("ab"), "ab   "},
        {"s10", str("\u0141\u00f3d\u017a"), "\u0141\u00f3d\u017a      "},
        {"s4", str("\u0141\u00f3d\u017a Supply"), "\u0141\u00f3d\u017a"},
        {"@S14", str("(555) 123-4567 x9"), "(555) 123-4567"},
        {"s255", str("x"), "x" + blanks(254)},
        {"s1", num(1), "1"},
        {"s3", amt("-12.5"), "###"},
        {"s6", amt("-12.5"), "-12.5 "},
    };
    for (const FormatRow& row : rows) {
        // Adds the picture to the message of a failure inside this pass of the loop, as the checks
        // themselves do not name it.
        SCOPED_TRACE(row.picture);
        Picture p = Picture::parse(row.picture);
        std::string got = formatted(row.value, p);
        // The message prints both members without looking at the kind, so an amount is followed by
        // the unused 0: "12.5" appears as "12.50".
        EXPECT_EQ(got, row.expected) << "value " << row.value.text << row.value.whole;
        // Counts characters, because a byte count would differ for accented letters: the four
        // characters expected for "s4" take seven bytes in UTF-8. The width also covers the
        // literals, so 10000 in "n4~%~" must give five '#'s, not four.
        EXPECT_EQ((int)charCount(got), p.width());
    }
}

// Runs the remaining argument types through format, mostly at the ends of their ranges, where a
// conversion to another type on the way would show.
TEST(PictureFormat, OtherValueTypes) {
    const Picture amount = Picture::parse("@n$-15.2");
    EXPECT_EQ(format(Dec<15, 2>(Decimal::fromText("-1234.5")), amount), "     -$1,234.50");
    EXPECT_EQ(format(1234.5, amount), "      $1,234.50");
    // NaN has no digits to show, so it fills the field with '#'s like a value that is too wide,
    // rather than throwing.
    EXPECT_EQ(format(std::nan(""), amount), hashes(15));
    EXPECT_EQ(format(1e300, amount), hashes(15));
    // The largest 32-bit unsigned value; passed on as a signed 32-bit integer it would come out as
    // -1.
    EXPECT_EQ(format(uint32_t(4294967295u), Picture::parse("n_10")), "4294967295");
    // Lies above the range of long long, so it must stay unsigned until its digits are written. It
    // has 20 digits, exactly the width given.
    EXPECT_EQ(format(ULLONG_MAX, Picture::parse("n_20")), "18446744073709551615");
    // The magnitude of LLONG_MIN does not fit in a long long, so negating it to get the digits
    // would overflow. The width is exact: 19 digits, 6 commas and the minus sign make 26.
    EXPECT_EQ(format(LLONG_MIN, Picture::parse("n-26")), "-9,223,372,036,854,775,808");
    // A date may also arrive as a Decimal, and a time as a double on the next line; the picture,
    // not the C++ type, decides how the number is shown.
    EXPECT_EQ(format(Decimal(DATE(3, 7, 2016)), Picture::parse("d1")), "  3/7/16");
    EXPECT_EQ(format(double(TIME(13, 5)), Picture::parse("t3")), " 1:05 PM");
    EXPECT_EQ(FORMAT(Decimal::fromText("12.5"), "n7.2~%~"), "  12.50%");
    // The text is shorter than its capacity of ten; two blanks pad it to the five characters of
    // the picture.
    EXPECT_EQ(FORMAT(Text<10>("abc"), "s5"), "abc  ");
    EXPECT_EQ(FORMAT("abc", "@s2"), "ab");
}

// A mismatch between value and picture throws, unlike a number that is too large, which is shown
// as '#'s.
TEST(PictureFormat, ValueOfAnotherKindIsRefused) {
    // The text would read as a number, but format does not convert it: the kind of the argument
    // counts, not its content.
    EXPECT_THROW(format(std::string_view("12"), Picture::parse("n5")), PictureError);
    EXPECT_THROW(format(std::string_view("3/7/16"), Picture::parse("d1")), PictureError);
    // A double is refused here, although a Decimal or a whole number is accepted by a text
    // picture, as the rows for "s6" and "s1" above show.
    EXPECT_THROW(format(1.5, Picture::parse("s5")), PictureError);
    // The text passed here and on the next two lines is readable by the function called, so the
    // exception comes from the picture alone.
    EXPECT_THROW(deformatNumber("12", Picture::parse("s5")), PictureError);
    EXPECT_THROW(deformatDate("3/7/16", Picture::parse("n5")), PictureError);
    EXPECT_THROW(deformatTime("1:05 PM", Picture::parse("d1")), PictureError);
}

TEST(PictureParse, WidthsOfResults) {
    // Literals add their characters to W, while "$", the sign and the decimals lie inside it:
    // "~EUR ~n$10.2" is 4 + 10 = 14. The euro sign counts as one character although it takes three
    // bytes in UTF-8, giving 10 + 1 = 11. Date and time pictures have no W; their number selects a
    // layout with its own width, such as 10 for "d2" and 11 for "d8".
    const std::vector<std::pair<const char*, int>> rows = {
        {"s40", 40},        {"@n$-15.2", 15}, {"n7.2~%~", 8}, {"n~\u20ac~-10.2", 11}, {"~EUR ~n$10.2", 14},
        {"n10.2b~ USD~", 14}, {"d1", 8},        {"d2", 10},     {"d8", 11},             {"d17", 10},
        {"t3", 8},
    };
    for (const auto& [text, width] : rows) EXPECT_EQ(Picture::parse(text).width(), width) << text;
}

TEST(PictureParse, MalformedPicturesAreRefused) {
    // Several entries sit just past a limit whose other side is used elsewhere in these tests:
    // "s0" and "s256" against "s1" and "s255", "n256" against "n255.40", and "n5.41" against 40
    // places. Others repeat a part that may occur once ("n$$5", "n_5_", "n5bb"), leave a literal
    // open or empty ("n5~%", "n5~~"), or put a literal on a text or date picture. "n99999999999"
    // exceeds a 32-bit int, so the width has to be refused rather than wrap round to some smaller
    // number.
    const char* bad[] = {
        "",         "@",        "x10",       "e12.2",    "p###",   "s",       "s0",       "s256",
        "s5b",      "n",        "n0",        "n256",     "n.2",    "n5.41",   "n5.2.1",   "n$$5",
        "n--5",     "n__5",     "n_5_",      "n5~%",     "n5~~",   "n5bb",    "n5~a~~b~", "~a~n~b~5",
        "n5x",      "n5 ",      "n 5",       "d",        "d3",     "d0",      "d017",     "d08",
        "d1x",      "d1bb",     "t",         "t1",       "t3x",    "~$~s5",   "~$~d1",    "n99999999999",
    };
    // The quotes make the empty picture and the one with a trailing blank recognisable in the
    // output.
    for (const char* text : bad) EXPECT_THROW(Picture::parse(text), PictureError) << '"' << text << '"';
}

// Format, then deformat, at 0, one unit either side, the largest value that
// fits (worked out by hand from W, D, "$" and the separators) and one unit
// more, which shows '#'s and does not read back.
TEST(PictureRoundTrip, EveryNumberToken) {
    // The limit is for positive values; its negative may need one character more. In "n4" it is
    // 999, since 1000 needs a comma and so five characters, while "n_4" has no separators and
    // reaches 9999. In "n$-12.2" it is 999999.99, shown as "$999,999.99" in 11 characters; the
    // next step, "$1,000,000.00", needs 13.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"n2", "99"},
        {"n2b", "99"},
        {"n3", "999"},
        {"n3b", "999"},
        {"n4", "999"},
        {"n5", "9999"},
        {"n6", "99999"},
        {"n6b", "99999"},
        {"n7.2", "999.99"},
        {"n10", "99999999"},
        {"n11b", "999999999"},
        {"n13", "9999999999"},
        {"n_4", "9999"},
        {"n_5", "99999"},
        {"n_5b", "99999"},
        {"n_6", "999999"},
        {"n_6b", "999999"},
        {"n_7", "9999999"},
        {"n_7b", "9999999"},
        {"n_8", "99999999"},
        {"n_10", "9999999999"},
        {"n_10b", "9999999999"},
        {"n_13", "9999999999999"},
        {"n_13b", "9999999999999"},
        {"n6_", "99999"},
        {"n-7b", "999999"},
        {"n-14", "99999999999"},
        {"n5.2", "99.99"},
        {"n5.2b", "99.99"},
        {"n6.2", "999.99"},
        {"n10.2", "999999.99"},
        {"n10.3", "99999.999"},
        {"n11.2", "999999.99"},
        {"n12.2", "9999999.99"},
        {"n14.2", "999999999.99"},
        {"n15.2", "999999999.99"},
        {"n15_.2", "999999999.99"},
        {"n15_.2b", "999999999.99"},
        {"n19_.2", "999999999999.99"},
        {"n19_.2b", "999999999999.99"},
        {"n21.2b", "99999999999999.99"},
        {"n-6.2", "999.99"},
        {"n-7.2", "999.99"},
        {"n-7.2b", "999.99"},
        {"n-11.2b", "999999.99"},
        {"n-11.4", "99999.9999"},
        {"n-12.2", "9999999.99"},
        {"n-13.2", "99999999.99"},
        {"n-14.2", "999999999.99"},
        {"n-14.2b", "999999999.99"},
        {"n-15.2", "999999999.99"},
        {"n-15.2b", "999999999.99"},
        {"n-15_.2", "999999999.99"},
        {"n-16.2", "9999999999.99"},
        {"n-16.5", "99999999.99999"},
        {"N-13.5b", "999999.99999"},
        {"n-17.2", "99999999999.99"},
        {"n-18.2", "999999999999.99"},
        {"n-19.2", "999999999999.99"},
        {"n-19_.2", "999999999999.99"},
        {"n-19_.2b", "999999999999.99"},
        {"n-19_.2B", "999999999999.99"},
        {"n-20.4", "999999999999.9999"},
        {"n-21.2", "99999999999999.99"},
        {"n-21.2b", "99999999999999.99"},
        {"n-21_.2", "99999999999999.99"},
        {"n-21_.2b", "99999999999999.99"},
        {"n-21_.2B", "99999999999999.99"},
        {"n-_11b", "99999999999"},
        {"n-13_", "9999999999"},
        {"n-38.15", "99999999999999999.999999999999999"},
        {"n$-12.2", "999999.99"},
        {"n$-12.2B", "999999.99"},
        {"n$-14.2", "99999999.99"},
        {"n$-15.2", "999999999.99"},
        {"n$-15.2b", "999999999.99"},
        {"n$-16.2", "999999999.99"},
        {"n$-16.2b", "999999999.99"},
        {"n$-16.2B", "999999999.99"},
        {"n$-17.2", "9999999999.99"},
        {"n$-18.2", "99999999999.99"},
        {"n$-21.2", "9999999999999.99"},
        {"n$-21.2b", "9999999999999.99"},
        {"n$-21.2B", "9999999999999.99"},
        {"n$15.2", "999999999.99"},
        {"n4~%~", "999"},
        {"n7.1~%~b", "9999.9"},
        {"n6.2~%~b", "999.99"},
        {"n7.2~%~", "999.99"},
        {"n7.2~%~b", "999.99"},
        {"n8.2~%~", "9999.99"},
        {"n-8.2~%~", "9999.99"},
        {"n10.3~%~", "99999.999"},
        {"n10.3~%~b", "99999.999"},
        {"n~\u20ac~-10.2", "999999.99"},
        {"n6.2~-~", "999.99"},
        {"n~(~6.2~)~", "999.99"},
        {"n~-~6.2", "999.99"},
        {"N3", "999"},
        {"N4", "999"},
    };
    for (const auto& [text, largest] : rows) {
        SCOPED_TRACE(text);
        const Picture p = Picture::parse(text);
        // The smallest step the picture can show: 0.01 for "n7.2" and 1 for "n3". Anything finer
        // would be rounded by format and could not read back equal.
        const Decimal unit = Decimal::fromUnits(1, p.places());
        const Decimal top = Decimal::fromText(largest);
        // Zero matters most for the pictures with "b", where it is shown as blanks and those
        // blanks must read as 0 again. The negative step checks that the sign survives next to "$"
        // and literals.
        for (const Decimal& v : {Decimal(0), unit, -unit, top}) {
            std::string shown = format(v, p);
            // Checked apart from the read-back, so that an overflow shows up as such and not just
            // as text that does not read.
            EXPECT_EQ(shown.find('#'), std::string::npos) << v;
            EXPECT_EQ((int)charCount(shown), p.width());
            EXPECT_EQ(deformatNumber(shown, p), v) << '"' << shown << '"';
        }
        // In "n7.2" this is 999.99 + 0.01 = 1000.00, which takes eight characters as "1,000.00".
        const Decimal over = top + unit;
        EXPECT_EQ(format(over, p), hashes(p.width()));
        // A field filled with '#'s has lost its value, so reading it must fail rather than give 0.
        EXPECT_THROW(deformatNumber(hashes(p.width()), p), DeformatError);
        // The limit follows what format would show, not the length of what was typed. For "n5" the
        // value is 10000: five digits, but "10,000" takes six characters, so it is refused.
        EXPECT_THROW(deformatNumber(over.toText(), p), DeformatError) << over;
    }
}

// Literals that look like signs are the picture's own: a positive amount
// shown with them reads back positive, a negative one negative.
TEST(PictureRoundTrip, LiteralsThatLookLikeSignsKeepTheSign) {
    // The shown texts are for the positive amount. Read without regard to the picture, both would
    // be negative: a trailing minus and parentheses each mean that in typed numbers.
    const std::pair<const char*, const char*> rows[] = {
        {"@n6.2~-~", " 12.50-"},
        {"@n~(~6.2~)~", " (12.50)"},
    };
    const Decimal amount = Decimal::fromText("12.50");
    for (const auto& [text, shown] : rows) {
        SCOPED_TRACE(text);
        const Picture p = Picture::parse(text);
        EXPECT_EQ(format(amount, p), shown);
        EXPECT_EQ(deformatNumber(format(amount, p), p), amount);
        // The amount's own minus has to be told apart from the literal, or this would read back
        // positive.
        EXPECT_EQ(deformatNumber(format(-amount, p), p), -amount) << format(-amount, p);
        // Literals may be left out when typing, and the sign is then taken from the text alone, as
        // on the next line.
        EXPECT_EQ(deformatNumber("12.50", p), amount);
        EXPECT_EQ(deformatNumber("-12.50", p), -amount);
    }
}

// A value whose rounding to the picture's places needs more bits than a
// Decimal holds shows '#'s; formatting never throws.
TEST(PictureFormat, ValuesTooLargeToRoundShowHashes) {
    // A 1 followed by 70 zeros, which a Decimal still holds; scaling it up to 40 places gives 10
    // to the power of 110.
    const Decimal huge = Decimal::fromText("1" + std::string(70, '0'));
    // Width alone explains "n60.40" and "n-20.2", but not the two pictures of 255: with 71 digits,
    // 23 commas, the point and 40 places the number would take 135 characters. There the '#'s come
    // from the rounding step.
    for (const char* text : {"n60.40", "n255.40", "n-20.2", "n$-255.39b"}) {
        const Picture p = Picture::parse(text);
        EXPECT_EQ(format(huge, p), hashes(p.width())) << text;
        EXPECT_EQ(format(-huge, p), hashes(p.width())) << text;
    }
}

TEST(PictureRoundTrip, DatesAndTimes) {
    FixedToday today(DATE(6, 15, 2026));
    // With today in 2026 a two-digit year reads as 1946 to 2045, so the first and fourth dates are
    // the two ends of that window. The 0 is no date, which is shown as blanks and must read back
    // as 0.
    const Date inWindow[] = {DATE(1, 1, 1946), DATE(3, 7, 2016), DATE(2, 29, 2024), DATE(12, 31, 2045), 0};
    for (const char* text : {"d1", "d1b", "D1", "D1B", "d01", "D01", "d01b", "d01B", "d2", "D2", "d8", "d17"}) {
        const Picture p = Picture::parse(text);
        for (Date d : inWindow) EXPECT_EQ(deformatDate(format(d, p), p), d) << text << ' ' << format(d, p);
    }
    // These pictures show the year in four digits, so dates outside the window keep their century.
    // Through "d1" the first date, 1/1/1801, would show the year as 01 and come back as 2001.
    for (const char* text : {"d2", "D2", "d8", "d17"}) {
        const Picture p = Picture::parse(text);
        for (Date d : {kFirstDate, kLastDate, DATE(1, 1, 1900)})
            EXPECT_EQ(deformatDate(format(d, p), p), d) << text << ' ' << format(d, p);
    }
    for (const char* text : {"t3", "T3"}) {
        const Picture p = Picture::parse(text);
        // No time is kept apart from midnight: 0 travels as blanks, while TIME(0, 0) in the loop
        // below travels as "12:00 AM".
        EXPECT_EQ(deformatTime(format(0, p), p), 0);
        // Steps in whole minutes because these pictures show no seconds: 9:30:45 appears as " 9:30
        // AM" and would lose its 45 seconds on the way back.
        for (int minute = 0; minute < 24 * 60; ++minute) {
            Time t = TIME(minute / 60, minute % 60);
            // ASSERT stops at the first minute that differs, where EXPECT could report up to 1440
            // failures for one cause.
            ASSERT_EQ(deformatTime(format(t, p), p), t) << format(t, p);
        }
    }
}

// Reading is more lenient than showing: the text need not have the layout that format would give
// it.
TEST(PictureDeformat, NumbersAsClerksTypeThem) {
    struct Row {
        const char* picture;
        const char* typed;
        const char* expected;
    };
    // The minus may stand before or after "$", at the end, or be written as parentheses, and a "$"
    // is accepted even where the picture has none. Separators are optional, and "n_6" takes a
    // comma it would not show. Extra places are accepted if they are zeros, so "12.500" is 12.5.
    // Blank text is 0. Literals can be left out, moved apart by blanks or followed by the sign, as
    // in "3%-", and "EUR5" reads although the literal ends in a blank.
    const Row rows[] = {
        {"n-15.2", "1,234.50", "1234.5"},
        {"n-15.2", "$1,234.50", "1234.5"},
        {"n-15.2", "-$1,234.50", "-1234.5"},
        {"n-15.2", "$-1,234.50", "-1234.5"},
        {"n-15.2", "1234.5-", "-1234.5"},
        {"n-15.2", "1234.5 -", "-1234.5"},
        {"n-15.2", "(1,234.50)", "-1234.5"},
        {"n-15.2", "($1,234.50)", "-1234.5"},
        {"n-15.2", "( 12 )", "-12"},
        {"n-15.2", "- 12.50", "-12.5"},
        {"n-15.2", "+12", "12"},
        {"n-15.2", "   12   ", "12"},
        {"n-15.2", ".5", "0.5"},
        {"n-15.2", "12.", "12"},
        {"n-15.2", "0012", "12"},
        {"n-15.2", "12.500", "12.5"},
        {"n-15.2", "1,234,567.00", "1234567"},
        {"n-15.2", "", "0"},
        {"n-15.2", "    ", "0"},
        {"n-15.2", "-0.00", "0"},
        {"n-15.2", "-999,999,999.99", "-999999999.99"},
        {"n-15_.2", "1 234.50", "1234.5"},
        {"n-15_.2", "1,234.50", "1234.5"},
        {"n_6", "123456", "123456"},
        {"n_6", "1,234", "1234"},
        {"n7.2~%~", "12.5%", "12.5"},
        {"n7.2~%~", "12.5 %", "12.5"},
        {"n7.2~%~", "-3 %", "-3"},
        {"n7.2~%~", "3%-", "-3"},
        {"n~\u20ac~-10.2", "-\u20ac5.00", "-5"},
        {"n~\u20ac~-10.2", "\u20ac 5", "5"},
        {"n$15.2", "-5", "-5"},
        {"~EUR ~n$10.2", "EUR $1,234.00", "1234"},
        {"~EUR ~n$10.2", "EUR5", "5"},
        {"n10.2b~ USD~", "12USD", "12"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(deformatNumber(row.typed, Picture::parse(row.picture)), Decimal::fromText(row.expected))
            << row.picture << " \"" << row.typed << '"';
    }
}

TEST(PictureDeformat, NumbersThatDoNotReadAreRefused) {
    // Commas that are typed must split off groups of three, so "1,23" and ",123" fail. A number
    // has one sign, which rules out "-5-" and "(-5)", and needs at least one digit. "5%" fails
    // because this picture has no such literal, and a tab is not skipped as a blank is. Unlike
    // format, reading does not round: "12.345" with two places and "1.5" with none are refused.
    // "-10" fails in "n5.2" because it would be shown as "-10.00", six characters wide.
    const std::pair<const char*, const char*> rows[] = {
        {"n-15.2", "abc"},        {"n-15.2", "12a"},     {"n-15.2", "1,23"},   {"n-15.2", "1,2345"},
        {"n-15.2", ",123"},       {"n-15.2", "1,234,"},  {"n-15.2", "1.2.3"},  {"n-15.2", "1,234.5,6"},
        {"n-15.2", "--5"},        {"n-15.2", "-5-"},     {"n-15.2", "(5"},     {"n-15.2", "5)"},
        {"n-15.2", "(-5)"},       {"n-15.2", "$"},       {"n-15.2", "-"},      {"n-15.2", "."},
        {"n-15.2", "12.345"},     {"n-15.2", "12.001"},  {"n-15.2", "1 234,567"}, {"n-15.2", "12 .5"},
        {"n-15.2", "1e5"},        {"n-15.2", "0x10"},    {"n-15.2", "$$5"},    {"n-15.2", "5%"},
        {"n-15.2", "\t5"},        {"n-15.2", "1,000,000,000,000.00"},             {"n3", "1000"},
        {"n3", "-1000"},          {"n3", "1.5"},         {"n5.2", "100"},      {"n5.2", "-10"},
        {"n-38.15", "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"},
    };
    for (const auto& [picture, typed] : rows)
        EXPECT_THROW(deformatNumber(typed, Picture::parse(picture)), DeformatError) << picture << " \"" << typed << '"';
}

TEST(PictureDeformat, RefusalsSayWhatIsWrong) {
    const Picture amount = Picture::parse("n-15.2");
    // Runs the action and returns the text of its DeformatError. If nothing is thrown, the result
    // is "no error", which fails the comparison instead of letting the check pass unnoticed; an
    // exception of another type goes through and fails the test.
    auto message = [](auto read) {
        try {
            read();
        } catch (const DeformatError& e) {
            // Copied into a string because the text belongs to the exception, which is gone once
            // the handler ends.
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { deformatNumber("12.345", amount); }), "\"12.345\" has more than 2 decimal places");
    // A picture without places has its own wording, instead of speaking of more than 0 decimal
    // places.
    EXPECT_EQ(message([&] { deformatNumber("1.5", Picture::parse("n3")); }), "\"1.5\" is not a whole number");
    // The message quotes the text without its surrounding blanks.
    EXPECT_EQ(message([&] { deformatNumber(" 12x ", amount); }), "\"12x\" is not a number");
    EXPECT_EQ(message([&] { deformatNumber("1000", Picture::parse("n3")); }), "\"1000\" is too large for this field");
    // A field wider than the digits a Decimal holds.
    const std::string huge(88, '6');
    // The field itself has room: 88 digits, 29 commas, the point and 40 places take 158 of 255
    // characters. The number of digits is what fails, and it gives the same message as a field
    // that is too narrow.
    EXPECT_EQ(message([&] { deformatNumber(huge, Picture::parse("n255.40")); }),
              "\"" + huge + "\" is too large for this field");
    // Month and day are each in a usual range, so this is refused by the calendar, not by the
    // shape of the text.
    EXPECT_EQ(message([&] { deformatDate("2/30/24", Picture::parse("d1")); }), "\"2/30/24\" is not a valid date");
    EXPECT_EQ(message([&] { deformatTime("25:00", Picture::parse("t3")); }), "\"25:00\" is not a valid time");
}

TEST(PictureDeformat, DatesAsClerksTypeThem) {
    // Without a fixed date the meaning of "45" and "46" would shift as the years pass, and the
    // rows at the edge of the window would start to fail.
    FixedToday today(DATE(6, 15, 2026));
    const Date mar7 = DATE(3, 7, 2016);
    // Numbers are read as month, day, year, but with a month name the day comes first. Digits
    // without separators are split by their count: six as "030716" and eight as "03072016". The
    // years 45 and 46 lie on either side of the window's edge and become 2045 and 1946.
    const std::pair<const char*, Date> rows[] = {
        {"3/7/16", mar7},          {"03/07/16", mar7},        {"3-7-2016", mar7},
        {"3.7.16", mar7},          {"030716", mar7},          {"03072016", mar7},
        {"7 Mar 2016", mar7},      {"7 march 2016", mar7},    {"07-MAR-16", mar7},
        {"  3/7/16  ", mar7},      {"12/31/45", DATE(12, 31, 2045)}, {"1/1/46", DATE(1, 1, 1946)},
        {"2/29/2024", DATE(2, 29, 2024)}, {"12/31/9999", kLastDate}, {"1/1/1801", kFirstDate},
        {"", 0},                   {"   ", 0},
    };
    // One picture serves for the whole table, because it does not limit how a date may be typed:
    // "d1" shows two-digit years, yet "12/31/9999" and "7 Mar 2016" read through it.
    const Picture p = Picture::parse("d1");
    for (const auto& [typed, expected] : rows) EXPECT_EQ(deformatDate(typed, p), expected) << '"' << typed << '"';

    // "12/31/1800" and "1/1/10000" are the days just outside the supported range, and 2023 has no
    // February 29. A year takes two or four digits, so "3/7/6" and "3/7/016" fail, as do runs of
    // five or seven digits, which have no fixed split. Both separators must match, and a month
    // name needs at least three letters and the middle place.
    const char* bad[] = {"2/30/24", "2/29/2023", "13/1/24", "0/5/24", "1/0/24", "1/32/24", "12/31/1800",
                         "1/1/10000", "3/7", "3/7/016", "3/7/6", "abc", "3/7-16", "12345", "0307160",
                         "7 Foo 2016", "7 Ma 2016", "Mar 7 2016", "3//16", "3/7/16x", "########"};
    for (const char* typed : bad) EXPECT_THROW(deformatDate(typed, p), DeformatError) << '"' << typed << '"';
}

TEST(PictureDeformat, TimesAsClerksTypeThem) {
    // Without AM or PM the hour runs from 0 to 23. Digits without a colon keep their last two for
    // the minutes, so "105p" is 13:05, and a bare hour is read when a suffix follows, as in "9a".
    // Seconds are kept although the picture does not show them. Empty text gives 0, no time, which
    // differs from "0:00", midnight.
    const std::pair<const char*, Time> rows[] = {
        {"1:05 PM", TIME(13, 5)},  {"1:05pm", TIME(13, 5)},    {"1:05P", TIME(13, 5)},  {"13:05", TIME(13, 5)},
        {"105p", TIME(13, 5)},     {"0105", TIME(1, 5)},       {"12:00 AM", TIME(0, 0)}, {"12 pm", TIME(12, 0)},
        {"9a", TIME(9, 0)},        {"23:59:59", TIME(23, 59, 59)}, {"0:00", TIME(0, 0)}, {"", 0},
    };
    const Picture p = Picture::parse("t3");
    for (const auto& [typed, expected] : rows) EXPECT_EQ(deformatTime(typed, p), expected) << '"' << typed << '"';

    // With a suffix the hour must be 1 to 12, which excludes both "13:00 PM" and "0:30 AM".
    // Minutes and seconds need two digits, so "1:5" is not taken as 1:05 or 1:50, and "24:00" is
    // not accepted as another way to write midnight.
    const char* bad[] = {"25:00", "24:00", "13:00 PM", "0:30 AM", "12:60", "1:5", "1:05:7", "abc", "1:05 XM",
                         "12345", "m", "1:05:07:09", ":30", "1:", "-1:00", "########"};
    for (const char* typed : bad) EXPECT_THROW(deformatTime(typed, p), DeformatError) << '"' << typed << '"';
}
