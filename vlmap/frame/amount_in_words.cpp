#include "vlmap/frame/amount_in_words.h"

namespace vlmap {

namespace {

constexpr int kDigits = 21;

const char* const kTeens[] = {" Ten",     " Eleven",  " Twelve",    " Thirteen", " Fourteen",
                              " Fifteen", " Sixteen", " Seventeen", " Eighteen", " Nineteen"};
const char* const kTens[] = {"",       "",       " Twenty",  " Thirty", " Forty",
                             " Fifty", " Sixty", " Seventy", " Eighty", " Ninety"};
const char* const kScales[] = {"",          "",          " Thousand",    " Million",
                               " Billion",  " Trillion", " Quadrillion", " Quintillion"};

}  // namespace

std::string DigitInWords(int digit) {
    static const char* const words[] = {"",     " One", " Two",   " Three", " Four",
                                        " Five", " Six", " Seven", " Eight", " Nine"};
    return digit >= 1 && digit <= 9 ? words[digit] : "";
}

std::string GroupInWords(const std::string& digits, int index) {
    if (digits.size() != 3 || index < 1 || index > 7) return "";
    int hundreds = digits[0] - '0';
    int tens = digits[1] - '0';
    int units = digits[2] - '0';
    int lastTwo = tens * 10 + units;

    std::string words;
    if (lastTwo < 10)
        words = DigitInWords(units);
    else if (lastTwo < 20)
        words = kTeens[lastTwo - 10];
    else
        words = std::string(kTens[tens]) + DigitInWords(units);
    if (hundreds != 0) words = DigitInWords(hundreds) + " Hundred" + words;
    if (words.empty()) return words;
    words += kScales[index];
    // Every group ends in one blank so that groups join without separators.
    return words.substr(1) + " ";
}

std::string AmountInWords(const rt::Decimal& amount, bool dollars) {
    // Callers pass check amounts, which are never negative; a negative
    // amount is spelled by its size with "Minus " in front rather than as
    // garbled digits.
    if (amount.sign() < 0) return "Minus " + AmountInWords(amount.abs(), dollars);

    rt::Decimal whole = amount.truncated(0);
    std::string integer = whole.toText();
    if (integer.size() > static_cast<std::size_t>(kDigits))
        return "Too Many Digits (" + std::to_string(integer.size()) +
               ") The limit is Decimal(23,2).";
    int integerDigits = whole.isZero() ? 0 : static_cast<int>(integer.size());
    integer.insert(0, kDigits - integer.size(), '0');

    long long cents = ((amount - whole) * rt::Decimal(100)).truncated(0).toInt();

    std::string words;
    for (int index = 1; index <= 7; ++index) {
        int last = kDigits - 3 * (index - 1);  // 1-based position of the group's last digit
        if (last < kDigits - integerDigits) break;
        words = GroupInWords(integer.substr(last - 3, 3), index) + words;  // ASCII: digits
    }

    if (!words.empty()) words += "and ";
    if (cents == 0)
        words += "No";
    else
        words += (cents < 10 ? " " : "") + std::to_string(cents);
    words += "/100";
    if (dollars) words += " Dollars";
    return words;
}

}  // namespace vlmap
