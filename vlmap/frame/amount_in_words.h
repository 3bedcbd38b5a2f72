#pragma once
// The written-out amount line of a check: 1234.56 becomes
// "One Thousand Two Hundred Thirty Four and 56/100 Dollars".

#include <string>

#include "runtime/decimal.h"

namespace vlmap {

// The amount in English words with its cents as "nn/100"; " Dollars" is
// added when `dollars` is set. More than 21 integer digits gives the
// "Too Many Digits" text instead.
std::string AmountInWords(const rt::Decimal& amount, bool dollars);
// The words of one group of three digits ("205") with the scale word of its
// index (1 units, 2 thousands … 7 quintillions), ending in one blank; empty
// for "000".
std::string GroupInWords(const std::string& digits, int index);
// " One" … " Nine" for 1 to 9, empty otherwise.
std::string DigitInWords(int digit);

}  // namespace vlmap
