// DeselectInvoice: the invoice's pending payment removed.

#include "vlmap/payments/deselect_invoice.h"

#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/payment_rows.h"
#include "vlmap/payments/select_checks.h"

namespace vlmap {

void RemoveSelection() {
    // Clearing comes before PutInvoice because the cleared values are the ones to be written.
    ClearPendingFields(API);
    if (PutInvoice() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APInv Record(1)");
    RemovePendingPayment(API, true);
}

void DeselectInvoice(PaySelectState& state) {
    state.takeOutOfTotals();
    // When HeldByCheckRun answers true, RemoveSelection is not reached, and the invoice's pending
    // fields and payment rows stay as they are.
    if (HeldByCheckRun(state.SelectAllMode == 1)) return;
    RemoveSelection();
}

}  // namespace vlmap
