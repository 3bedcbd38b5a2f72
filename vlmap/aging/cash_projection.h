#pragma once
// The cash projection: what the posted, unpaid invoices will ask of the
// bank, spread over 82 rows of time (three rows overdue by more than 90, 60
// and 30 days, overdue, each of the next thirty days, then weeks up to the
// 51st, and the future), three times over: by due date, by discount date
// with the discount taken, and by due date pushed back by the vendor's float
// days, each with its running total.
//
// The last projection built is kept for the whole module: any thread may
// print it (PrintCashReq, BrowseAPTemp). It is built aside and put in place
// whole under a lock, so a reader sees one projection, never half of two.
// Amounts and running totals hold 15 digits: a big company's running total
// passes a billion.

#include <cstdint>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace vlmap {

inline constexpr int kCashRows = 82;

struct CashRow {
    std::uint32_t RECORDID = 0;  // 1 to 82
    rt::Date FIELD1 = 0;         // the row's date
    rt::Dec<15, 2> FIELD2;       // due, by due date
    rt::Dec<15, 2> FIELD3;       // its running total
    rt::Dec<15, 2> FIELD4;       // to pay with the discount, by discount date
    rt::Dec<15, 2> FIELD5;
    rt::Dec<15, 2> FIELD6;       // due, by due date and float days
    rt::Dec<15, 2> FIELD7;
};

// The row (1 to 77) a date falls in when today is `today`; 0 for a date 330
// days or more ahead, which no row takes.
int CashRowOf(rt::Date date, rt::Date today);

// The projection of the invoices the format in the APLIMITS buffer admits by
// its vendor and job limits, as of `today`. APINV, APVENDOR and LIMLIST must
// be open.
std::vector<CashRow> BuildCashProjection(rt::Date today);

// The projection last put in place (empty before the first).
std::vector<CashRow> CashProjectionQueue();

// Builds the projection of the format in the APLIMITS buffer, puts it in
// place and prints it (REPORTFILTER the format's number).
void ProjectCash();

}  // namespace vlmap
