#pragma once
// The instant check of a hand-check trade invoice: the form's "Print Check"
// command prints the check on the spot, on check stock, one print per copy.
// It asks before printing ("Print Check?", or "Re-Print Check?" with how
// often it was printed), for a co-payee when the vendor wants one, and for
// the number of copies (or an alignment sample); it counts the printing in
// the invoice row (written with its payment rows rebuilt, so the file holds
// the paid invoice whole even when the form is left unsaved; a row that
// cannot be written prints nothing, so the next print is still the first),
// writes the posting-log line, offers to remember the next
// check number of the account, and for a vendor that takes lien waivers on
// a job invoice makes one waiver per check and vendor and offers to print it.
//
// Only a user with the right to print checks (USR:PrintChecks) may print,
// whatever the form shows. The co-payee chosen reaches the log line, the
// invoice's payment (APIB:PendingCoPayee, which the save's payment row
// takes) and the lien waiver.

#include "runtime/decimal.h"
#include "vlmap/invoices/invoice_form_texts.h"

namespace rt {
class Window;
}

namespace vlmap {

// What the instant check needs of the invoice form. The invoice is the
// APINVB buffer; the window has the vendor's entry, ?APIB:InvoiceNo,
// ?APIB:CheckNo and ?APIB:CheckingAccount (and for an invoice billed in its
// header ?APIB:JobID), which a missing value focuses.
struct InstantCheckForm {
    rt::Window& window;
    const InvoiceFormTexts& texts;  // the form's questions and log line
    rt::Decimal invoiceTotal;      // the amount the check pays, as the totals show it
    bool poReconcileMode = false;  // the lines come from a purchase order on OK
    const char* vendorField = "?EnteredVendor";
    // A subcontract invoice bills its job and cost code in the header: it
    // needs both instead of lines.
    bool billedInHeader = false;
};

// Runs the command. Answers false when it stopped (the event ends there),
// true when the button's own handling follows.
bool PrintInstantCheck(const InstantCheckForm& form);

}  // namespace vlmap
