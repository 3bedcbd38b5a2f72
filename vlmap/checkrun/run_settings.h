#pragma once
// Values of the check-run window that the run reads and writes again: the
// checking account's next numbers and balance, and the laser print height.

#include <cstdint>
#include <string>

#include "runtime/decimal.h"

namespace vlmap {

// FIRSTCHECK and VOUCHERNUMBER from the GLMASTER row of ACCOUNTFIELD (0 when
// the account is missing), past the numbers a check run printed and never
// posted; the answer names those ("2002 to 2013"), empty when there are none.
std::string ReadNextNumbers();

// Tells the user the checks of ACCOUNTFIELD that a check run printed and
// never posted (`names`, as ReadNextNumbers gives them), and where the
// numbers go on; nothing when `names` is empty.
void TellUnpostedChecks(const std::string& names);

// The balance of ACCOUNTFIELD in the highest fiscal period.
rt::Decimal CheckingBalance();

// The name of SYS:LaserPrintHeight's code: "Normal", "Higher", "Lower",
// "Highest", "Lowest"; empty for another code.
std::string PrintHeightName(uint8_t code);

// PRINTHEIGHT, when it names a height, becomes the company's
// SYS:LaserPrintHeight (written only when it changed).
void StorePrintHeight();

// A check number the ledger (GLTRANS) holds for ACCOUNTFIELD already is a
// warning: true when it holds none or the user goes on with it.
bool AcceptCheckNumber(const std::string& number);

}  // namespace vlmap
