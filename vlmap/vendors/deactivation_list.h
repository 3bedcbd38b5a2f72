#pragma once
// The candidates for deactivation: the active vendors without invoice
// activity after a cutoff date, in name order.

#include <cstdint>
#include <vector>

#include "runtime/date.h"
#include "runtime/text.h"

namespace vlmap {

struct DeactivationRow {
    uint8_t tag = 1;  // 1 tagged, 0 not
    uint32_t vendorID = 0;
    rt::Text<60> vendorName;
    rt::Text<11> shownActivity;  // the date as "d1b", or "No Activity"
    rt::Date lastActivity = 0;   // the latest invoice or paid date; 0 none
};

// Every active vendor none of whose posted invoices has an invoice date or a
// paid date later than `cutoff` (a date equal to it is not later), tagged,
// with the latest of those dates; sorted by name. The invoices are read once,
// in the order the file holds them, keeping each vendor's latest dates, and
// then the vendors: a sequential read costs far less than one along the
// vendor key. Both files must be open on this thread; the APVENDOR and APINV
// buffers are used.
std::vector<DeactivationRow> BuildDeactivationList(rt::Date cutoff);

}  // namespace vlmap
