// Select All and Deselect All: every listed invoice (or the Shift range)
// selected by check or by one hand check, or deselected, in one
// transaction, then the list rebuilt and what was left out reported.

#include "vlmap/payments/select_all.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/get_handcheck_info.h"
#include "vlmap/payments/pay_select_list.h"
#include "vlmap/payments/pay_types.h"
#include "vlmap/payments/payment_rows.h"
#include "vlmap/payments/payment_values.h"
#include "vlmap/payments/select_checks.h"
#include "vlmap/payments/select_transaction.h"

namespace vlmap {

namespace {

constexpr std::size_t kSummaryLength = 500;

// Rows are numbered from 1, and a bound of 0 on either side means that no range is set, so every
// row passes. The bounds must be in ascending order: 3 and 5 let rows 3, 4 and 5 through, while 5
// and 3 would let none through.
bool inRange(const PaySelectState& state, int n) {
    return state.ShiftRangeFirst == 0 || state.ShiftRangeLast == 0 ||
           (n >= state.ShiftRangeFirst && n <= state.ShiftRangeLast);
}

// Two rows or more in range, all of one vendor.
bool oneVendor(const PaySelectState& state) {
    if (state.list.count() < 2) return false;
    uint32_t vendor = 0;
    for (int n = 1; n <= state.list.count(); ++n) {
        if (!inRange(state, n)) continue;
        const uint32_t id = state.list.rows[std::size_t(n - 1)].SQVENDORID;
        // 0 stands for no vendor seen yet, so the first row in range sets the vendor and later
        // rows are compared with it. Vendors 12, 12, 15 end the walk at the third row.
        if (vendor != 0 && id != vendor) return false;
        vendor = id;
    }
    return true;
}

// Select or Handcheck: false when the hand payment was cancelled.
bool choosePayment(PaySelectState& state, bool& handRun) {
    // Starts from a plain check, so that a hand payment left on this thread by an earlier
    // selection does not carry over into this command.
    ClearHandPayment();
    handRun = false;
    // One hand check pays one vendor, so the question is left out for a mixed list. Answering true
    // with handRun still false lets the command go on with ordinary checks.
    if (!oneVendor(state)) return true;
    if (rt::MESSAGE("Indicate whether you would like to select these |invoices for payment, or mark them as having "
                    "been |paid by a handwritten check.",
                    "Select for Payment or Handcheck", rt::Icon::Question, "&Select|&Handcheck") != 2)
        return true;
    HandCheckFlag = PayByHand;
    handRun = true;
    GetHandcheckInfo();
    if (HandCheckCancelled == 0) return true;
    // Wipes the pay type and whatever the dialog left, before the false answer makes
    // SelectAllInvoices return without touching an invoice.
    ClearHandPayment();
    return false;
}

// The invoices' vendors, each read once for the whole command (nothing in
// it writes a vendor) and put back into the buffer for each of its invoices.
// Only the fields the checks and the selection read come in (the name, the
// insurance warnings and policies, the co-payee), not the whole wide record.
class VendorsRead {
public:
    void load(uint32_t vendorID) {
        // A check that comes to read another vendor field needs that field added here; otherwise
        // it finds the field blank during Select All, although it works for a single invoice read
        // whole.
        static const rt::FieldList used(
            APV.declaration(),
            {"VendorName", "WarnInvoice", "WarnAdvance", "WCompFile", "WCompExpire", "LiabFile", "LiabExpire",
             "ExLiabFile", "ExLiabExpire", "AutoFile", "AutoExpire", "CoPayeeRequired", "CoPayeeVendorID"});
        auto kept = read_.find(vendorID);
        if (kept != read_.end()) {
            // Copies the whole record back, because the buffer may hold another vendor by now and
            // the checks read APV directly.
            APV.record() = kept->second;
            return;
        }
        // Blanks the buffer first, so that fields outside the list do not keep the values of the
        // vendor read before.
        APV.CLEAR();
        APV.VendorID = vendorID;
        APV.GET(APV.key("KEYVENDORID"), used);
        read_.emplace(vendorID, APV.record());
    }

private:
    std::unordered_map<uint32_t, APVENDORRecord> read_;
};

// The caller supplies the verb: a count of 1 with "selected" reads "1 invoice was not selected", 3
// reads "3 invoices were not selected", and 0 shows nothing.
void tellHeldByCheckRun(int skipped, const char* what) {
    if (skipped == 0) return;
    rt::MESSAGE(std::to_string(skipped) + (skipped == 1 ? " invoice was" : " invoices were") + " not " + what +
                    ": a check run that has not finished has marked their payments.",
                "Invoices In a Check Run", rt::Icon::Exclamation);
}

// Called once the transaction block has ended and the list is rebuilt, so these boxes do not keep
// the transaction open while they wait for the user. Each kind of omission has its own box, and
// each text passes through SummaryText.
void reportSkipped(const PaySelectState& state) {
    if (state.MismatchSkipped == 1)
        rt::MESSAGE(SummaryText("One or more invoices were not selected for payment.|Please use the Partial "
                                "Payments/Other Options button |to select these invoices."),
                    "Data Integrity Mismatch", rt::Icon::Exclamation);
    auto disputed = [](const DisputedInvoice& d) {
        return "Invoice number " + rt::CLIP(d.DQINVOICENO.str()) + " from Vendor " + std::to_string(d.DQVENDORID);
    };
    if (state.DisputedQueue.size() == 1) {
        const DisputedInvoice& d = state.DisputedQueue.front();
        rt::MESSAGE(SummaryText(disputed(d) + " was not selected for payment because of a disputed amount of " +
                                Shown(d.DQAMOUNT, "@n12.2") +
                                ".||Please use the Partial Payments/Other Options button to select this invoice."),
                    "Invoice With Disputed Amount Was Skipped", rt::Icon::Exclamation);
    } else if (state.DisputedQueue.size() > 1) {
        std::string text = "The following invoices were not selected for payment because of disputed amounts.||";
        for (const DisputedInvoice& d : state.DisputedQueue)
            text += disputed(d) + ", disputed amount of " + Shown(d.DQAMOUNT, "@n12.2") + ".|";
        text += "|Please use the Partial Payments/Other Options|button to select these invoices.";
        rt::MESSAGE(SummaryText(text), "Invoices With Disputed Amounts Were Skipped", rt::Icon::Exclamation);
    }
    auto listed = [](const std::vector<InsuranceLine>& queue) {
        std::string lines;
        for (const InsuranceLine& line : queue) lines += rt::CLIP(line.text.str()) + ".|";
        return lines;
    };
    if (!state.ExpiredInsuranceQueue.empty())
        rt::MESSAGE(SummaryText("Invoices from the following vendors were not selected for payment|because of expired "
                                "insurance:||" +
                                listed(state.ExpiredInsuranceQueue) +
                                "|Please select invoices from these vendors individually."),
                    "Invoices Were Skipped", rt::Icon::Exclamation);
    if (!state.ExpiringInsuranceQueue.empty())
        rt::MESSAGE(SummaryText("Invoices were selected for payment from the following vendors |who have insurance "
                                "which will expire within the next 30 days:||" +
                                listed(state.ExpiringInsuranceQueue)),
                    "Invoices Were Skipped", rt::Icon::Information);
}

template <class Get>
bool readRowInvoice(const PaySelectRow& row, Get get) {
    // Clearing before the key is set keeps the previous invoice out of the buffer. After a read in
    // part, the fields that were not fetched are therefore blank rather than another invoice's.
    API.CLEAR();
    API.InvoiceID = row.SQINVOICEID;
    if (get() == 0) return true;
    QuestionPause pause;
    rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Reading APInv Record");
    return false;
}

// Remembers the highlight by invoice id, not by row number, because rebuilding and sorting the
// list can move the row. The answer is 0 when the highlight is outside the list.
uint32_t highlightedInvoice(const PaySelectState& state) {
    const int n = state.list.highlighted;
    return n >= 1 && n <= state.list.count() ? state.list.rows[std::size_t(n - 1)].SQINVOICEID : 0;
}

}  // namespace

bool ReadRowInvoice(const PaySelectRow& row) {
    return readRowInvoice(row, [] { return API.GET(API.key("KEYINVOICEID")); });
}

bool ReadRowInvoiceInPart(const PaySelectRow& row) {
    return readRowInvoice(row, [] { return API.GET(API.key("KEYINVOICEID"), SelectionFields()); });
}

// Headings and the '|' line breaks count toward the 500 characters. The cut falls at the end, so
// in a long list the last vendors and the closing advice are what is lost.
std::string SummaryText(const std::string& text) { return std::string(rt::cutChars(text, kSummaryLength)); }

void RebuildPaySelectList(PaySelectState& state) {
    BuildPaySelectList(state.list);
    SortPaySelectListAgain(state.list);
}

void SelectAllInvoices(PaySelectState& state) {
    state.SelectAllMode = 1;
    // inRange needs ascending bounds, so a range marked upward from row 9 to row 4 becomes 4 to 9.
    // A bound of 0 may change sides here, which does no harm because inRange takes 0 on either
    // side as no range.
    if (state.ShiftRangeLast < state.ShiftRangeFirst) std::swap(state.ShiftRangeFirst, state.ShiftRangeLast);
    bool handRun = false;
    // Asked before the transaction opens, so that the question and the hand payment dialog do not
    // hold it.
    if (!choosePayment(state, handRun)) return;
    state.list.HighlightedInvoiceID = highlightedInvoice(state);
    rt::SETCURSOR("wait");
    int heldByRun = 0;
    {
        // Lives to the end of this block only; the rebuild and the reports below must stay outside
        // it.
        PaymentTransaction transaction;
        if (!transaction) return;
        transaction.groupWrites();
        // The state outlives the command, so the queues and the mismatch mark are emptied here.
        // Otherwise the reports would repeat what an earlier run left out.
        state.CoPayeeAnswerQueue.clear();
        state.DisputedQueue.clear();
        state.ExpiredInsuranceQueue.clear();
        state.ExpiringInsuranceQueue.clear();
        state.MismatchSkipped = 0;
        VendorsRead vendors;
        for (int n = 1; n <= state.list.count(); ++n) {
            if (!inRange(state, n)) continue;
            const PaySelectRow& row = state.list.row(n);
            ShowVendorNote(row);
            // The order matters: the invoice supplies the vendor id, and the insurance check then
            // reads the vendor from APV.
            if (!ReadRowInvoiceInPart(row)) continue;
            vendors.load(API.VendorID);
            // A held invoice is passed over without a message. The insurance check comes first, so
            // the vendor's expired cover is still reported even when the invoice is also on hold.
            if (!PassBatchInsuranceCheck(state) || API.HoldPayment != 0) continue;
            // Asked quietly and counted, so the user gets one message at the end instead of one
            // for each invoice.
            if (HeldByCheckRun(true)) {
                ++heldByRun;
                continue;
            }
            // Set again for each invoice, so that the hand check applies whatever pay type the
            // previous selection left in the flag.
            if (handRun) HandCheckFlag = PayByHand;
            state.CurrentRow = n;
            rt::SETCURSOR();
            SelectInvoiceInFull(state);
            rt::SETCURSOR("wait");
        }
        // The range serves one command; with both bounds at 0, the next Select All covers the
        // whole list unless a new range is marked.
        state.ShiftRangeFirst = state.ShiftRangeLast = 0;
    }
    RebuildPaySelectList(state);
    rt::SETCURSOR();
    reportSkipped(state);
    tellHeldByCheckRun(heldByRun, "selected");
}

// Covers the whole list and does not look at the Shift range. No vendor is loaded and no insurance
// is checked, since those only matter when an invoice is being selected.
void DeselectAllInvoices(PaySelectState& state) {
    state.list.HighlightedInvoiceID = highlightedInvoice(state);
    rt::SETCURSOR("wait");
    int heldByRun = 0;
    {
        PaymentTransaction transaction;
        if (!transaction) return;
        transaction.groupWrites();
        for (int n = 1; n <= state.list.count(); ++n) {
            if (!ReadRowInvoiceInPart(state.list.row(n))) continue;
            if (HeldByCheckRun(true)) {
                ++heldByRun;
                continue;
            }
            state.CurrentRow = n;
            DeselectInvoice(state);
        }
        // Pending rows that belong to no invoice go too, in one write; posted
        // and marked rows stay whatever they belong to.
        APIP.CLEAR();
        APIP.InvoiceID = 0;
        APIP.Posted = 0;
        // A failure is reported but does not stop the command; the list is still rebuilt from what
        // is stored.
        if (APIP.DELETE(APIP.key("KEYINVOICEPOSTED")) != 0) {
            QuestionPause pause;
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Deleting APInvPmt Record");
        }
    }
    RebuildPaySelectList(state);
    rt::SETCURSOR();
    tellHeldByCheckRun(heldByRun, "deselected");
}

}  // namespace vlmap
