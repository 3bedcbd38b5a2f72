#pragma once
// What the payment selection window keeps while it is open, beside its list:
// the state of the command at work and the work queues of Select All. The
// routines that select, deselect and refresh one invoice, and the commands
// over many, work on it; the window hands its own to them.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/text.h"
#include "vlmap/payments/pay_select_list.h"

namespace vlmap {

// An invoice Select All left out for its disputed amount.
struct DisputedInvoice {
    rt::Text<20> DQINVOICENO;
    uint32_t DQVENDORID = 0;
    rt::Dec<15, 2> DQAMOUNT;
};

// The co-payee answered once for a vendor during Select All (0 none).
struct CoPayeeAnswer {
    uint32_t CPQVENDORID = 0;
    uint32_t CPQVENDORID1 = 0;
};

// One line per vendor whose insurance expired, or expires within 30 days.
struct InsuranceLine {
    rt::Text<100> text;
    uint32_t vendorID = 0;
};

struct PaySelectState {
    PaySelectList list;

    uint8_t SelectAllMode = 0;       // 1 while a command works on several invoices
    uint8_t EFTSelectMode = 0;       // 0 idle, 1 the highlighted invoice, 2 every EFT-ready invoice
    uint8_t EFTHighlightedOnly = 0;  // 1 once "Highlighted" was answered
    uint32_t EFTSelectedCount = 0;
    int CurrentRow = 0;              // the row RefreshPaySelectRow refreshes
    int LastClickedRow = 0;          // the row under the mouse at the last change of the highlight
    int ShiftRangeFirst = 0;         // a Shift+click's range of rows; both 0 none
    int ShiftRangeLast = 0;
    uint8_t KeyboardToggle = 0;      // the command was started with Space
    uint8_t MismatchSkipped = 0;     // Select All left out an invoice whose rows did not add up

    std::vector<DisputedInvoice> DisputedQueue;
    std::vector<CoPayeeAnswer> CoPayeeAnswerQueue;
    std::vector<InsuranceLine> ExpiredInsuranceQueue;
    std::vector<InsuranceLine> ExpiringInsuranceQueue;

    // The row at CurrentRow.
    PaySelectRow& current() { return list.row(CurrentRow); }
    // Takes the current row's selected, open and open retention amounts out
    // of the totals, before the row changes.
    void takeOutOfTotals();
    // Adds the current row's amounts to the totals, after the row changed.
    void addToTotals();
};

}  // namespace vlmap
