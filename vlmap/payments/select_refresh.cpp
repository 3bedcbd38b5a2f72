// RefreshPaySelectRow: the list row of the invoice in API read again after
// its selection changed, added to the totals and logged.

#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/payment_rows.h"

namespace vlmap {

namespace {

// 0 nothing pending, 1 part, 2 all; pending retention decides alone.
uint8_t selectionFlag(const APINVRecord& i) {
    uint8_t flag = 0;
    if (!rt::Decimal(i.PendingPayments).isZero() || !rt::Decimal(i.DiscountToBePosted).isZero()) {
        const rt::Decimal open =
            rt::Decimal(i.ApprovedAmount) - i.Retention - i.Payments - i.DiscountTaken - i.DiscountToBePosted;
        flag = open == rt::Decimal(i.PendingPayments) ? 2 : 1;
    }
    if (!rt::Decimal(i.RetentionToBePosted).isZero())
        flag = rt::Decimal(i.Retention) - i.RetentionBillingsApplied == rt::Decimal(i.RetentionToBePosted) ? 2 : 1;
    return flag;
}

}  // namespace

void RefreshPaySelectRow(PaySelectState& state) {
    PaySelectRow& row = state.current();
    if (!rt::Decimal(API.DiscountTaken).isZero() && rt::Decimal(API.Discount).isZero()) API.Discount = API.DiscountTaken;
    const rt::Decimal before = row.SQAMOUNTSELECTED;
    FillPaySelectRow(row, API);
    // Unlike the list, the row shows the discount also once it has expired.
    row.SQAVAILABLEDISCOUNT = rt::Decimal(API.Discount) - API.DiscountTaken;
    row.SQFLAG = selectionFlag(API);
    row.SQFLAG_ICON = row.SQFLAG + 1;
    if (FirstPendingRow(API.InvoiceID) && APIP.HandCheck == PayByEft) row.SQFLAG_ICON = IconEft;
    if (GLO.LOGUSERACTIVITY == 2) LogSelectionActivity(row, before, row.SQAMOUNTSELECTED);
    ColorPaySelectRow(row, state.list.ColorCoding != 0);
    state.addToTotals();
}

}  // namespace vlmap
