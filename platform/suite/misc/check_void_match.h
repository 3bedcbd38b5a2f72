#pragma once
// Which posted payment rows and ledger lines make up a check to be voided:
// the void form shows them side by side and the void posting reverses them,
// so both match a check the same way.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/gl_files.h"
#include "suite/data/payment_files.h"

namespace suite {

// The check a void names.
struct VoidedCheck {
    uint32_t vendor = 0;
    std::string checkNumber;      // matched without regard to case
    rt::Date checkDate = 0;       // 0: any date
    std::string checkingAccount;  // blank: any account
    uint32_t paymentId = 0;       // a card payment: that one payment row
    int32_t journal = 0;          // the journal that posted it; 0: any
};
VoidedCheck voidedCheck(const APVOIDRecord& row);

struct CheckMatch {
    // The check's posted payment rows (APIP:Posted 1) of the vendor's
    // invoices, in check-number key order.
    std::vector<APINVPMTRecord> payments;
    // Its posted "A/P" ledger lines (of its journal when it names one) on
    // its checking account (on the accounts its rows were paid from when the
    // void names none; for a card payment only the line the row names), in
    // check-number key order.
    std::vector<GLTRANSRecord> cashLines;
    rt::Decimal paymentTotal;  // the rows' amounts paid and retention paid
    rt::Decimal ledgerTotal;   // the cash lines' credits less their debits
    bool reversal = false;     // a row reverses another: the check is a void
    bool reversed = false;     // a row has a reversal: the check was voided
};

// Reads through buffers of its own; the files need not be open.
CheckMatch matchCheck(const VoidedCheck& check);

// "check 501 of vendor 12", as postings name a check.
std::string checkName(const std::string& number, uint32_t vendor);

}  // namespace suite
