// EFT: the highlighted invoice, or every listed invoice of a vendor with a
// direct-deposit record, selected for payment by EFT; a vendor whose
// pre-notification is still to be sent is asked about first.

#include <string>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/pay_types.h"
#include "vlmap/payments/payment_values.h"
#include "vlmap/payments/select_all.h"
#include "vlmap/payments/select_checks.h"
#include "vlmap/payments/vendor_pre_notification.h"

namespace vlmap {

namespace {

// Leaves the vendor's record in PRDD, where settlePreNotification reads and updates it. A call for
// another vendor in between would change which record that is.
bool hasEftRecord(uint32_t vendor) {
    PRDD.CLEAR();
    PRDD.VendorID = vendor;
    return PRDD.GET(PRDD.key("KEYVENDORID")) == 0;
}

// Replaces the vendor in APV as a side effect, which selectRow also makes use of.
std::string vendorLine(uint32_t vendor) {
    APV.CLEAR();
    APV.VendorID = vendor;
    APV.GET(APV.key("KEYVENDORID"));
    return "Vendor (" + std::to_string(vendor) + ") " + rt::CLIP(APV.VendorName.str());
}

// 0 cancelled, 1 the highlighted invoice, 2 every EFT-ready vendor's.
uint8_t chooseMode(PaySelectState& state) {
    if (state.EFTHighlightedOnly == 1) return 1;
    switch (rt::MESSAGE("Do you wish to select just the highlighted invoice or |all invoices from EFT-Ready vendors?",
                        "Select Highlighted or All?", rt::Icon::Question, "&Highlighted|&All|&Cancel")) {
    // The choice is kept in the state, so the next EFT command goes straight to the highlighted
    // invoice without asking. Choosing All is not remembered.
    case 1: state.EFTHighlightedOnly = 1; return 1;
    case 2: return 2;
    default: return 0;
    }
}

// Whether already selected invoices of EFT-ready vendors are to be switched.
bool askToSwitch(const PaySelectState& state) {
    int selected = 0;
    // The EFT record is tested first, so invoices are read only for vendors that have one. The one
    // answer holds for the whole run, and the walk leaves API and PRDD on other rows, which is why
    // selectRow reads both again.
    for (const PaySelectRow& row : state.list.rows)
        if (hasEftRecord(row.SQVENDORID) && ReadRowInvoice(row) && !rt::Decimal(API.PendingPayments).isZero())
            ++selected;
    return selected != 0 &&
           rt::MESSAGE("It has been determined that one or more invoices from EFT |vendors have already been selected "
                       "for payment. Would you |like to switch these to Payment by EFT?",
                       "Switch Payment Selection Status?", rt::Icon::Question, "&Yes|&No") == 1;
}

// An invoice selected already: in mode 2 switched only when the user said
// so; a hand or card payment is never switched; in mode 1 the user is asked.
bool mayReselect(bool single, bool switchAnswer) {
    // Blank for an ordinary check or EFT, "Card" for a credit card, otherwise the hand check's
    // number.
    const std::string hand = rt::CLIP(API.PendingHandCheck.str());
    if (!single) return switchAnswer && hand.empty();
    if (hand == "Card") {
        rt::MESSAGE("This invoice has already been selected for |payment by credit card. If you wish to select|it for "
                    "payment by EFT, please deselect it first.",
                    "Already Selected", rt::Icon::Exclamation);
        return false;
    }
    if (!hand.empty()) {
        rt::MESSAGE("This invoice has already been selected for payment|by handcheck number " + hand +
                        ".|If you wish to select it for payment by EFT, please |deselect it first.",
                    "Already Selected", rt::Icon::Exclamation);
        return false;
    }
    return rt::MESSAGE("This invoice has already been selected for payment.  Do |you wish to select the invoice for "
                       "payment by Electronic|Funds Transfer?",
                       "Select for Payment by EFT?", rt::Icon::Question, "&Yes|&No") == 1;
}

// The pre-notification question of a single invoice: false when cancelled.
bool settlePreNotification(bool single) {
    // Only a single selection asks, and only while the status is 0. A run over all vendors goes on
    // without the question.
    if (!single || !rt::Decimal(PRDD.PreNoteStatus).isZero()) return true;
    // Reset so that a dialog closed without an answer counts as cancelled, instead of repeating an
    // earlier choice.
    PrenoteChoice = 0;
    VendorPreNotification();
    if (PrenoteChoice == 0) return false;
    if (PrenoteChoice == 2) {
        // A status other than 0 keeps the question from coming up again for this vendor. If the
        // write fails, the user is told and the selection still goes ahead.
        PRDD.PreNoteStatus = 1;
        if (PRDD.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving PRDDep");
    }
    return true;
}

void selectRow(PaySelectState& state, int n, bool single, bool switchAnswer) {
    const PaySelectRow& row = state.list.row(n);
    ShowVendorNote(row);
    if (!ReadRowInvoice(row)) return;
    // Cleared for each row, because the pay type further down is taken from it and must not follow
    // the answer given for another vendor.
    PrenoteChoice = 0;
    if (!hasEftRecord(row.SQVENDORID)) {
        if (single)
            rt::MESSAGE(vendorLine(row.SQVENDORID) + "|has not been set up for Electronic|Funds Transfer. To do so, "
                                                      "edit this|vendor's information through Accounts|Payable "
                                                      "Vendor Entry.",
                        "Missing EFT Setup", rt::Icon::Exclamation);
        return;
    }
    if (!settlePreNotification(single)) return;
    if (API.HoldPayment == 1) {
        if (single) {
            // Called only to load the vendor into APV for the name in the message; the text it
            // returns is not used.
            vendorLine(row.SQVENDORID);
            rt::MESSAGE("This invoice from " + rt::CLIP(APV.VendorName.str()) + " is currently |being held and "
                        "cannot be selected for payment.|In order to release the hold on this invoice, click the "
                        "|'Partial Payments / Other Options' button.",
                        "Invoice Held!", rt::Icon::Exclamation);
        }
        return;
    }
    if (!rt::Decimal(API.PendingPayments).isZero() && !mayReselect(single, switchAnswer)) return;
    if (!single && HeldByCheckRun(true)) return;
    // Choice 1 pays by a check carrying the pre-notification. Choice 2, and 0 when no question was
    // needed, both pay by EFT.
    HandCheckFlag = PrenoteChoice == 1 ? PayByPreNoteCheck : PayByEft;
    // Read again after the questions above, so that the selection works on the invoice as it is
    // stored now.
    if (!ReadRowInvoice(row)) return;
    if (!single) state.SelectAllMode = 1;
    state.CurrentRow = n;
    // Retention is paid by itself only when it is all that is left. With nothing selected, nothing
    // open and 250.00 of open retention, the retention branch runs; with 100.00 open beside it, or
    // with no retention either, the invoice is selected in full.
    if (!rt::Decimal(row.SQAMOUNTSELECTED).isZero() || !rt::Decimal(row.SQOPENAMOUNT).isZero() ||
        rt::Decimal(row.SQOPENRETENTION).isZero())
        SelectInvoiceInFull(state);
    else
        SelectRetentionForPayment(state);
    RefreshPaySelectRow(state);
}

void reportCount(uint32_t count) {
    if (count == 0)
        rt::MESSAGE("No invoices from EFT-Ready vendors were found|for payment selection.", "No Invoices Selected",
                    rt::Icon::Information);
    else if (count == 1)
        rt::MESSAGE("One invoice from an EFT-Ready vendor was found|and selected for payment by EFT.",
                    "One Invoice Selected", rt::Icon::Information);
    else
        rt::MESSAGE(std::to_string(count) + " invoices from EFT-Ready vendors were found|and selected for payment by EFT.",
                    "Invoices Selected", rt::Icon::Information);
}

}  // namespace

void SelectByEft(PaySelectState& state) {
    state.EFTSelectMode = 0;
    state.EFTSelectedCount = 0;
    state.SelectAllMode = 0;
    ClearHandPayment();
    const uint8_t mode = chooseMode(state);
    if (mode == 0) return;
    state.EFTSelectMode = mode;
    const bool single = mode == 1;
    const bool switchAnswer = !single && askToSwitch(state);
    const int highlighted = state.list.highlighted;
    if (single) {
        if (highlighted >= 1 && highlighted <= state.list.count()) selectRow(state, highlighted, true, false);
    } else {
        // The count is read afresh on each pass, so the loop stays within the list even if a row
        // leaves it along the way.
        for (int n = 1; n <= state.list.count(); ++n) selectRow(state, n, false, switchAnswer);
        reportCount(state.EFTSelectedCount);
    }
    // Puts the highlight back on the row number it had before the rows were worked through.
    state.list.highlighted = highlighted;
    state.EFTSelectMode = 0;
}

}  // namespace vlmap
