#include "vlmap/frame/amount_in_words.h"

#include <gtest/gtest.h>

namespace {

using rt::Decimal;
using vlmap::AmountInWords;

struct Case {
    const char* amount;
    const char* words;
};

TEST(AmountInWords, SpellsChecksAmounts) {
    const Case cases[] = {
        {"0.00", "No/100 Dollars"},
        {"0.45", "45/100 Dollars"},
        {"15.00", "Fifteen and No/100 Dollars"},
        {"15.05", "Fifteen and  5/100 Dollars"},
        {"20.00", "Twenty and No/100 Dollars"},
        {"21.00", "Twenty One and No/100 Dollars"},
        {"100.00", "One Hundred and No/100 Dollars"},
        {"110.00", "One Hundred Ten and No/100 Dollars"},
        {"1234.56", "One Thousand Two Hundred Thirty Four and 56/100 Dollars"},
        {"1000000.00", "One Million and No/100 Dollars"},
        {"13.19", "Thirteen and 19/100 Dollars"},
        {"1001.00", "One Thousand One and No/100 Dollars"},
        {"205019.99", "Two Hundred Five Thousand Nineteen and 99/100 Dollars"},
        {"999999999999999999999.99",
         "Nine Hundred Ninety Nine Quintillion Nine Hundred Ninety Nine Quadrillion "
         "Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion "
         "Nine Hundred Ninety Nine Million Nine Hundred Ninety Nine Thousand "
         "Nine Hundred Ninety Nine and 99/100 Dollars"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountInWords(Decimal::fromText(c.amount), true), c.words) << c.amount;
}

TEST(AmountInWords, WithoutDollarsEndsAtTheCents) {
    EXPECT_EQ(AmountInWords(Decimal::fromText("1234.56"), false),
              "One Thousand Two Hundred Thirty Four and 56/100");
    EXPECT_EQ(AmountInWords(Decimal::fromText("0.00"), false), "No/100");
}

TEST(AmountInWords, RefusesMoreThanTwentyOneDigits) {
    EXPECT_EQ(AmountInWords(Decimal::fromText("1000000000000000000000.00"), true),
              "Too Many Digits (22) The limit is Decimal(23,2).");
}

TEST(AmountInWords, NegativeAmountIsSpelledBySize) {
    EXPECT_EQ(AmountInWords(Decimal::fromText("-15.05"), true), "Minus Fifteen and  5/100 Dollars");
}

TEST(AmountInWords, GroupsEndInOneBlankAndZeroGroupsAreEmpty) {
    EXPECT_EQ(vlmap::GroupInWords("000", 3), "");
    EXPECT_EQ(vlmap::GroupInWords("007", 2), "Seven Thousand ");
    EXPECT_EQ(vlmap::GroupInWords("310", 1), "Three Hundred Ten ");
    EXPECT_EQ(vlmap::DigitInWords(0), "");
    EXPECT_EQ(vlmap::DigitInWords(10), "");
}

}  // namespace
