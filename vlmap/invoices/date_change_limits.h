#pragma once
// DateChangeLimits: "Invoice Date Change" over the batches whose numbers the
// batch browse left in TAGQUE. Every unposted invoice of those batches
// (optionally only a range of vendors and of invoice dates) has its invoice,
// due and discount dates moved by a number of days ("A"), of months ("M"),
// or to one new invoice date that the other two follow ("C"). Each row is
// written as it changes; no transaction.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/text.h"
#include "suite/data/shared_value.h"

namespace vlmap {

// The window's fields, remembered from one use to the next for the module.
struct DateChangeFields {
    uint8_t SelVend = 0;       // "Select Vendors"
    rt::Text<10> FirstVendor;  // vendor ids as text, range ends included
    rt::Text<10> LastVendor;
    uint8_t SelDate = 0;  // "Select Dates"
    rt::Date FirstDate = 0;
    rt::Date LastDate = 0;
    rt::Text<1> ChangeType{"A"};  // "A" add days, "M" add months, "C" change to NewDate
    int16_t Days = 30;
    rt::Date NewDate = 0;
};
extern suite::Shared<DateChangeFields> DateChangeLimitsFields;

}  // namespace vlmap

void DateChangeLimits();
