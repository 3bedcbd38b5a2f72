#include "runtime/decimal.h"

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

using rt::Dec;
using rt::Decimal;
using rt::DecimalError;

namespace {

Decimal D(const char* s) { return Decimal::fromText(s); }
std::string T(const Decimal& d) { return d.toText(); }

}  // namespace

// ---- exact sums -----------------------------------------------------------

TEST(Decimal, CentsAddUpExactlyWhereADoubleDrifts) {
    Decimal sum;
    double dsum = 0;
    const Decimal cent = D("0.01");
    for (int i = 0; i < 1'000'000; ++i) {
        sum += cent;
        dsum += 0.01;
    }
    EXPECT_EQ(T(sum), "10000.00");
    EXPECT_EQ(sum, Decimal(10000));
    EXPECT_NE(dsum, 10000.0);  // the reason money is never a double
}

TEST(Decimal, PointOnePlusPointTwoIsPointThree) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ(T(D("0.1") + D("0.2")), "0.3");
    EXPECT_NE(0.1 + 0.2, 0.3);
}

TEST(Decimal, SumAndDifferenceTakeTheLargerScale) {
    EXPECT_EQ(T(D("1.5") + D("2.25")), "3.75");
    EXPECT_EQ(T(D("1.50") - D("1.5")), "0.00");
    EXPECT_EQ(T(D("1") - D("2.005")), "-1.005");
    EXPECT_EQ(T(D("-1.25") + D("1.25")), "0.00");
    EXPECT_EQ(T(D("-1.25") - D("1.25")), "-2.50");
    EXPECT_EQ(T(D("0.000000000000000000000000000000000000001") + D("1000000000000000000000")),
              "1000000000000000000000.000000000000000000000000000000000000001");
}

// ---- rounding -------------------------------------------------------------

TEST(Decimal, HalvesRoundAwayFromZero) {
    EXPECT_EQ(T(D("0.005").fitTo(15, 2)), "0.01");
    EXPECT_EQ(T(D("-0.005").fitTo(15, 2)), "-0.01");
    EXPECT_EQ(T(D("0.0049999").fitTo(15, 2)), "0.00");
    EXPECT_EQ(T(D("2.345").fitTo(15, 2)), "2.35");
    EXPECT_EQ(T(D("-2.345").fitTo(15, 2)), "-2.35");
    EXPECT_EQ(T(D("2.345").rounded(2)), "2.35");
    EXPECT_EQ(T(D("-2.345").rounded(2)), "-2.35");
    EXPECT_EQ(T(D("2.5").rounded(0)), "3");
    EXPECT_EQ(T(D("-2.5").rounded(0)), "-3");
    EXPECT_EQ(T(D("2.4999").rounded(0)), "2");
    EXPECT_EQ(T(D("-0.4").rounded(0)), "0");  // no negative zero
    EXPECT_EQ(T(D("1.5").rounded(3)), "1.500");
    EXPECT_EQ(T(D("1250").rounded(-2)), "1300");
    EXPECT_EQ(T(D("-1249.99").rounded(-2)), "-1200");
}

TEST(Decimal, RoundingOfWideValues) {
    // More than 19 places dropped at once, and magnitudes past 64 bits.
    EXPECT_EQ(T(D("0.4999999999999999999999999").rounded(0)), "0");
    EXPECT_EQ(T(D("0.5000000000000000000000000").rounded(0)), "1");
    EXPECT_EQ(T(D("-123456789012345678901234.5").rounded(0)), "-123456789012345678901235");
    EXPECT_EQ(T(D("123456789012345678901234.449").rounded(1)), "123456789012345678901234.4");
    EXPECT_EQ(T(D("1.23456789012345678901234567890123456789").rounded(30)),
              "1.234567890123456789012345678901");
    EXPECT_EQ(T(D("2.675").truncated(1)), "2.6");
    EXPECT_EQ(T(D("-2.675").truncated(2)), "-2.67");
}

TEST(Decimal, RoundToAStepMuchWiderThanTheValue) {
    std::string wideStep = "8599146692855398781471636307721154089845979785522592683126872435281758233";
    EXPECT_EQ(T(ROUND(D("-29.80083237"), Decimal::fromText(wideStep + ".83"))), "0.00");
    EXPECT_EQ(T(ROUND(Decimal::fromText(wideStep), Decimal::fromText(wideStep + ".5"))), wideStep + ".5");
}

TEST(Decimal, RoundToAStep) {
    EXPECT_EQ(T(ROUND(D("2.345"), D("0.01"))), "2.35");
    EXPECT_EQ(T(ROUND(D("-2.345"), D("0.01"))), "-2.35");
    EXPECT_EQ(T(ROUND(D("1.025"), D("0.05"))), "1.05");
    EXPECT_EQ(T(ROUND(D("1.024"), D("0.05"))), "1.00");
    EXPECT_EQ(T(ROUND(D("1.074"), D("0.05"))), "1.05");
    EXPECT_EQ(T(ROUND(D("1.075"), D("0.05"))), "1.10");
    EXPECT_EQ(T(ROUND(D("-1.025"), D("0.05"))), "-1.05");
    EXPECT_EQ(T(ROUND(D("7"), D("0.25"))), "7.00");
    EXPECT_EQ(T(ROUND(D("1234"), D("100"))), "1200");
    EXPECT_EQ(T(ROUND(D("1250"), D("100"))), "1300");
    EXPECT_EQ(T(ROUND(D("10"), D("3"))), "9");
    EXPECT_EQ(T(ROUND(D("12.3456"), D("-0.01"))), "12.35");  // the step's sign is ignored
    EXPECT_THROW(ROUND(D("1"), D("0")), DecimalError);
}

// ---- products and quotients ------------------------------------------------

TEST(Decimal, ProductsAreExact) {
    EXPECT_EQ(T(D("1.25") * D("0.2")), "0.250");
    EXPECT_EQ(T(D("-3") * D("0.5")), "-1.5");
    EXPECT_EQ(T(D("-3") * D("-0.5")), "1.5");
    EXPECT_EQ(T(D("0") * D("-0.5")), "0.0");
    EXPECT_EQ(T(D("12345678901.23") * D("98765432109.87")), "1219326311369686022238.1401");
}

TEST(Decimal, LargestUnitCostTimesLargestQuantity) {
    Dec<31, 15> cost = D("9999999999999999.999999999999999");
    Dec<15, 4> qty = D("99999999999.9999");
    Decimal product = cost * qty;
    EXPECT_EQ(T(product), "999999999999998999999999999.9999000000000000001");
    EXPECT_EQ(T(product.rounded(2)), "999999999999999000000000000.00");
    EXPECT_EQ(T((-cost.value() * qty).rounded(2)), "-999999999999999000000000000.00");
    // Too wide for a (23,2) total, and said so; a (31,2) holds it.
    EXPECT_THROW((Dec<23, 2>(product)), DecimalError);
    EXPECT_EQ(T(Dec<31, 2>(product)), "999999999999999000000000000.00");
    EXPECT_FALSE(product.fits(23, 2));
}

TEST(Decimal, ProductScaleIsCappedAtMaxScale) {
    Decimal tiny = D("0.000000000000000000000000000001");  // 30 places
    Decimal p = tiny * D("0.0000000000000000000000000000015");  // 31 places
    EXPECT_EQ(p.scale(), Decimal::kMaxScale);
    EXPECT_EQ(T(p), "0.0000000000000000000000000000000000000000");  // 1.5e-61 rounds to 0
    Decimal q = D("0.00000000000000000001") * D("0.000000000000000000015");  // 20 + 21
    EXPECT_EQ(T(q), "0.0000000000000000000000000000000000000002");  // 1.5e-40 → 2e-40
}

TEST(Decimal, QuotientsAreCutAtTheDivisionScale) {
    EXPECT_EQ(T(D("1") / D("3")), "0.333333333333333333333333333333");
    EXPECT_EQ(T(D("2") / D("3")), "0.666666666666666666666666666666");
    EXPECT_EQ(T(D("-2") / D("3")), "-0.666666666666666666666666666666");
    EXPECT_EQ(T(D("2") / D("-3")), "-0.666666666666666666666666666666");
    EXPECT_EQ(D("10") / D("4"), D("2.5"));
    EXPECT_EQ((D("10") / D("4")).scale(), Decimal::kDivisionScale);
    EXPECT_EQ(T((D("2") / D("3")).rounded(2)), "0.67");
    EXPECT_EQ(T((D("1") / D("3") * D("3")).rounded(2)), "1.00");
    EXPECT_EQ(T(D("1234567.891") / D("0.07")), "17636684.157142857142857142857142857142");
    EXPECT_EQ(T(D("9999999999999999.999999999999999") / D("0.0001")),
              "99999999999999999999.999999999990000000000000000000");
    EXPECT_EQ(D("0.000000000000000000000000000000000000001") / D("1000"), Decimal());
}

TEST(Decimal, WideDivisorsCorrectAnOverestimatedQuotientDigit) {
    // Operands built from 32-bit digits 0x80000000, 0xFFFFFFFF...: the long
    // division's estimated quotient digit is one too large and is corrected.
    EXPECT_EQ(T(ROUND(D("730750819175875009562478274122807990785996226562"),
                      D("39614081284802284915926237182"))),
              "730750819175875009562478273975234038183434911748");
    EXPECT_EQ(T(ROUND(D("57896044605178124387625825211551969167060469966358854505243890637141526446078"),
                      D("79228162495817593532719300607"))),
              "57896044605178124387625825211551969167060469966358854505437581449889706934272");
    EXPECT_EQ(T(D("1234567890123456789012345678901234567890") / D("98765432109876543210.123")),
              "12499999886093750001.533260936486746953121414906764");
}

TEST(Decimal, DivisionByZeroThrows) {
    EXPECT_THROW(D("1") / D("0"), DecimalError);
    EXPECT_THROW(D("0") / D("0.00"), DecimalError);
    Decimal x = D("5");
    EXPECT_THROW(x /= Decimal(), DecimalError);
}

// ---- limits ---------------------------------------------------------------

TEST(Decimal, FitToRefusesTooManyDigits) {
    EXPECT_EQ(T(D("999.994").fitTo(5, 2)), "999.99");
    EXPECT_THROW(D("999.995").fitTo(5, 2), DecimalError);  // rounds to 1000.00
    EXPECT_THROW(D("1000").fitTo(5, 2), DecimalError);
    EXPECT_THROW(D("-1000").fitTo(5, 2), DecimalError);
    EXPECT_TRUE(D("-999.99").fits(5, 2));
    EXPECT_FALSE(D("100").fits(2, 0));
    EXPECT_TRUE(D("0.5").fits(2, 2));
    EXPECT_FALSE(D("1").fits(2, 2));
    EXPECT_EQ(T(D("0.995").fitTo(3, 3)), "0.995");
    EXPECT_THROW(D("0.9995").fitTo(3, 3), DecimalError);
    EXPECT_EQ(T(D("12").fitTo(9, 4)), "12.0000");
}

TEST(Decimal, DecAssignmentRoundsAndRefuses) {
    Dec<5, 2> a;
    EXPECT_EQ(T(a), "0.00");
    a = D("123.456");
    EXPECT_EQ(T(a), "123.46");
    EXPECT_THROW(a = D("1000.00"), DecimalError);
    EXPECT_EQ(T(a), "123.46");  // unchanged after the refusal
    EXPECT_THROW((Dec<3, 0>(1000)), DecimalError);
    EXPECT_THROW((Dec<3, 0>(D("999.5"))), DecimalError);
    Dec<3, 0> b = 999;
    EXPECT_EQ(T(b), "999");
    Dec<11, 2> total;
    total += a;
    total += a;
    total -= D("0.01");
    EXPECT_EQ(T(total), "246.91");
    total *= D("0.5");
    EXPECT_EQ(T(total), "123.46");  // 123.455 rounds up
    total /= 3;
    EXPECT_EQ(T(total), "41.15");
    Dec<9, 2> small = D("9999999.99");
    EXPECT_THROW(small += D("0.01"), DecimalError);
}

TEST(Decimal, DecTakesEveryIntegerType) {
    long l = 7;
    unsigned long ul = 8;
    short s = -9;
    long long ll = 1234567890123LL;
    Dec<9, 0> a = l;
    Dec<9, 0> b(ul);
    Dec<9, 0> c = s;
    Dec<15, 2> d = ll;
    EXPECT_EQ(T(a), "7");
    EXPECT_EQ(T(b), "8");
    EXPECT_EQ(T(c), "-9");
    EXPECT_EQ(T(d), "1234567890123.00");
    a = 42L;
    EXPECT_EQ(T(a), "42");
    Dec<15, 2> e = a;  // from a narrower field
    EXPECT_EQ(T(e), "42.00");
    EXPECT_EQ(a + e, Decimal(84));
    EXPECT_TRUE(a == e);
    EXPECT_TRUE(a < D("42.01"));
}

TEST(Decimal, Overflow256BitsIsAnError) {
    std::string nines(77, '9');  // 10^77 - 1 < 2^256
    Decimal big = Decimal::fromText(nines);
    EXPECT_EQ(T(big), nines);
    EXPECT_THROW(big * Decimal(10), DecimalError);
    EXPECT_THROW(big + big, DecimalError);
    EXPECT_THROW(big * big, DecimalError);
    EXPECT_THROW(big / D("0.5"), DecimalError);
    EXPECT_THROW(big.rounded(1), DecimalError);
    EXPECT_FALSE(big.fits(78, 1));
    EXPECT_EQ(T(big - big), "0");
    Decimal out;
    EXPECT_FALSE(Decimal::tryFromText(std::string(78, '9'), out));
    EXPECT_THROW(Decimal::fromText(std::string(78, '9')), DecimalError);
}

// ---- text -----------------------------------------------------------------

TEST(Decimal, ReadsPlainNumberText) {
    EXPECT_EQ(T(D("-1234.56")), "-1234.56");
    EXPECT_EQ(T(D("+7")), "7");
    EXPECT_EQ(T(D(".5")), "0.5");
    EXPECT_EQ(T(D("12.")), "12");
    EXPECT_EQ(T(D("  -0.010  ")), "-0.010");
    EXPECT_EQ(T(D("-0.00")), "0.00");
    EXPECT_EQ(T(D("007.50")), "7.50");
    for (const char* bad : {"", " ", ".", "-", "+.", "1,000", "$5", "1e5", "1.2.3", "- 1", "12a", "0x10"}) {
        Decimal out;
        EXPECT_FALSE(Decimal::tryFromText(bad, out)) << bad;
        EXPECT_THROW(Decimal::fromText(bad), DecimalError) << bad;
    }
}

TEST(Decimal, TextOfMoreThanMaxScalePlacesIsRounded) {
    std::string t = "0." + std::string(39, '0') + "15";  // 41 places
    EXPECT_EQ(T(Decimal::fromText(t)), "0." + std::string(39, '0') + "2");
}

TEST(Decimal, TextRoundTrips) {
    for (const char* s : {"0", "0.00", "0.01", "-0.01", "1", "-1", "123.45", "-99999999999999999999.99",
                          "18446744073709551615", "18446744073709551616", "-18446744073709551617.5",
                          "0.000000000000000000000000000001", "9999999999999999.999999999999999",
                          "115792089237316195423570985008687907853269984665640564039457584007913129639935"})
        EXPECT_EQ(T(D(s)), s);
    std::mt19937_64 rng(42);
    for (int i = 0; i < 20000; ++i) {
        uint64_t u = rng() >> (rng() % 64);
        int scale = (int)(rng() % 25);
        bool neg = rng() & 1;
        std::string digits = std::to_string(u);
        if ((int)digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
        if (scale) digits.insert(digits.size() - scale, ".");
        if (neg && u != 0) digits.insert(0, "-");
        Decimal d = Decimal::fromText(digits);
        ASSERT_EQ(T(d), digits);
        ASSERT_EQ(d.scale(), scale);
        ASSERT_EQ(Decimal::fromText(T(d)), d);
        // Wide values: 23 more leading digits.
        std::string wide = digits;
        wide.insert(neg && u != 0 ? 1 : 0, "98765432109876543210123");
        ASSERT_EQ(T(Decimal::fromText(wide)), wide);
    }
}

TEST(Decimal, TextRoundedToPlaces) {
    EXPECT_EQ(D("2.345").toText(2), "2.35");
    EXPECT_EQ(D("2").toText(2), "2.00");
    EXPECT_EQ(D("-0.004").toText(2), "0.00");
    EXPECT_EQ(D("1234.5").toText(0), "1235");
}

TEST(Decimal, FromUnits) {
    EXPECT_EQ(T(Decimal::fromUnits(12345, 2)), "123.45");
    EXPECT_EQ(T(Decimal::fromUnits(-5, 3)), "-0.005");
    EXPECT_EQ(T(Decimal::fromUnits(5, 0)), "5");
    EXPECT_EQ(T(Decimal::fromUnits(5, -3)), "5000");
    EXPECT_THROW(Decimal::fromUnits(1, 41), DecimalError);
}

TEST(Decimal, StreamsItsText) {
    std::ostringstream os;
    os << D("-1.50") << ' ' << Dec<5, 1>(D("2.25"));
    EXPECT_EQ(os.str(), "-1.50 2.3");
}

// ---- doubles ----------------------------------------------------------------

TEST(Decimal, FromDoubleRoundsTheTypedValue) {
    EXPECT_EQ(T(Decimal::fromDouble(2.675, 2)), "2.68");  // binary 2.67499999...
    EXPECT_EQ(T(Decimal::fromDouble(-2.675, 2)), "-2.68");
    EXPECT_EQ(T(Decimal::fromDouble(1.005, 2)), "1.01");
    EXPECT_EQ(T(Decimal::fromDouble(0.1 + 0.2, 2)), "0.30");
    EXPECT_EQ(T(Decimal::fromDouble(0.1 + 0.2, 20)), "0.30000000000000004000");
    EXPECT_EQ(T(Decimal::fromDouble(0.005, 2)), "0.01");
    EXPECT_EQ(T(Decimal::fromDouble(-0.005, 2)), "-0.01");
    EXPECT_EQ(T(Decimal::fromDouble(0.0049, 2)), "0.00");
    EXPECT_EQ(T(Decimal::fromDouble(-0.0, 2)), "0.00");
    EXPECT_EQ(T(Decimal::fromDouble(12, 0)), "12");
    EXPECT_EQ(T(Decimal::fromDouble(1e20, 0)), "100000000000000000000");
    EXPECT_EQ(T(Decimal::fromDouble(123456789.125, 2)), "123456789.13");
    EXPECT_EQ(T(Decimal::fromDouble(5e-324, 2)), "0.00");
    EXPECT_EQ(T(Decimal::fromDouble(0.125, 2)), "0.13");
    EXPECT_EQ(T(Decimal::fromDouble(1.5e-7, 7)), "0.0000002");
    // Large values keep their shortest digits, not the binary expansion.
    EXPECT_EQ(T(Decimal::fromDouble(7.008500417164205e27, 0)), "7008500417164205000000000000");
    EXPECT_EQ(T(Decimal::fromDouble(2373943989755086000.0, 1)), "2373943989755086000.0");
    EXPECT_THROW(Decimal::fromDouble(NAN, 2), DecimalError);
    EXPECT_THROW(Decimal::fromDouble(INFINITY, 2), DecimalError);
    EXPECT_THROW(Decimal::fromDouble(1e300, 2), DecimalError);
}

TEST(Decimal, ToDouble) {
    EXPECT_EQ(D("0.1").toDouble(), 0.1);
    EXPECT_EQ(D("-2.675").toDouble(), -2.675);
    EXPECT_EQ(D("123456789012345678901234567890").toDouble(), 123456789012345678901234567890.0);
    EXPECT_EQ(D("0.000000000000000000000000000001").toDouble(), 1e-30);
    EXPECT_EQ(Decimal().toDouble(), 0.0);
}

TEST(Decimal, ToInt) {
    EXPECT_EQ(D("12.99").toInt(), 12);
    EXPECT_EQ(D("-12.99").toInt(), -12);
    EXPECT_EQ(D("9223372036854775807").toInt(), INT64_MAX);
    EXPECT_EQ(D("-9223372036854775808.9").toInt(), INT64_MIN);
    EXPECT_THROW(D("9223372036854775808").toInt(), DecimalError);
    EXPECT_THROW(D("-9223372036854775809").toInt(), DecimalError);
    EXPECT_EQ(Decimal(INT64_MIN).toInt(), INT64_MIN);
}

TEST(Decimal, ToUnitsRoundsToThePlacesAndReadsBackThroughFromUnits) {
    struct Case {
        const char* text;
        int places;
        long long units;
    } cases[] = {{"1234.56", 2, 123456}, {"-1234.565", 2, -123457}, {"0.004", 2, 0}, {"-0.004", 2, 0},
                 {"7", 3, 7000},         {"0.5", 0, 1},            {"999999999999999.99", 2, 99999999999999999}};
    for (const Case& c : cases) {
        EXPECT_EQ(D(c.text).toUnits(c.places), c.units) << c.text;
        EXPECT_EQ(Decimal::fromUnits(c.units, c.places), D(c.text).rounded(c.places)) << c.text;
    }
    EXPECT_THROW(D("92233720368547758.08").toUnits(2), DecimalError);
}

// ---- comparisons ------------------------------------------------------------

TEST(Decimal, ComparisonsIgnoreScale) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_LT(D("1.5"), D("1.51"));
    EXPECT_LT(D("-1.5"), D("-1.49"));
    EXPECT_LT(D("-0.01"), D("0"));
    EXPECT_GT(D("100"), D("99.999999999999999999999999"));
    EXPECT_EQ(D("100"), D("100.000000000000000000000000000000000000"));
    EXPECT_LT(D("18446744073709551615"), D("18446744073709551616"));
    EXPECT_GT(D("-18446744073709551615"), D("-18446744073709551616"));
    EXPECT_EQ(D("5"), 5);
    EXPECT_TRUE(D("5.00") == Decimal(5L));
    EXPECT_EQ(D("1.25") <=> D("1.250"), std::strong_ordering::equal);
}

TEST(Decimal, Properties) {
    EXPECT_EQ(D("-12.50").sign(), -1);
    EXPECT_EQ(D("0.00").sign(), 0);
    EXPECT_TRUE(D("-0.00").isZero());
    EXPECT_EQ(D("12.50").scale(), 2);
    EXPECT_EQ(D("12345.6").integerDigits(), 5);
    EXPECT_EQ(D("0.999").integerDigits(), 0);
    EXPECT_EQ(D("-1").integerDigits(), 1);
    EXPECT_EQ(D("123456789012345678901234.5").integerDigits(), 24);
    EXPECT_EQ(D("10000000000000000000").integerDigits(), 20);
    EXPECT_EQ(D("0.0000000000000000000000000001").integerDigits(), 0);
    EXPECT_EQ(D("1000000000000000000000000000000000000000.0000000000000000000000000001").integerDigits(), 40);
    EXPECT_EQ(T(D("-3.5").abs()), "3.5");
    EXPECT_EQ(T(-D("3.5")), "-3.5");
    EXPECT_EQ(T(-D("0.0")), "0.0");
    EXPECT_EQ(T(Decimal(-7)), "-7");
    EXPECT_EQ(T(Decimal(18446744073709551615ULL)), "18446744073709551615");
}

TEST(Decimal, DecFromAnotherDec) {
    Dec<9, 0> a = 42;
    Dec<15, 2> e;
    e = a;
    EXPECT_EQ(T(e), "42.00");
    Dec<5, 1> f;
    f = Dec<9, 2>(D("12.25"));
    EXPECT_EQ(T(f), "12.3");
    EXPECT_THROW((f = Dec<9, 2>(D("10000"))), DecimalError);
    Dec<5, 1> g = f;
    EXPECT_EQ(g, f);
}

TEST(Decimal, MixesWithIntegerLiterals) {
    Dec<9, 2> a = D("2.50");
    EXPECT_TRUE(a > 2);
    EXPECT_TRUE(0 < a);
    EXPECT_TRUE(a.value() * 2 == 5);
    EXPECT_EQ(T(a + 1), "3.50");
    EXPECT_EQ(T(3L - a), "0.50");
    EXPECT_FALSE(a == 0);
    EXPECT_TRUE(Decimal() == 0);
    static_assert(!std::is_constructible_v<Decimal, double>);
    static_assert(!std::is_convertible_v<double, Dec<9, 2>>);
}
