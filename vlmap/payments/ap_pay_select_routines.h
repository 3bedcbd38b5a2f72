#pragma once
// The routines of the payment selection window that act on one invoice, and
// its commands over many. Each works on the window's state: the list row at
// CurrentRow (or the highlighted one), the invoice in the API buffer and its
// vendor in APV, and the totals, which they keep equal to the rows' sums.

#include "vlmap/payments/ap_pay_select_state.h"

namespace vlmap {

// The vendor's reminder notes for payment selection, for the row's vendor.
void ShowVendorNote(const PaySelectRow& row);
// The checks before one invoice is selected (insurance, disputed amount,
// hold, an invoice without amounts); false ends the command.
bool PassSingleInvoiceChecks(PaySelectState& state);
// The invoice selected in full, or for its open retention only, by the pay
// type in HandCheckFlag; the selection removed.
void SelectInvoiceInFull(PaySelectState& state);
void SelectRetentionForPayment(PaySelectState& state);
void DeselectInvoice(PaySelectState& state);
// The row at CurrentRow read again from the invoice in API, added to the totals.
void RefreshPaySelectRow(PaySelectState& state);

// The commands over many invoices: EFT (the highlighted invoice or every
// invoice of an EFT-ready vendor), Select All (over the Shift range when one
// is set) and Deselect All. They rebuild the list where they change it.
void SelectByEft(PaySelectState& state);
void SelectAllInvoices(PaySelectState& state);
void DeselectAllInvoices(PaySelectState& state);

}  // namespace vlmap

// UpdateAPPaymentLimits: "Payment Selection Limits", the form of the shared
// "Payment Selection" limits (created when missing); completed when saved.
void UpdateAPPaymentLimits();
