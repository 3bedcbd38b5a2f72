#include "suite/misc/french_words.h"

#include <cctype>
#include <string>

#include "suite/data/call_log.h"
#include "suite/data/globals.h"

namespace {

const char* const kUnits[20] = {"",     "un",    "deux",     "trois",    "quatre",   "cinq",    "six",
                                "sept", "huit",  "neuf",     "dix",      "onze",     "douze",   "treize",
                                "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
const char* const kTens[7] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};

// 1 to 99 in words; empty for 0.
std::string belowHundred(int n) {
    if (n < 20) return kUnits[n];
    int tens = n / 10, units = n % 10;
    if (tens == 7) return units == 1 ? "soixante et onze" : std::string("soixante-") + kUnits[10 + units];
    if (tens == 8) return units == 0 ? "quatre-vingts" : std::string("quatre-vingt-") + kUnits[units];
    if (tens == 9) return std::string("quatre-vingt-") + kUnits[10 + units];
    std::string words = kTens[tens];
    if (units == 1) return words + " et un";
    return units == 0 ? words : words + "-" + kUnits[units];
}

// 1 to 999 in words; empty for 0. "cents" and "quatre-vingts" keep their
// plural "s" only at the end of the number.
std::string belowThousand(int n) {
    int hundreds = n / 100, rest = n % 100;
    std::string words;
    if (hundreds == 1) words = "cent";
    if (hundreds > 1) words = std::string(kUnits[hundreds]) + (rest ? " cent" : " cents");
    if (rest) words += (words.empty() ? "" : " ") + belowHundred(rest);
    return words;
}

// A whole number in words, groups of three from "mille" up to "billion".
std::string wholeInWords(long long n) {
    static const char* const scales[] = {"", "mille", "million", "milliard", "billion"};
    std::string words;
    long long divisor = 1000000000000LL;
    for (int scale = 4; scale >= 0; --scale, divisor /= 1000) {
        int group = int(n / divisor % 1000);
        if (group == 0) continue;
        std::string part;
        if (scale == 1) {
            part = belowThousand(group);
            // "deux cent mille", "quatre-vingt mille": no plural before "mille".
            if (part.ends_with("cents") || part.ends_with("vingts")) part.pop_back();
            part = group == 1 ? "mille" : part + " mille";
        } else if (scale > 1) {
            part = belowThousand(group) + " " + scales[scale] + (group > 1 ? "s" : "");
        } else {
            part = belowThousand(group);
        }
        words += (words.empty() ? "" : " ") + part;
    }
    return words;
}

}  // namespace

void NUM2WORDSFRENCH() {
    rt::Decimal amount = DECIMALVARIABLE.value();
    suite::logCall("NUM2WORDSFRENCH", {{"amount", amount.toText()}});
    rt::Decimal magnitude = amount.abs();
    long long whole = magnitude.truncated(0).toInt();
    long long cents = ((magnitude - rt::Decimal(whole)) * rt::Decimal(100)).rounded(0).toInt();
    std::string words = wholeInWords(whole);
    if (amount.sign() < 0) words = "moins " + (words.empty() ? std::string("zéro") : words);
    std::string centsText = std::string(cents < 10 ? "0" : "") + std::to_string(cents) + "/100";
    std::string text = words.empty() ? centsText : words + " et " + centsText;
    text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    REPORTFILTER = text;
}
