#pragma once
// Three small reports that use what the report engine offers: a vendor
// listing (header and footer on every page, readability bars, hidden, moved
// and widened fields, a control at a negative position, a wrapped note,
// landscape), mailing labels three across with closing-up lines, and checks
// with a MICR line.

#include <string>

#include "runtime/decimal.h"
#include "runtime/report/report.h"
#include "runtime/text.h"

namespace vlmtest {

// ---- vendor listing -------------------------------------------------------

struct ListingVars {
    rt::Text<40> company = "Velmora Construction";
    long vendorId = 0;
    rt::Text<30> name;
    rt::Text<10> job;
    rt::Text<20> city;
    rt::Decimal amount;
    std::string note;
    rt::Decimal total;
};

rt::ReportLayout listingLayout(ListingVars& v);

// Prints `rows` vendors (names and amounts made up from the row number; rows
// 3 and 7 have no job, row 5 is on hold, row 2 carries a long note), then
// the total. `bars` shades the lines in groups of three.
void printListing(rt::Report& report, ListingVars& v, int rows, bool bars);

// ---- mailing labels -------------------------------------------------------

struct LabelVars {
    rt::Text<50> name;
    rt::Text<50> address;
    rt::Text<50> address2;
    rt::Text<30> cityStateZip;
};

rt::ReportLayout labelLayout(LabelVars& v);
// One label per vendor; every third vendor has no second address line and
// every fifth no first one.
void printLabels(rt::Report& report, LabelVars& v, int vendors);

// ---- checks -------------------------------------------------------------

struct CheckVars {
    rt::Text<15> checkNumber;
    rt::Text<120> amountInWords;
    rt::Text<80> payee;
    rt::Decimal amount;
    rt::Text<100> micrLine;
    rt::Text<50> bankLine1 = "First Bank of Wisconsin";
};

rt::ReportLayout checkLayout(CheckVars& v);
// Two checks, one page each: the MICR group shown and the face's own check
// number hidden, as for magnetic stock.
void printChecks(rt::Report& report, CheckVars& v);

}  // namespace vlmtest
