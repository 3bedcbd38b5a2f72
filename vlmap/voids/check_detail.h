#pragma once
// What the check void form shows of a check: the invoices it paid, from its
// payment rows, beside its ledger lines. Both sides are found by
// suite::matchCheck, the matching the void posting reverses, so the form
// accepts exactly the checks the posting can void.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/payment_files.h"

namespace vlmap {

// One invoice paid by the check (InvoiceQueue).
struct InvoicePaid {
    uint32_t IQRECORDID = 0;  // API:InvoiceID
    std::string IQINVOICENO;
    std::string IQDESCRIPTION;
    rt::Decimal IQAMOUNTPAID;  // amount paid plus retention paid
};

// One ledger line of the check (GLQueue): a credit counts positive.
struct CheckLedgerLine {
    rt::Date GQDATE = 0;
    std::string GQFPLABEL;
    std::string GQDESC;
    rt::Decimal GQAMOUNT;
    uint32_t GQTRANSID = 0;
    std::string GQCHECKNO;
    uint32_t GQFP = 0;
};

struct CheckDetail {
    std::vector<InvoicePaid> invoices;     // by invoice id
    std::vector<CheckLedgerLine> lines;    // by date
    rt::Decimal netAmount;                 // APVD:NetAmount
    rt::Decimal ledgerTotal;               // NETGLTAMOUNT
    // An invoice the check did not settle alone (its first payment row with
    // the discount short of the approved amount) or a retention invoice.
    bool partialPayment = false;
};

// The detail of the check the void row names (vendor, number, date when
// set, checking account when set, card payment row when set).
CheckDetail LoadCheckDetail(const APVOIDRecord& row);

}  // namespace vlmap
