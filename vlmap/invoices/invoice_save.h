#pragma once
// The checks and writes behind OK of the trade invoice form, on the APINVB,
// APBATCH and SYSTEMS buffers (the files open).
//
// CheckInvoiceForSave runs the checks in their fixed order, each with its
// message; the first that refuses answers where the user goes back to.
// SettleInvoiceTotals then takes the default job from the lines and the
// header's amounts from the line sums, in decimals.

#include <string>

#include "runtime/decimal.h"

#include "vlmap/invoices/update_ap_inv_values.h"

namespace vlmap {

// Where a refused save leaves the user: the wizard's step (0: stays) and
// the control to focus (none: stays where it is).
struct SaveStop {
    bool stopped = false;
    int wizardStep = 0;
    std::string focus;
};

// The wizard's steps a refused save goes back to.
enum WizardStepOf { kVendorStep = 1, kHeaderStep = 2, kLinesStep = 3, kTotalsStep = 4 };

// Steps 1 to 10 of the save: vendor, lines, prepaid and printed-check
// notices, invoice number, hand-check number and account, zero total (which
// makes the invoice a hand-check invoice when the user continues), discount
// date, PST province and the maximum invoice amount.
SaveStop CheckInvoiceForSave(TradeFormValues& form, bool purchaseOrderMode);

// The company's maximum invoice amount (SYSTEMS buffer): a total at or
// above it (when it is set) is saved only when the user continues.
bool AcceptsInvoiceTotal(const rt::Decimal& total);

// "Missing Invoice Number", asked with `text` when the invoice has none and
// the company warns of it: true when the user wants to enter one. "Don't
// Ask" turns the company's warning off.
bool WantsInvoiceNumber(const std::string& text);

// "Confirm Saving of Prepaid Invoice", asked with `text` when the invoice is
// prepaid and the batch warns of it: false unless the user saves. "Don't
// Ask" saves and turns the batch's warning off.
bool SavesPrepaidInvoice(const std::string& text);

// Steps 12 and 13: the default job when every job line names one job, and
// outside purchase-order mode the pre-tax, tax and distributed amounts from
// the sums of the lines when any differs.
void SettleInvoiceTotals(TradeFormValues& form, bool purchaseOrderMode);

// The user-activity line of a saved invoice: "Added invoice ..." or
// "Changed invoice ...".
void LogSavedInvoice(bool added);

// The text of that line, as logged.
std::string SavedInvoiceLogText(bool added);

}  // namespace vlmap
