#pragma once
// What the payment selection window (ap_pay_select.cpp) calls, each
// defined in a file of its own: the vendor's reminder note and the checks
// before one invoice is selected (select_checks.cpp); the routines that
// select one invoice in full or for its retention, take its selection
// away and read its row again (select_in_full.cpp, deselect_invoice.cpp,
// select_refresh.cpp); the commands over many invoices (select_eft.cpp,
// select_all.cpp); and the form of the payment selection limits
// (pay_limits_form.cpp). The routines and commands work on the window's
// state: the list row at CurrentRow (or the highlighted one), the invoice
// in the API buffer and its vendor in APV, and the totals, which they keep
// equal to the rows' sums.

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
