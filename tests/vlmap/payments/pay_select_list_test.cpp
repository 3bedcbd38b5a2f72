// The candidate list: which open invoices the shared limits admit, each
// row's figures, state, icons and colours, the sort by headers with its
// "[+]"/"[-]" marks and the Shift reset, and the activity entries of a
// rebuild.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pay_select_fixture.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "vlmap/payments/pay_limits.h"
#include "vlmap/payments/pay_select_list.h"

namespace {

using paylist::kToday;
using vlmap::PaySelectRow;

// Runs the list code against the fixture's fifteen invoices: what a build lists, how header clicks
// reorder it, and what a rebuild logs. A list keeps its rows, sort state and highlighted invoice
// between calls, so tests of sorting and logging work on one list throughout, while tests of the
// limits build a new one for each case. The helpers reduce a list to its invoice numbers in
// display order, or find one row in it.
class PaySelectList : public paylist::PaySelectFixture {
protected:
    // Starts from a default list each time, with colour coding and job cost as the list itself
    // sets them and no earlier rows to compare with.
    vlmap::PaySelectList built() {
        vlmap::PaySelectList list;
        vlmap::BuildPaySelectList(list);
        return list;
    }
    static std::vector<uint32_t> ids(const vlmap::PaySelectList& list) {
        std::vector<uint32_t> listed;
        for (const PaySelectRow& row : list.rows) listed.push_back(row.SQINVOICEID);
        return listed;
    }
    // The pointer leads into the list's own rows, so it holds only while that list lives and is
    // not rebuilt or sorted. An invoice not listed gives null.
    static const PaySelectRow* find(const vlmap::PaySelectList& list, uint32_t id) {
        for (const PaySelectRow& row : list.rows)
            if (row.SQINVOICEID == id) return &row;
        return nullptr;
    }
};

const rt::Colour kRed = rt::rgb(255, 0, 0), kGreen = rt::rgb(0, 128, 0), kBlue = rt::rgb(0, 0, 255);
const rt::Colour kNone = rt::kNoColour;

// Open amounts are what is approved less retention, payments, discount taken and the pending
// selection: 103 has 300 - 30 - 100 = 170.00, 112 has 500 - 200 = 300.00 and 115 has 60 - 1 =
// 59.00. A discount is available through its expiry day, less what was taken: 110 still shows
// 5.00, 111 shows none a day late, and 115 shows 2 - 1 = 1.00.
TEST_F(PaySelectList, EachRowShowsItsFiguresStateIconsAndColours) {
    // In these cases flag 0 is an unselected row, 1 one selected in part and 2 one selected in
    // full. A hold outranks the due date for the colour: 104 was due yesterday but is red, not
    // green like the overdue 101. 105 is long past due as well, but with only retention left it
    // has no colour.
    struct Expect {
        uint32_t id;
        uint8_t flag;
        uint16_t icon, eftIcon;
        const char *number, *open, *retention, *discount, *selected;
        rt::Colour fg, selectedFg;
    } expected[] = {
        {101, 0, 1, 1, "A-101", "100.00", "0", "0", "0", kGreen, rt::rgb(0, 255, 0)},
        {102, 2, 3, 1, "A-102", "0", "0", "0", "200.00", kBlue, rt::rgb(0, 255, 255)},
        {103, 1, 4, 4, "B-103", "170.00", "30.00", "0", "100.00", kNone, kNone},
        {104, 0, 1, 4, "B-104", "50.00", "0", "0", "0", kRed, rt::rgb(255, 200, 200)},
        {105, 0, 1, 1, "Z-105", "0", "100.00", "0", "0", kNone, kNone},
        {106, 2, 3, 1, "Z-106", "0", "0", "0", "100.00", kNone, kNone},
        {107, 1, 2, 1, "Z-107", "0", "50.00", "0", "50.00", kNone, kNone},
        {110, 0, 1, 4, "B-110", "80.00", "0", "5.00", "0", kNone, kNone},
        {111, 0, 1, 4, "B-111", "80.00", "0", "0", "0", kNone, kNone},
        {112, 0, 1, 1, "* A-112", "300.00", "0", "0", "0", kNone, kNone},
        {113, 0, 1, 1, "Z-113", "70.00", "0", "0", "0", kNone, kNone},
        {114, 0, 1, 1, "A-114", "-40.00", "0", "0", "0", kNone, kNone},
        {115, 0, 1, 4, "B-115", "59.00", "0", "1.00", "0", kNone, kNone},  // due in 11 days
    };
    const vlmap::PaySelectList list = built();
    // Nothing open (108) and paid (109) are not listed; the rest in the order read.
    EXPECT_EQ(ids(list), (std::vector<uint32_t>{101, 102, 103, 104, 105, 106, 107, 110, 111, 112, 113, 114, 115}));
    // Summed over the rows below, which cover the whole list, so the list's totals are checked
    // against its rows: 450.00 selected, 869.00 open, 180.00 retention and 6.00 discount.
    rt::Decimal selected, open, retention, discount;
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.id);
        const PaySelectRow* row = find(list, e.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->SQFLAG, e.flag);
        EXPECT_EQ(row->SQFLAG_ICON, e.icon);
        EXPECT_EQ(row->SQVENDOREFT_ICON, e.eftIcon);
        EXPECT_EQ(row->SQINVOICENO, e.number);
        EXPECT_EQ(rt::Decimal(row->SQOPENAMOUNT), rt::Decimal::fromText(e.open));
        EXPECT_EQ(rt::Decimal(row->SQOPENRETENTION), rt::Decimal::fromText(e.retention));
        EXPECT_EQ(rt::Decimal(row->SQAVAILABLEDISCOUNT), rt::Decimal::fromText(e.discount));
        EXPECT_EQ(rt::Decimal(row->SQAMOUNTSELECTED), rt::Decimal::fromText(e.selected));
        // Columns count from 1 and the colours from 0. The EFT icon column and the first column
        // stay without a colour even in a coloured row.
        for (int column = 2; column <= vlmap::kPaySelectColumns; ++column) {
            const vlmap::CellColours& cell = row->colours[std::size_t(column - 1)];
            const bool icon = column == vlmap::ColVendorEft;
            EXPECT_EQ(cell.fg, icon ? kNone : e.fg) << column;
            EXPECT_EQ(cell.selectedFg, icon ? kNone : e.selectedFg) << column;
        }
        EXPECT_EQ(row->colours[0].fg, kNone);
        selected += row->SQAMOUNTSELECTED;
        open += row->SQOPENAMOUNT;
        retention += row->SQOPENRETENTION;
        discount += row->SQAVAILABLEDISCOUNT;
    }
    EXPECT_EQ(find(list, 103)->SQVENDORNAME, "  bolt works");
    EXPECT_EQ(rt::Decimal(list.TotalSelected), selected);
    EXPECT_EQ(rt::Decimal(list.TotalOpenAmount), open);
    EXPECT_EQ(rt::Decimal(list.TotalOpenRet), retention);
    EXPECT_EQ(rt::Decimal(list.TotalAvailableDiscount), discount);
    EXPECT_TRUE(list.allRecordsPrompt);
    EXPECT_FALSE(list.recordsLimitedPrompt);
    EXPECT_TRUE(list.partialPrompt);

    // Without colour coding only the hold keeps its colour.
    vlmap::PaySelectList plain;
    // Set before the build, because the cell colours are worked out while the rows are made.
    plain.ColorCoding = 0;
    vlmap::BuildPaySelectList(plain);
    EXPECT_EQ(find(plain, 101)->colours[1].fg, kNone);
    EXPECT_EQ(find(plain, 104)->colours[1].fg, kRed);
}

// Both ends of a range belong to it: invoice dates from 30 to 5 days ago admit 102 at 30 days and
// 110 at 5. Several limits are kept in fields whose names say something else: DueDate and
// DiscountDate are the two ends of the due-date range, RefFrom is the first discount expiry as a
// day number, Overpayments asks for EFT vendors and DuplicateNumber for invoices with a discount
// available.
TEST_F(PaySelectList, TheSharedLimitsAdmitTheirInvoices) {
    // `limits` fills the APL buffer after it has been cleared, so each case names just the fields
    // it departs from. A cleared upper end is not open for vendors: 20 to 0 admits none. A blank
    // job range matches only the invoices without a job.
    struct Case {
        const char* name;
        std::function<void()> limits;
        std::vector<uint32_t> listed;
        bool limited;
    } cases[] = {
        {"a new record", [] {}, {101, 102, 103, 104, 105, 106, 107, 110, 111, 112, 113, 114, 115}, false},
        {"invoice dates", [] { APL.DateFrom = kToday - 30; APL.DateTo = kToday - 5; },
         {102, 103, 104, 110, 111}, true},
        {"due dates", [] { APL.DueDate = kToday; APL.DiscountDate = kToday + 11; }, {102, 115}, true},
        {"discount expiry as day numbers", [] { APL.RefFrom = rt::Decimal((long long)kToday); }, {110, 115}, true},
        {"retention all that is left", [] { APL.RetentionInAging = 1; }, {105, 107}, true},
        {"EFT vendors only", [] { APL.Overpayments = 1; }, {103, 104, 110, 111, 115}, true},
        {"vendor range", [] { APL.SelectedVendors = 1; APL.VendorFrom = 20; APL.VendorTo = 30; },
         {103, 104, 105, 106, 107, 110, 111, 113, 115}, true},
        {"vendor range with To cleared admits none", [] { APL.SelectedVendors = 1; APL.VendorFrom = 20; }, {}, true},
        {"vendor list", [] { APL.SelectedVendors = 2; }, {105, 106, 107, 113}, true},
        {"job range", [] { APL.SelectedJobs = 1; APL.JobFrom = "J2"; APL.JobTo = "J3"; },
         {103, 106, 107, 111, 112, 115}, true},
        {"job range blank admits only blank jobs", [] { APL.SelectedJobs = 1; }, {104, 113, 114}, true},
        {"job list", [] { APL.SelectedJobs = 2; }, {101, 102, 105, 110}, true},
        {"job invoices only", [] { APL.JobNonJob = "J"; }, {101, 102, 103, 105, 106, 107, 110, 111, 112, 115}, true},
        {"overhead only", [] { APL.JobNonJob = "N"; }, {104, 113, 114}, true},
        {"subcontracts only", [] { APL.InvoiceType = "S"; }, {102, 103, 105, 106, 107, 115}, true},
        {"available discount only", [] { APL.DuplicateNumber = 1; }, {110, 115}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limits record stays on file from one case to the next, so it is cleared each time;
        // otherwise the cases would add up.
        ASSERT_NO_FATAL_FAILURE(setLimits([&] {
            vlmap::ClearPaymentLimits(APL.record());
            c.limits();
        }));
        // List rows need the saved LimitID, so they come after setLimits. The row for vendor 30
        // stays on file for the later cases without effect, since the list counts only when
        // SelectedVendors is 2.
        if (std::string(c.name) == "vendor list") { ASSERT_NO_FATAL_FAILURE(addToList("VendorID", 30, "")); }
        if (std::string(c.name) == "job list") { ASSERT_NO_FATAL_FAILURE(addToList("JobID", 0, "J1")); }
        const vlmap::PaySelectList list = built();
        EXPECT_EQ(ids(list), c.listed);
        // One of the two prompts shows whenever there are open invoices, even if the limits admit
        // none of them: the vendor range without an upper end gives an empty list that is still
        // called limited.
        EXPECT_EQ(list.recordsLimitedPrompt, c.limited);
        EXPECT_EQ(list.allRecordsPrompt, !c.limited);
    }
}

// Differs from limits that shut everything out: here nothing is open to be limited, so neither
// prompt applies.
TEST_F(PaySelectList, WithoutOpenInvoicesNeitherLimitPromptShows) {
    API.SET();
    // Marks each invoice paid in the stored file, since the build reads the file and not a buffer.
    while (API.NEXT() == 0) {
        API.PayStatusFlag = "P";
        ASSERT_EQ(API.PUT(), 0);
    }
    const vlmap::PaySelectList list = built();
    EXPECT_TRUE(list.rows.empty());
    EXPECT_FALSE(list.allRecordsPrompt);
    EXPECT_FALSE(list.recordsLimitedPrompt);
    EXPECT_FALSE(list.partialPrompt);
}

// A click on the sorted column turns its direction, and a click on another one starts ascending.
// Sorting by name reverses only the vendors: in both directions a vendor's invoices run from the
// oldest invoice date, so 113, dated 400 days ago, stays ahead of 105. The Shift click goes by the
// modifier and not the column: no header keeps a mark, and the vendors come as 10, 20, 30, each
// again oldest first.
TEST_F(PaySelectList, HeaderClicksToggleTheDirectionAndShiftResets) {
    // The clicks build on each other: each expected order depends on the sort the earlier ones
    // left, so they can't be reordered or run alone. `keep` set to 1 stands for a rebuild, which
    // must not turn the direction.
    struct Click {
        const char* kind;
        uint8_t column;
        uint8_t keep;
        std::vector<uint32_t> order;
        std::vector<std::string> headers;  // columns 2 to 10
    } clicks[] = {
        // Names sort as stored: the leading blanks of "  bolt works" first.
        {"MouseLeft", vlmap::ColVendorName, 0, {103, 104, 110, 111, 115, 112, 101, 102, 114, 113, 105, 106, 107},
         {"Rec", "ID", "Name[+]", "Invoice #", "Invoice", "Due", "Discount", "Job"}},
        {"MouseLeft", vlmap::ColVendorName, 0, {113, 105, 106, 107, 112, 101, 102, 114, 103, 104, 110, 111, 115},
         {"Rec", "ID", "Name[-]", "Invoice #", "Invoice", "Due", "Discount", "Job"}},
        // A rebuild applies the present order again and keeps the mark.
        {"MouseLeft", vlmap::ColVendorName, 1, {113, 105, 106, 107, 112, 101, 102, 114, 103, 104, 110, 111, 115},
         {"Rec", "ID", "Name[-]", "Invoice #", "Invoice", "Due", "Discount", "Job"}},
        {"MouseLeft", vlmap::ColVendorName, 0, {103, 104, 110, 111, 115, 112, 101, 102, 114, 113, 105, 106, 107},
         {"Rec", "ID", "Name[+]", "Invoice #", "Invoice", "Due", "Discount", "Job"}},
        // The partly paid invoice's mark sorts first.
        {"MouseLeft", vlmap::ColInvoiceNo, 0, {112, 101, 102, 114, 103, 104, 110, 111, 115, 105, 106, 107, 113},
         {"Rec", "ID", "Name", "Invoice #[+]", "Invoice", "Due", "Discount", "Job"}},
        {"MouseLeft", vlmap::ColDueDate, 0, {105, 101, 104, 102, 115, 103, 110, 111, 114, 106, 107, 112, 113},
         {"Rec", "ID", "Name", "Invoice #", "Invoice", "Due[+]", "Discount", "Job"}},
        // A column that does not sort leaves order and headers alone.
        {"MouseLeft", vlmap::ColOpenAmount, 0, {105, 101, 104, 102, 115, 103, 110, 111, 114, 106, 107, 112, 113},
         {"Rec", "ID", "Name", "Invoice #", "Invoice", "Due[+]", "Discount", "Job"}},
        {"ShiftMouseLeft", vlmap::ColJob, 0, {112, 101, 102, 114, 103, 104, 110, 111, 115, 113, 105, 106, 107},
         {"Rec", "ID", "Name", "Invoice #", "Invoice", "Due", "Discount", "Job"}},
    };
    vlmap::PaySelectList list = built();
    // The highlight is held by invoice and not by row number, so it has to follow 110 to its new
    // place after each sort.
    list.HighlightedInvoiceID = 110;
    for (const Click& click : clicks) {
        SCOPED_TRACE(std::string(click.kind) + " " + std::to_string(click.column));
        // The click is passed in through these fields, which the sort reads together, so all three
        // are set before each call.
        list.HeaderClickKind = click.kind;
        list.HeaderClickColumn = click.column;
        list.KeepSortOrder = click.keep;
        vlmap::SortPaySelectList(list);
        EXPECT_EQ(ids(list), click.order);
        std::vector<std::string> shown;
        // Column 5 is left out of the comparison, so eight headers are compared for columns 2 to
        // 10.
        for (int column : {2, 3, 4, 6, 7, 8, 9, 10}) shown.push_back(list.headers[std::size_t(column - 1)]);
        EXPECT_EQ(shown, click.headers);
        // Rows count from 1, so a highlight below that can't be used to fetch one.
        ASSERT_GE(list.highlighted, 1);
        EXPECT_EQ(list.row(list.highlighted).SQINVOICEID, 110u);
        // The stripes belong to the position and not the invoice: even rows are shaded, odd ones
        // are not, and a sort that only moved the rows would break the pattern.
        for (int n = 1; n <= list.count(); ++n)
            for (const vlmap::CellColours& cell : list.row(n).colours)
                ASSERT_EQ(cell.bg, n % 2 ? rt::kNoColour : rt::kButtonFace) << n;
    }
    // An invoice no longer listed: the first row.
    list.HighlightedInvoiceID = 999;
    vlmap::SortPaySelectListAgain(list);
    EXPECT_EQ(list.highlighted, 1);
}

TEST_F(PaySelectList, WithoutJobCostTheJobColumnNeitherSortsNorShowsAHeader) {
    vlmap::PaySelectList list;
    // Set before the build so the list is made without job cost from the start. The open-retention
    // header goes blank along with the job header.
    list.jobCost = false;
    vlmap::BuildPaySelectList(list);
    const std::vector<uint32_t> before = ids(list);
    list.HeaderClickKind = "MouseLeft";
    list.HeaderClickColumn = vlmap::ColJob;
    vlmap::SortPaySelectList(list);
    EXPECT_EQ(ids(list), before);
    EXPECT_EQ(list.plainHeader(vlmap::ColJob), "");
    EXPECT_EQ(list.plainHeader(vlmap::ColOpenRetention), "");
}

// The wording is checked first on a row made by hand, then the entries a real rebuild writes to
// the log.
TEST_F(PaySelectList, ARebuildLogsEachChangedSelection) {
    // The two amounts choose the sentence: from zero is a selection, to zero a deselection that
    // names the old amount, and one positive amount to another a change. An unchanged amount, or a
    // negative new one, gives no text and so nothing to log.
    struct Case {
        const char *before, *after, *text;
    } cases[] = {
        {"0", "25.50", "Selected invoice #A-101 from vendor (10) ACME SUPPLY for payment of $25.50"},
        {"25.50", "0", "Deselected invoice #A-101 from vendor (10) ACME SUPPLY for payment of $25.50"},
        {"25.50", "1234.00", "Changed pay amount for invoice #A-101 from vendor (10) ACME SUPPLY from $25.50 to "
                             "$1,234.00"},
        {"25.50", "-5.00", ""},
        {"-5.00", "-6.00", ""},
        {"25.50", "25.50", ""},
    };
    PaySelectRow row;
    row.SQINVOICEID = 101;
    row.SQVENDORID = 10;
    row.SQVENDORNAME = "ACME SUPPLY";
    row.SQINVOICENO = "A-101";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vlmap::SelectionActivityText(row, rt::Decimal::fromText(c.before), rt::Decimal::fromText(c.after)),
                  c.text);
    }
    // Without an invoice number the "#" part is dropped and not left empty.
    row.SQINVOICENO = "";
    EXPECT_EQ(vlmap::SelectionActivityText(row, rt::Decimal(), rt::Decimal(1)),
              "Selected invoice from vendor (10) ACME SUPPLY for payment of $1.00");

    // A rebuild writes one entry per row whose selected amount changed.
    GLO.LOGUSERACTIVITY = 2;
    vlmap::PaySelectList list = built();
    ASSERT_NO_FATAL_FAILURE(selectPending(103, "40.00"));
    ASSERT_NO_FATAL_FAILURE(selectPending(102, "0"));
    // The same list is built again because its old rows hold the amounts to compare with; a new
    // list would find no change.
    vlmap::BuildPaySelectList(list);
    std::vector<std::string> logged;
    ULOG.SET();
    while (ULOG.NEXT() == 0) {
        EXPECT_EQ(ULOG.Area, "AP Select Invoices for Payment");
        EXPECT_EQ(ULOG.UserID, "TST");
        EXPECT_EQ(ULOG.Date, kToday);
        logged.push_back(ULOG.Text.str());
    }
    // The entries follow the order in which the rebuild meets the invoices, not the order of the
    // changes: 103 was changed first but 102 is logged first. The vendor name keeps its leading
    // blanks in the text.
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "Deselected invoice #A-102 from vendor (10) ACME SUPPLY for payment of $200.00",
                          "Changed pay amount for invoice #B-103 from vendor (20)   bolt works from $100.00 to $40.00"}));
}

}  // namespace
