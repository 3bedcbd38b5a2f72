// SelectInvoiceInFull and SelectRetentionForPayment: the invoice's pending
// fields and its pending rows (and for a trade invoice the lines' shares)
// written anew for the whole open amount, or for the open retention.

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/deselect_invoice.h"
#include "vlmap/payments/get_co_payee.h"
#include "vlmap/payments/payment_rows.h"
#include "vlmap/payments/payment_values.h"
#include "vlmap/payments/select_checks.h"
#include "vlmap/payments/select_transaction.h"

namespace vlmap {

namespace {

void tellFailure(const char* what) {
    QuestionPause pause;
    rt::MESSAGE(rt::CLIP(rt::ERROR()) + what);
}

// A card payment is stored as a hand payment numbered "Card"; a check
// carrying a pre-notification as a check numbered "PreNote".
void settlePayType() {
    if (HandCheckFlag == PayByCard) HandCheckFlag = PayByHand;
    if (HandCheckFlag == PayByPreNoteCheck) {
        HandCheckNumber = "PreNote";
        HandCheckFlag = PayByCheck;
    }
}

void takeHandPayment() {
    API.PendingHandCheck = HandCheckNumber.str();  // keeps 12 characters
    API.PendingHandCheckDate = HandCheckDate;
    API.PendingCheckingAccount = HandCheckAccount;
}

StoredPayType payType() { return {HandCheckFlag, HandCheckNumber, HandCheckDate, HandCheckAccount}; }

void readVendor() {
    if (APV.VendorID == API.VendorID && APV.VendorID != 0) return;  // read already
    APV.CLEAR();
    APV.VendorID = API.VendorID;
    APV.GET(APV.key("KEYVENDORID"));
}

// The vendor's co-payee suggested, the dialog opened with REPORTFILTER kept.
void askCoPayee() {
    CoPayee = APV.CoPayeeVendorID;
    SelectedVendorName = "";
    if (CoPayee != 0) {
        ProcedureFiles files{Access.APVENDORALIAS};
        APVA.CLEAR();
        APVA.VendorID = CoPayee;
        if (files.Open() && APVA.GET(APVA.key("KEYVENDORID")) == 0)
            SelectedVendorName = APVA.VendorName.str();
        else
            CoPayee = 0;
    }
    const rt::Text<3000> filter = REPORTFILTER;
    GetCoPayee();
    REPORTFILTER = filter;
}

// The co-payee of a check to a vendor that requires one; hand, card and EFT
// payments carry none. Given `remembered` (Select All), a vendor's "Yes"
// answer is kept there for its further invoices.
void chooseCoPayee(std::vector<CoPayeeAnswer>* remembered, const std::string& question) {
    CoPayee = 0;
    if (APV.CoPayeeRequired != 1 || HandCheckFlag != PayByCheck) return;
    if (remembered)
        for (const CoPayeeAnswer& a : *remembered)
            if (a.CPQVENDORID == API.VendorID) {
                CoPayee = a.CPQVENDORID1;
                return;
            }
    QuestionPause pause;
    rt::SETCURSOR();
    if (rt::MESSAGE(question, "Co-Payee?", rt::Icon::Question, "&Yes|&No") == 1) {
        askCoPayee();
        if (remembered) remembered->push_back({API.VendorID, CoPayee});
    }
    rt::SETCURSOR("wait");
}

// The discount spread over the open lines in proportion to their open
// amounts, rounded to the cent; the last open line takes what is left.
class DiscountSpread {
public:
    DiscountSpread(int lines, const rt::Decimal& openSum, const rt::Decimal& discount)
        : left_(lines), sum_(openSum), discount_(discount), rest_(discount) {}

    rt::Decimal shareOf(const rt::Decimal& open) {
        if (sum_.isZero() || discount_.isZero()) return {};
        rt::Decimal share = rest_;
        if (left_ > 1) share = (open * discount_ / sum_).rounded(2);
        rest_ -= share;
        --left_;
        return share;
    }

private:
    int left_;
    rt::Decimal sum_, discount_, rest_;
};

// A pending row being formed: its co-payee and job, what it pays and the
// lines' shares.
struct FormedRow {
    uint16_t coPayee = 0;
    rt::Text<10> job;
    rt::Decimal paid, discount;
    std::vector<std::pair<uint32_t, rt::Decimal>> shares;  // line, its open amount
};

// What the pass over the lines reads and writes of each line.
const rt::FieldList& lineFields() {
    static const rt::FieldList fields(APD.declaration(), {"DetailID", "InvoiceID", "TotalAmount", "Payments",
                                                         "PendingPayments", "CoPayee", "DetailType", "JobID"});
    return fields;
}

// Rows per job over the lines with an open amount, each line with one share
// of its whole open amount: a job line joins the row of its job, any other
// line the first row; a line no row fits opens one with its own job. Every
// line and row carries the invoice's pending co-payee. The lines keep their
// open amounts as pending, each line's pending shares removed as it is read
// (but those of `marked` rows). Answers whether every write went through.
bool writeTradeRows(const rt::Decimal& discount, const std::set<uint32_t>& marked) {
    bool written = true;
    struct OpenLine {
        uint32_t id;
        bool jobLine;
        rt::Text<10> job;
        rt::Decimal open;
    };
    std::vector<OpenLine> lines;
    rt::Decimal openSum;
    ReadInvoiceRows(APD, API.InvoiceID, [&] {
        RemoveLineShares(APD.DetailID, marked);
        const rt::Decimal open = rt::Decimal(APD.TotalAmount) - APD.Payments;
        if (APD.PendingPayments.value() != open || APD.CoPayee != API.PendingCoPayee) {
            APD.PendingPayments = open;
            APD.CoPayee = API.PendingCoPayee;
            if (APD.PUT(lineFields()) != 0) {
                tellFailure(" Saving APDetail");
                written = false;
            }
        }
        if (!open.isZero()) {
            lines.push_back({APD.DetailID, APD.DetailType == "Job", APD.JobID, open});
            openSum += open;
        }
        return true;
    }, &lineFields());
    DiscountSpread spread(int(lines.size()), openSum, discount);
    std::vector<FormedRow> rows;
    for (const OpenLine& line : lines) {
        auto fits = [&](const FormedRow& r) { return !line.jobLine || r.job == line.job; };
        auto row = std::find_if(rows.begin(), rows.end(), fits);
        if (row == rows.end()) row = rows.insert(rows.end(), FormedRow{API.PendingCoPayee, line.job, {}, {}, {}});
        const rt::Decimal share = spread.shareOf(line.open);
        row->paid += line.open - share;
        row->discount += share;
        row->shares.emplace_back(line.id, line.open);
    }
    for (const FormedRow& row : rows) {
        if (!WritePaymentRow(API, {row.paid, row.discount, {}}, payType(), row.coPayee, row.job)) {
            written = false;
            continue;
        }
        for (const auto& [line, amount] : row.shares) written = WriteLineShare(line, amount) && written;
    }
    return written;
}

// The unsigned-contract warning of a subcontract paid in full.
void warnUnsignedContract() {
    SYS.CLEAR();
    if (!ReadCompanyRecord() || SYS.WarnUnsignedContract != 1) return;
    JCC.CLEAR();
    JCC.JobID = API.JobID;
    JCC.EntryMask = API.CostCode.str();
    if (JCC.GET(JCC.key("KEYJOBCODETYPE")) != 0 || JCC.ContractDate == 0 || JCC.ContractSigned != 0) return;
    QuestionPause pause;
    rt::MESSAGE("The signed contract form for the subcontract|on Job " + rt::CLIP(API.JobID.str()) + ", Cost Code " +
                    rt::CLIP(API.CostCode.str()) + " has not been|received from the following subcontractor:|(" +
                    std::to_string(API.VendorID) + ") " + rt::CLIP(APV.VendorName.str()),
                "Unsigned Contract Warning", rt::Icon::Exclamation);
}

rt::Decimal pendingRowsPaid() {
    static const rt::FieldList read(APIP.declaration(), {"Posted", "AmountPaid"});
    rt::Decimal sum;
    ReadInvoiceRows(APIP, API.InvoiceID, [&] {
        if (APIP.Posted == 0) sum += APIP.AmountPaid;
        return true;
    }, &read);
    return sum;
}

}  // namespace

void SelectInvoiceInFull(PaySelectState& state) {
    settlePayType();
    state.takeOutOfTotals();
    const bool selectAll = state.SelectAllMode == 1;
    if (!selectAll && HeldByCheckRun(false)) {  // the commands over many invoices look themselves
        HandCheckFlag = PayByCheck;
        return;
    }
    if (selectAll && !rt::Decimal(API.NotApproved).isZero()) {
        state.DisputedQueue.push_back({API.InvoiceNo.str(), API.VendorID, API.NotApproved});
        HandCheckFlag = PayByCheck;
        return;
    }
    API.PendingPayments = rt::Decimal(API.ApprovedAmount) - API.Retention - API.Payments - API.DiscountTaken;
    API.RetentionToBePosted = 0;
    takeHandPayment();

    // A check takes the discount until it expires (or whatever its expiry
    // with the window's box); a hand payment by its own date; EFT always.
    const rt::Date reference = HandCheckFlag == PayByCheck ? (ForceDiscount() != 0 ? 0 : rt::TODAY()) : HandCheckDate;
    const rt::Decimal available = rt::Decimal(API.Discount) - API.DiscountTaken;
    rt::Decimal discount;
    if (!available.isZero() && API.DiscountExpires >= reference) discount = available;
    API.DiscountToBePosted = discount;
    API.PendingPayments = rt::Decimal(API.PendingPayments) - discount;

    readVendor();
    chooseCoPayee(selectAll ? &state.CoPayeeAnswerQueue : nullptr, "Vendor (" + std::to_string(APV.VendorID) + ") " + rt::CLIP(APV.VendorName.str()) +
                             " is currently set up to require co-payees on checks.|Do you wish to assign a co-payee "
                             "for this check in the amount of $" +
                             Shown(API.PendingPayments, "@n-12.2") + "?");
    API.PendingCoPayee = static_cast<uint16_t>(CoPayee);
    if (PutInvoice() != 0) tellFailure(" Saving APInv Record(2)");

    // The pending rows go before the new ones are written; a trade invoice's
    // pending shares go with the pass over its lines. Rows a check run has
    // marked stay, and so do their shares.
    const bool trade = API.Type == "T";
    const std::set<uint32_t> marked = trade ? MarkedRows(API.InvoiceID) : std::set<uint32_t>{};
    RemovePendingRows(API.InvoiceID);
    bool written = true;
    if (trade) {
        written = writeTradeRows(discount, marked);
    } else {
        if (!rt::Decimal(API.PendingPayments).isZero())
            WritePaymentRow(API, {API.PendingPayments, discount, {}}, payType(), API.PendingCoPayee, API.JobID);
        warnUnsignedContract();
    }
    if (state.EFTSelectMode == 2) ++state.EFTSelectedCount;
    HandCheckFlag = PayByCheck;

    // Rows that do not add up to the invoice's pending amount, or a share or
    // line that could not be written, are undone.
    if (!written || pendingRowsPaid() != rt::Decimal(API.PendingPayments)) {
        if (selectAll)
            state.MismatchSkipped = 1;
        else
            rt::MESSAGE("Please use the Partial Payments/Other Options button to select this invoice.",
                        "Data Integrity Mismatch", rt::Icon::Exclamation);
        RemoveSelection();
        if (state.EFTSelectMode == 2) --state.EFTSelectedCount;
    }
}

void SelectRetentionForPayment(PaySelectState& state) {
    settlePayType();
    state.takeOutOfTotals();
    if (state.SelectAllMode != 1 && HeldByCheckRun(false)) {
        HandCheckFlag = PayByCheck;
        return;
    }
    takeHandPayment();
    API.RetentionToBePosted = state.current().SQOPENRETENTION;
    readVendor();
    chooseCoPayee(nullptr, "This vendor is currently set up to require co-payees on checks.|Do you wish to assign a "
                          "co-payee for this check?");
    API.PendingCoPayee = static_cast<uint16_t>(CoPayee);
    WritePaymentRow(API, {{}, {}, API.RetentionToBePosted}, payType(), API.PendingCoPayee, API.JobID);
    if (PutInvoice() != 0) tellFailure(" saving APInv");
    HandCheckFlag = PayByCheck;
}

}  // namespace vlmap
