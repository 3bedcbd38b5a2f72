#pragma once
// The trade invoice form's own values besides the record buffers: what the
// vendor routines, the commands and the save read and set.

#include <cstdint>

#include "runtime/decimal.h"
#include "runtime/text.h"

namespace vlmap {

struct TradeFormValues {
    rt::Text<10> enteredVendor;   // "Vendor # (or name)" as typed
    rt::Text<50> vendorName;      // the vendor chosen by name
    rt::Text<40> vendorLines[3];  // the vendor box: phone, fax, contact or the address
    rt::Text<50> jobName;
    rt::Text<30> accountDesc;     // the paying account's description
    rt::Decimal discountRate;     // percent, invoice_rates.h
    rt::Dec<5, 2> retentionRate;  // percent
    rt::Dec<15, 2> invoiceTotal;  // distributed plus disputed
    rt::Dec<15, 2> taxableTotal;  // the lines marked taxable
    bool mayPrintChecks = false;
};

}  // namespace vlmap
