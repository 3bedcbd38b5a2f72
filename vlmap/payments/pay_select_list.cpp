/*
 * Builds, colours, sorts and logs the list of open invoices a user picks from when selecting
 * payments. A build reads the open invoices through a view, drops those the limits reject or that
 * have nothing left to show, fills and colours a row for each of the rest, and sums the totals. It
 * leaves the rows in key order with nothing highlighted, so a sort has to follow; the sorts also
 * shade the rows and place the highlight. The header texts double as sort state, since their "[+]"
 * and "[-]" marks are read back to find the direction. Lookups go through shared file buffers such
 * as APV, APIP and API.
 */
#include "vlmap/payments/pay_select_list.h"

#include <algorithm>
#include <map>
#include <utility>

#include "runtime/picture.h"
#include "runtime/store/read_group.h"
#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/user_log.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/payments/pay_limits.h"
#include "vlmap/payments/pay_types.h"
#include "vlmap/payments/payment_rows.h"

namespace vlmap {
namespace {

constexpr const char* kActivityArea = "AP Select Invoices for Payment";
constexpr double kLockWaitSeconds = 5;

// Entry 0 is column 1. No text here may contain '+' or '-', because SortByShownOrder takes either
// character in a header as a sort direction.
const char* const kPlainHeaders[kPaySelectColumns] = {"",          "Rec",      "ID",        "Name",     "",
                                                      "Invoice #", "Invoice",  "Due",       "Discount", "Job",
                                                      "Open Amt.", "Open Ret.", "Discount", "Selected"};

// The columns a header click sorts by.
bool sortable(int column, bool jobCost) {
    // The ranges lean on the order of the enum: 2 to 4, 6 to 9, and 10 with job cost. Column 0,
    // the value before any header click, is refused. A column added here also needs a case in
    // compareIn and a place in SortByShownOrder's list.
    return (column >= ColInvoiceID && column <= ColVendorName) ||
           (column >= ColInvoiceNo && column <= ColDiscountDate) || (column == ColJob && jobCost);
}

// What the invoice still owes before its pending payment: approved less
// retention, payments and discounts taken or to be posted.
rt::Decimal remaining(const APINVRecord& i) {
    // With 1000 approved, 100 retention, 300 paid and 20 discount to be posted, 580 remains.
    // Pending payments are left in, so callers can compare them with this figure or subtract them
    // from it.
    return rt::Decimal(i.ApprovedAmount) - i.Retention - i.Payments - i.DiscountTaken - i.DiscountToBePosted;
}

// Selection state and icon (before the EFT mark).
std::pair<uint8_t, uint16_t> selectionState(const APINVRecord& i) {
    const rt::Decimal pending = i.PendingPayments;
    uint8_t state = 0;
    // A discount waiting to be posted counts as a selection even with no payment pending. The
    // state is 2 only when the pending payment equals the whole remainder: 580 pending of 580
    // gives 2, 200 gives 1.
    if (!pending.isZero() || !rt::Decimal(i.DiscountToBePosted).isZero()) state = pending == remaining(i) ? 2 : 1;
    // Pending retention overrides the state found above. Full selection then needs both parts
    // complete: with 100 retention and 40 billings applied, 60 must be pending and the ordinary
    // amount must be pending in full as well; otherwise the state is 1.
    const rt::Decimal retentionPending = i.RetentionToBePosted;
    if (!retentionPending.isZero())
        state = retentionPending != rt::Decimal(i.Retention) - i.RetentionBillingsApplied ? 1
                : pending == remaining(i)                                                   ? 2
                                                                                            : 1;
    // The icons are numbered one above the states, so 0, 1 and 2 become IconNotSelected,
    // IconPartial and IconFull. Renumbering either side breaks this step.
    return {state, uint16_t(state + 1)};
}

// The vendor's name and whether it has an EFT account, read once per build.
struct VendorShown {
    rt::Text<30> name;
    bool eft = false;
};

class VendorCache {
public:
    // The entry is inserted before the vendor is read, so a vendor that is not found is remembered
    // too, with a blank name, and is not looked up again. The returned reference stays good while
    // later vendors are added, because std::map does not move its entries.
    const VendorShown& operator()(uint32_t vendorID) {
        auto [at, added] = known_.try_emplace(vendorID);
        if (added) {
            static const rt::FieldList name(APV.declaration(), {"VendorName"});
            APV.CLEAR();
            APV.VendorID = vendorID;
            if (APV.GET(APV.key("KEYVENDORID"), name) == 0) at->second.name = APV.VendorName;
            at->second.eft = VendorHasEft(vendorID);
        }
        return at->second;
    }

private:
    std::map<uint32_t, VendorShown> known_;
};

std::string amountText(const rt::Decimal& amount) { return rt::CLIP(rt::LEFT(rt::FORMAT(amount, "n$-18.2"), 18)); }

// Entries for the rows whose selected amount changed since `before`, under
// one transaction over USERLOG when it can be had.
void logChanges(const std::vector<PaySelectRow>& rows, const std::map<uint32_t, rt::Decimal>& before) {
    // If the log cannot be opened, no entries are written and the build carries on.
    cl::FileManager& log = Access.USERLOG;
    if (log.Open() != cl::Level::Benign) return;
    // The transaction is optional: when it is not obtained, the entries are still written, and
    // COMMIT is skipped because there is nothing to commit.
    const bool held = rt::LOGOUT(kLockWaitSeconds, {ULOG});
    for (const PaySelectRow& row : rows) {
        // Just the invoices listed both before and after the rebuild are compared. One that has
        // newly appeared has no earlier amount, and one that has left the list is not visited.
        auto found = before.find(row.SQINVOICEID);
        if (found != before.end()) LogSelectionActivity(row, found->second, row.SQAMOUNTSELECTED);
    }
    if (held) rt::COMMIT();
    log.Close();
}

// -1, 0 or 1 as row a comes before, with or after row b in the column's order.
int compareIn(int column, const PaySelectRow& a, const PaySelectRow& b) {
    auto order = [](const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; };
    switch (column) {
    case ColInvoiceID: return order(a.SQINVOICEID, b.SQINVOICEID);
    case ColVendorID: return order(a.SQVENDORID, b.SQVENDORID);
    case ColVendorName: return order(a.SQVENDORNAME.str(), b.SQVENDORNAME.str());
    case ColInvoiceNo: return order(a.SQINVOICENO.str(), b.SQINVOICENO.str());
    case ColInvoiceDate: return order(a.SQINVOICEDATE, b.SQINVOICEDATE);
    case ColDueDate: return order(a.SQDUEDATE, b.SQDUEDATE);
    case ColDiscountDate: return order(a.SQDISCOUNTDATE, b.SQDISCOUNTDATE);
    case ColJob: return order(a.SQJOBID.str(), b.SQJOBID.str());
    default: return 0;
    }
}

// By the column in the direction given; the vendor columns then by invoice
// date, ascending either way.
void sortRows(std::vector<PaySelectRow>& rows, int column, bool ascending) {
    const bool thenByDate = column == ColVendorID || column == ColVendorName;
    // Descending order flips the test on the comparison instead of reversing the result, so equal
    // rows keep their previous relative order in both directions. For one vendor, an invoice of 1
    // May stands before one of 3 May whether the vendors run up or down.
    std::stable_sort(rows.begin(), rows.end(), [&](const PaySelectRow& a, const PaySelectRow& b) {
        if (int c = compareIn(column, a, b)) return ascending ? c < 0 : c > 0;
        return thenByDate && a.SQINVOICEDATE < b.SQINVOICEDATE;
    });
}

// The remembered invoice's row highlighted, or the first row when none is
// remembered or it is no longer listed.
void highlightRemembered(PaySelectList& list) {
    list.highlighted = list.rows.empty() ? 0 : 1;
    for (int n = 1; list.HighlightedInvoiceID != 0 && n <= list.count(); ++n)
        if (list.row(n).SQINVOICEID == list.HighlightedInvoiceID) {
            list.highlighted = n;
            break;
        }
}

}  // namespace

// The members' default values are set before this body runs, so plainHeader sees jobCost as true
// here. The headers start without marks, meaning no order is shown yet.
PaySelectList::PaySelectList() {
    for (int column = 1; column <= kPaySelectColumns; ++column) headers[std::size_t(column - 1)] = plainHeader(column);
}

std::string PaySelectList::plainHeader(int column) const {
    if (!jobCost && (column == ColJob || column == ColOpenRetention)) return "";
    return kPlainHeaders[column - 1];
}

// The vendor's name, its EFT mark and the colours are not set here; BuildPaySelectList adds them
// afterwards.
void FillPaySelectRow(PaySelectRow& row, const APINVRecord& i) {
    row.SQINVOICEID = i.InvoiceID;
    row.SQVENDORID = i.VendorID;
    row.SQINVOICENO = i.InvoiceNo;
    row.SQINVOICEDATE = i.InvoiceDate;
    row.SQDUEDATE = i.DueDate;
    row.SQDISCOUNTDATE = i.DiscountExpires;
    row.SQJOBID = i.JobID;
    // Pending payments come off the remainder: 580 remaining with 200 pending leaves 380 open.
    row.SQOPENAMOUNT = remaining(i) - i.PendingPayments;
    row.SQOPENRETENTION = rt::Decimal(i.Retention) - i.RetentionBillingsApplied - i.RetentionToBePosted;
    // A discount that expires today still counts; from the next day the available amount is zero.
    // A zero expiry date compares as earlier than today and also gives zero.
    row.SQAVAILABLEDISCOUNT =
        i.DiscountExpires < rt::TODAY() ? rt::Decimal() : rt::Decimal(i.Discount) - i.DiscountTaken;
    row.SQAMOUNTSELECTED = rt::Decimal(i.PendingPayments) + i.RetentionToBePosted;
    std::tie(row.SQFLAG, row.SQFLAG_ICON) = selectionState(i);
    // APIP is consulted only once FirstPendingRow has succeeded, so the two tests must stay in
    // this order. The EFT icon replaces the one from selectionState, while SQFLAG keeps the real
    // state.
    if (FirstPendingRow(i.InvoiceID) && APIP.HandCheck == PayByEft) row.SQFLAG_ICON = IconEft;
    // The mark becomes part of the stored number. BuildPaySelectList looks for it to set the
    // partial prompt, sorting by invoice number compares it, and activity entries show it.
    if (PartlyPaid(i.InvoiceID)) row.SQINVOICENO = "* " + i.InvoiceNo.str();

    row.SQDISCOUNTAMOUNT = i.Discount;
    row.SQDISCOUNTTAKEN = i.DiscountTaken;
    row.SQAPPROVEDAMOUNT = i.ApprovedAmount;
    row.SQRETENTION = i.Retention;
    row.SQPAYMENTS = i.Payments;
    row.SQPENDINGPAYMENTS = i.PendingPayments;
    row.SQDISCOUNTTOBEPOSTED = i.DiscountToBePosted;
    row.SQTYPE = i.Type;
    row.SQRETENTIONTOBEPOSTED = i.RetentionToBePosted;
    row.SQRETENTIONBILLINGSAPPLIED = i.RetentionBillingsApplied;
    row.SQHOLDPAYMENT = i.HoldPayment;
}

void BuildPaySelectList(PaySelectList& list) {
    rt::SETCURSOR("wait");
    rt::ReadGroup reads;  // each invoice's payment rows and vendor, looked up in one read
    list.allRecordsPrompt = list.recordsLimitedPrompt = false;
    std::map<uint32_t, rt::Decimal> before;
    const bool logging = GLO.LOGUSERACTIVITY == 2;
    // The old amounts must be saved before the rows are cleared below. On a first build the map is
    // empty, so nothing is logged.
    if (logging)
        for (const PaySelectRow& row : list.rows) before[row.SQINVOICEID] = row.SQAMOUNTSELECTED;
    list.TotalSelected = list.TotalOpenAmount = list.TotalOpenRet = list.TotalAvailableDiscount = rt::Decimal();
    list.rows.clear();
    list.highlighted = 0;

    const bool limited = ReadPaymentLimits();
    const APLIMITSRecord limits = APL.record();
    const bool anyLimit = limited && AnyLimitSet(limits);
    VendorCache vendors;
    rt::Decimal selected, open, retention, discount;
    bool partlyPaid = false;

    // The open invoices with only the fields the list reads: a fifth of the
    // invoice record.
    rt::View openInvoices(API);
    // The view fetches just the named fields. Anything more that this loop, FillPaySelectRow or
    // LimitsAdmit comes to read from the invoice must be added to the projection.
    openInvoices.order(API.key("KEYPAYSTATUSFLAG"))
        .range("API:PayStatusFlag", rt::FilterValue(std::string("O")))
        .project({"API:InvoiceID", "API:VendorID", "API:Type", "API:InvoiceNo", "API:InvoiceDate", "API:DueDate",
                  "API:DiscountExpires", "API:JobID", "API:ApprovedAmount", "API:Retention", "API:Payments",
                  "API:Discount", "API:DiscountTaken", "API:DiscountToBePosted", "API:PendingPayments",
                  "API:RetentionBillingsApplied", "API:RetentionToBePosted", "API:HoldPayment"});
    RequireRead(openInvoices.OPEN());
    RequireRead(openInvoices.SET());
    // Rows are wide: room for every open invoice is made at once rather
    // than each row copied again as the list grows.
    list.rows.reserve(std::size_t(std::max<int64_t>(openInvoices.RECORDS(), 0)));
    while (RowRead(openInvoices.NEXT())) {
        const APINVRecord& invoice = API.record();
        // Set before the filters, so the prompt shows even when the limits reject each invoice;
        // with no open invoices at all, both prompts stay off.
        list.allRecordsPrompt = !anyLimit;
        list.recordsLimitedPrompt = anyLimit;
        PaySelectRow row;
        // The open figures are worked out ahead of FillPaySelectRow so that a rejected invoice
        // costs no payment or vendor lookups. The formulas must match the ones there.
        row.SQOPENAMOUNT = remaining(invoice) - invoice.PendingPayments;
        row.SQOPENRETENTION =
            rt::Decimal(invoice.Retention) - invoice.RetentionBillingsApplied - invoice.RetentionToBePosted;
        if (limited && !LimitsAdmit(limits, invoice, row.SQOPENAMOUNT, row.SQOPENRETENTION)) continue;
        // When DuplicateNumber is 1, only invoices with a discount still to be had pass: one of 50
        // with 50 already taken is dropped, and so is one that expired yesterday.
        if (limited && limits.DuplicateNumber == 1 &&
            ((rt::Decimal(invoice.Discount) - invoice.DiscountTaken).isZero() ||
             invoice.DiscountExpires < rt::TODAY()))
            continue;
        FillPaySelectRow(row, invoice);
        const VendorShown& vendor = vendors(invoice.VendorID);
        row.SQVENDORNAME = vendor.name;
        row.SQVENDOREFT = vendor.eft ? 1 : 0;
        row.SQVENDOREFT_ICON = vendor.eft ? IconEft : IconNotSelected;
        // An invoice can have open status with nothing left to show, such as 500 approved and 500
        // paid. A discount waiting to be posted keeps the row, so that a selection made up of it
        // alone stays visible.
        if (rt::Decimal(row.SQOPENRETENTION).isZero() && rt::Decimal(row.SQAVAILABLEDISCOUNT).isZero() &&
            rt::Decimal(row.SQOPENAMOUNT).isZero() && rt::Decimal(row.SQAMOUNTSELECTED).isZero() &&
            rt::Decimal(row.SQDISCOUNTTOBEPOSTED).isZero())
            continue;
        ColorPaySelectRow(row, list.ColorCoding != 0);
        partlyPaid = partlyPaid || row.SQINVOICENO.str().starts_with("* ");
        // The totals cover just the rows kept, and are added before the row is moved into the
        // list, after which its contents can no longer be relied on.
        selected += row.SQAMOUNTSELECTED;
        open += row.SQOPENAMOUNT;
        retention += row.SQOPENRETENTION;
        discount += row.SQAVAILABLEDISCOUNT;
        list.rows.push_back(std::move(row));
    }
    list.TotalSelected = selected;
    list.TotalOpenAmount = open;
    list.TotalOpenRet = retention;
    list.TotalAvailableDiscount = discount;
    list.partialPrompt = partlyPaid;
    if (logging) logChanges(list.rows, before);
    rt::SETCURSOR();
}

void ColorPaySelectRow(PaySelectRow& row, bool colorCoding) {
    const rt::Date today = rt::TODAY();
    // Pending payments are not subtracted, so an invoice selected in full keeps its due date
    // colour while the payment is still pending.
    const bool owing =
        !(rt::Decimal(row.SQAPPROVEDAMOUNT) - row.SQRETENTION - row.SQPAYMENTS - row.SQDISCOUNTTAKEN).isZero();
    rt::Colour fg = rt::kNoColour, selectedFg = rt::kNoColour;
    // The hold colour comes first and ignores the colour coding switch. After it, a due date
    // before today gives green, and one from today up to and including ten days ahead gives blue;
    // the eleventh day has no colour.
    if (row.SQHOLDPAYMENT == 1) {
        fg = rt::rgb(255, 0, 0);
        selectedFg = rt::rgb(255, 200, 200);
    } else if (colorCoding && owing && row.SQDUEDATE < today) {
        fg = rt::rgb(0, 128, 0);
        selectedFg = rt::rgb(0, 255, 0);
    } else if (colorCoding && owing && row.SQDUEDATE <= today + 10) {
        fg = rt::rgb(0, 0, 255);
        selectedFg = rt::rgb(0, 255, 255);
    }
    // The selection and EFT icon columns are left out. The colours are written even when they are
    // kNoColour, which clears those of an earlier pass.
    for (int column = 2; column <= kPaySelectColumns; ++column) {
        if (column == ColVendorEft) continue;
        row.colour(column).fg = fg;
        row.colour(column).selectedFg = selectedFg;
    }
}

void ShadePaySelectList(PaySelectList& list) {
    // Shading belongs to the position, not the invoice. Rows carry their cell colours along when
    // sorted, so this must run after each reordering.
    for (int n = 1; n <= list.count(); ++n)
        for (CellColours& cell : list.row(n).colours) cell.bg = n % 2 ? rt::kNoColour : rt::kButtonFace;
}

void SortPaySelectList(PaySelectList& list) {
    // A shift click returns to vendor order and removes the direction marks, so SortByShownOrder
    // will find no order to restore afterwards.
    if (list.HeaderClickKind == "ShiftMouseLeft") {
        rt::SETCURSOR("wait");
        for (int column = 1; column <= kPaySelectColumns; ++column) list.headers[column - 1] = list.plainHeader(column);
        sortRows(list.rows, ColVendorID, true);
        rt::SETCURSOR();
    } else if (list.HeaderClickKind == "MouseLeft" && sortable(list.HeaderClickColumn, list.jobCost)) {
        const int clicked = list.HeaderClickColumn;
        std::string& header = list.headers[clicked - 1];
        // The mark is read before the header is rewritten. A plain or "[-]" header turns ascending
        // and a "[+]" header descending, so "Due" becomes "Due[+]", then "Due[-]". With
        // KeepSortOrder set, the marked direction is used again and the header stays as it is.
        const bool marksAscending = header.find("[+]") != std::string::npos;
        const bool ascending = list.KeepSortOrder ? marksAscending : !marksAscending;
        if (!list.KeepSortOrder) header = list.plainHeader(clicked) + (ascending ? "[+]" : "[-]");
        // Clearing the other headers leaves a single mark, and makes a later click on one of those
        // columns start ascending.
        for (int column = 1; column <= kPaySelectColumns; ++column)
            if (column != clicked) list.headers[column - 1] = list.plainHeader(column);
        sortRows(list.rows, clicked, ascending);
    }
    ShadePaySelectList(list);
    highlightRemembered(list);
}

void SortByShownOrder(PaySelectList& list) {
    for (int column : {ColInvoiceID, ColVendorID, ColVendorName, ColInvoiceNo, ColInvoiceDate, ColDueDate,
                       ColDiscountDate, ColJob}) {
        const std::string& header = list.headers[column - 1];
        const bool up = header.find('+') != std::string::npos, down = header.find('-') != std::string::npos;
        // When no header is marked, the rows stay in the order they already have and are just
        // shaded and highlighted.
        if (!up && !down) continue;
        sortRows(list.rows, column, up);
        break;
    }
    ShadePaySelectList(list);
    highlightRemembered(list);
}

void SortPaySelectListAgain(PaySelectList& list) {
    // The flag makes the sort replay the last header click without toggling its direction, and is
    // cleared so that the next real click toggles again. Without an earlier click the rows keep
    // their build order.
    list.KeepSortOrder = 1;
    SortPaySelectList(list);
    list.KeepSortOrder = 0;
}

std::string SelectionActivityText(const PaySelectRow& row, const rt::Decimal& before, const rt::Decimal& after) {
    const std::string number = row.SQINVOICENO.empty() ? "" : " #" + row.SQINVOICENO.str();
    const std::string middle = number + " from vendor (" + std::to_string(row.SQVENDORID) + ") " +
                               rt::CLIP(row.SQVENDORNAME.str());
    std::string text;
    if (before.isZero() && after.sign() > 0)
        text = "Selected invoice" + middle + " for payment of " + amountText(after);
    else if (before.sign() > 0 && after.isZero())
        text = "Deselected invoice" + middle + " for payment of " + amountText(before);
    else if (before.sign() > 0 && after.sign() > 0 && before != after)
        text = "Changed pay amount for invoice" + middle + " from " + amountText(before) + " to " + amountText(after);
    // The cut falls at the end of the text, where the amounts stand. When no case above applied,
    // the text is still empty here.
    return std::string(rt::cutChars(text, 100));
}

void LogSelectionActivity(const PaySelectRow& row, const rt::Decimal& before, const rt::Decimal& after) {
    const std::string text = SelectionActivityText(row, before, after);
    // Unchanged amounts give an empty text and stop here, which lets logChanges pass in each
    // matched row without comparing first.
    if (!text.empty()) suite::data::LogUserActivity(kActivityArea, text);
}

}  // namespace vlmap
