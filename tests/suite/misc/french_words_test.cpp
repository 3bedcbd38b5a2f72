// NUM2WORDSFRENCH writes the amount of DECIMALVARIABLE in French words into
// REPORTFILTER.

#include "suite/misc/french_words.h"

#include <gtest/gtest.h>

#include "suite/data/call_log.h"
#include "suite/data/globals.h"

namespace {

// Runs a table of amounts through NUM2WORDSFRENCH, which takes no arguments: the amount goes in
// through DECIMALVARIABLE and the words come back in REPORTFILTER. After the loop the call log
// must hold the last amount, and both globals are cleared so that later tests do not inherit them.
TEST(FrenchWords, AmountsAreWrittenInFrenchWords) {
    struct Case {
        const char* amount;
        const char* words;
    };
    // Vingt and cent take an s only where nothing follows them in their group, and not before
    // mille: 80 gives Quatre-vingts, but 81 and 80000 give Quatre-vingt. Below one, only the
    // fraction is written.
    const Case cases[] = {
        {"1234.56", "Mille deux cent trente-quatre et 56/100"},
        {"0.45", "45/100"},
        {"0.00", "00/100"},
        {"15.05", "Quinze et 05/100"},
        {"17", "Dix-sept et 00/100"},
        {"21", "Vingt et un et 00/100"},
        {"71", "Soixante et onze et 00/100"},
        {"77", "Soixante-dix-sept et 00/100"},
        {"80", "Quatre-vingts et 00/100"},
        {"81", "Quatre-vingt-un et 00/100"},
        {"91", "Quatre-vingt-onze et 00/100"},
        {"99", "Quatre-vingt-dix-neuf et 00/100"},
        {"100", "Cent et 00/100"},
        {"200", "Deux cents et 00/100"},
        {"201", "Deux cent un et 00/100"},
        {"1001", "Mille un et 00/100"},
        {"2080", "Deux mille quatre-vingts et 00/100"},
        {"80000", "Quatre-vingt mille et 00/100"},
        {"200000", "Deux cent mille et 00/100"},
        {"1000000", "Un million et 00/100"},
        {"2000000", "Deux millions et 00/100"},
        {"3000200001.10", "Trois milliards deux cent mille un et 10/100"},
    };
    for (const Case& c : cases) {
        DECIMALVARIABLE = rt::Decimal::fromText(c.amount);
        NUM2WORDSFRENCH();
        EXPECT_EQ(REPORTFILTER, c.words) << c.amount;
    }
    EXPECT_EQ(suite::lastCall("NUM2WORDSFRENCH").input("amount"), "3000200001.10");
    DECIMALVARIABLE = 0;
    REPORTFILTER = "";
}

}  // namespace
