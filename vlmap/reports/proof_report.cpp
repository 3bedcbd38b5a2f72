/*
 * Prints the proof list of payable invoices: Body collects the rows, and each row then yields its
 * headings, cost lines, findings and totals. The bands are built once, with fields that refer to
 * ProofVars and to the file buffers, so a method first fills those and then calls PrintBand; the
 * order of the two decides what appears. Vendor sums restart at each vendor heading, while report
 * and hash sums run on to the end. When the format file is empty, OpenFiles adds a temporary
 * format and CloseFiles removes it.
 */
#include "vlmap/reports/proof_report.h"

#include <string>
#include <vector>

#include "runtime/age_text.h"
#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/reports/proof_rows.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::reports {

// Keeps the digits and reads them as one number, so "12-340A" gives 12340 and "00-12" gives 12. An
// id without digits adds nothing to a hash total; it is caught here so that fromText is not given
// an empty text.
rt::Decimal HashOf(std::string_view id) {
    std::string digits;
    for (char c : id)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? rt::Decimal() : rt::Decimal::fromText(digits);
}

namespace {

constexpr const char* kTitle = "Payables Pre-Post Proof Report";
constexpr const char* kTemporaryReport = "No Limit Add";
constexpr int kLine = 156;
// The invoice heading's columns: each figure stands clear of its caption
// and of the next column at the widest its picture prints (19 characters of
// an amount, "#" included); the PO number sits under "Default Job:" so that
// both date blocks fit beside "Cost Information".
constexpr int kStatusX = 1400, kDatesX = 2700, kAmountsX = 3450, kCostX = 5000;
// A figure starting at 3450 ends at 4880. That leaves room for the one-character mark of an
// expired discount, from 4900 to 4980, before the cost column at 5000.
constexpr int kHeaderAmountWidth = 1430;
constexpr int kDueX = 5900, kDueRight = 6650, kDiscountDateX = 6700, kBandRight = 7500;
constexpr int kDetailX = 2450;
// Quantity is 600 wide and ends at 4400. The three amounts are 1000 wide and join edge to edge:
// 4450, 5450 and 6450, the last ending at 7450 within the band's 7500.
constexpr int kQuantityX = 3800, kGrossX = 4450, kTaxX = 5450, kNetX = 6450;
constexpr int kAmountWidth = 1000;
// The narrow detail ends at 3780, just before the quantity at 3800. The wide one ends at 4330 and
// so runs across the quantity column, which is possible only on lines whose quantity prints blank.
constexpr int kNarrowDetail = 1330, kWideDetail = 1880;

// What the bands show, read each time a band prints.
struct ProofVars {
    rt::Text<100> address;
    rt::Text<200> remitTo;
    rt::Text<20> typeFlag;
    rt::Text<40> statFlag;
    rt::Text<20> checkNumber;
    rt::Text<4> openRetention;
    rt::Text<10> dueDays, discountDays;
    rt::Text<1> discountExpired;
    rt::Text<15> jobPrompt;
    rt::Text<8> quantityPrompt;
    rt::Text<5> grossPrompt;
    rt::Text<20> taxPrompt;
    rt::Text<3> netPrompt;
    rt::Text<100> detail, subOver, duplicate;
    rt::Text<40> retentionDescription;
    rt::Text<50> batchDescription;
    std::string batchId;
    // Sums of the current vendor, set back to zero by printVendorHeading.
    rt::Dec<15, 2> grossDue, totalDiscount, totalRetainage, totalPaid, netDue;
    // Sums of the whole report, never reset. grossDueTotal also takes in backcharges, which the
    // vendor's grossDue does not.
    rt::Dec<15, 2> grossDueTotal, discountTotal, retainageTotal, backchargeTotal, paidTotal, netDueTotal;
    rt::Decimal notApprovedTotal;
    rt::Decimal hashJob, hashAccount;
    rt::Dec<15, 2> hashGross, hashNet;
    rt::Text<40> hashGrossNote;
};

std::string number(std::uint64_t n) { return std::to_string(n); }

// The value is read when the band prints, not now, so it must be a member or a file buffer that
// lives as long as the report, not a local or a temporary.
rt::ReportControl amount(const rt::Decimal& value, int x, int y, const char* picture = "n-19_.2") {
    return rt::field(value, picture).at(x, y, kAmountWidth).right();
}
// Takes a Dec of any size as it is, so that no conversion to rt::Decimal comes between the
// variable and the field that reads it later.
template <std::size_t N, std::size_t P>
rt::ReportControl amount(const rt::Dec<N, P>& value, int x, int y, const char* picture = "n-19_.2") {
    return rt::field(value, picture).at(x, y, kAmountWidth).right();
}

// An amount of the invoice heading, right-aligned in the amounts column.
template <class Amount>
rt::ReportControl headerAmount(const Amount& value, int y) {
    return rt::field(value, "n-19_.2").at(kAmountsX, y, kHeaderAmountWidth).right();
}

// A date or its age, right-aligned in its block: the due date's block ends
// at kDueRight, the discount's at the band's edge.
rt::ReportControl dateValue(rt::ReportControl field, int blockX, int y) {
    // The value takes the last 420 of its block. For the due date that is 6230 to 6650, clear of a
    // caption ending at 6200; for the discount it is 7080 to 7500, clear of one ending at 7070.
    const int right = blockX == kDueX ? kDueRight : kBandRight;
    return std::move(field).at(right - 420, y, 420).right();
}

// A cell of the export showing a text or an amount when its band prints.
template <class Value>
ExportCell textCell(std::size_t column, const Value& value, std::size_t line = 0) {
    // The lambda holds a reference and runs when the band prints, so the value must outlive the
    // cells.
    return {.column = column, .text = [&value] { return value.str(); }, .line = line};
}
template <class Date>
ExportCell dateCell(std::size_t column, const Date& date, std::string before = "", std::size_t line = 0) {
    // The date is held by reference and read late, but the prefix is copied, because callers pass
    // a literal whose string is gone after the call.
    return {.column = column, .text = [&date, before] { return before + ExportDate(date); }, .line = line};
}
// An empty export line after the band's others.
ExportCell emptyLine(std::size_t line) { return {.column = 0, .line = line}; }

// The proof list's bands print no readability bars; each declares its
// export lines beside its controls.
std::vector<FormatBand> proofBands(ProofVars& v) {
    const int y[] = {0, kLine, 2 * kLine, 3 * kLine, 4 * kLine};
    // Two lists run side by side: for each band one entry goes into cells and one into bands, in
    // the same order, and the loop at the end joins them by index. A band added without its cells
    // would shift the export of the bands after it.
    std::vector<rt::ReportBand> bands;
    std::vector<std::vector<ExportCell>> cells;
    cells.push_back({textCell(0, APV.VendorName),
                     {.column = 2, .text = [] { return "Vendor # " + number(APV.VendorID); }},
                     textCell(4, APV.Phone), textCell(0, v.address, 1), ExportText(0, std::string(80, '-'), 2)});
    bands.push_back({.name = "VENDORHEADING",
                     .height = 2 * kLine + 40,
                     .controls = {rt::field(APV.VendorName, "s30").at(0, 0, 2400).bold(),
                                  rt::caption("Vendor #").at(2500, 0, 500),
                                  rt::field(APV.VendorID, "n_6").at(3000, 0, 600),
                                  rt::field(APV.Phone, "s14").at(3700, 0, 1200),
                                  rt::field(v.address, "s100").at(0, kLine, 7500),
                                  rt::line().at(0, 2 * kLine + 20, 7500, 0)}});
    cells.push_back({textCell(0, v.remitTo)});
    bands.push_back({.name = "REMITTO", .height = kLine, .controls = {rt::field(v.remitTo, "s200").at(0, 0, 7500)}});
    // The invoice heading's export: five lines of ten cells, the PO number on the second.
    cells.push_back({textCell(0, APIB.InvoiceNo), textCell(1, v.typeFlag), dateCell(2, APIB.InvoiceDate, "Dated: "),
                     ExportText(3, "Amount:"), ExportAmountCell(4, APIB.ApprovedAmount), ExportText(5, "Cost Information"),
                     ExportText(6, "Invoice"), dateCell(7, APIB.DueDate), ExportText(8, "Discount"),
                     dateCell(9, APIB.DiscountExpires),
                     textCell(1, v.statFlag, 1), ExportText(3, "Discount:", 1), ExportAmountCell(4, APIB.Discount, 1),
                     {.column = 5, .text = [] { return "PO Number: " + APIB.PurchaseOrderID.str(); }, .line = 1},
                     ExportText(6, "Due: ", 1), textCell(7, v.dueDays, 1), ExportText(8, "Expires: ", 1),
                     textCell(9, v.discountDays, 1),
                     textCell(1, v.checkNumber, 2), ExportText(3, "Retention:", 2), ExportAmountCell(4, APIB.Retention, 2),
                     {.column = 5, .text = [] { return "Default Job: " + APIB.JobID.str(); }, .line = 2},
                     {.column = 0, .text = [&v] { return "Batch # " + v.batchId; }, .line = 3},
                     {.column = 1, .text = [] { return "Proof Reference # " + number(APIB.InvoiceID); }, .line = 3},
                     ExportText(3, "Not App:", 3), ExportAmountCell(4, APIB.NotApproved, 3),
                     textCell(0, v.batchDescription, 4), textCell(3, APIB.DisuptedReason, 4),
                     textCell(5, v.jobPrompt, 4), textCell(6, v.quantityPrompt, 4), textCell(7, v.grossPrompt, 4),
                     textCell(8, v.taxPrompt, 4), textCell(9, v.netPrompt, 4)});
    bands.push_back(
        {.name = "INVOICEHEADER",
         .height = 5 * kLine + 20,
         .controls = {
             rt::field(APIB.InvoiceNo, "s30").at(0, y[0], kStatusX - 50),
             rt::field(v.typeFlag, "s20").at(kStatusX, y[0], kDatesX - kStatusX - 50),
             rt::caption("Dated:").at(kDatesX, y[0], 300),
             rt::field(APIB.InvoiceDate, "d1b").at(kDatesX + 300, y[0], kAmountsX - kDatesX - 350).right(),
             rt::caption("Amount:").at(kAmountsX, y[0], 450),
             headerAmount(APIB.ApprovedAmount, y[0]),
             rt::caption("Cost Information").at(kCostX, y[0], kDueX - kCostX - 50),
             rt::caption("Invoice").at(kDueX, y[0], 300),
             dateValue(rt::field(APIB.DueDate, "d1b"), kDueX, y[0]),
             rt::caption("Discount").at(kDiscountDateX, y[0], 370),
             dateValue(rt::field(APIB.DiscountExpires, "d1b"), kDiscountDateX, y[0]),
             rt::caption("Ref:").at(0, y[1], 300),
             rt::field(APIB.InvoiceID, "n_10b").at(300, y[1], 800),
             rt::field(v.statFlag, "s40").at(kStatusX, y[1], kAmountsX - kStatusX - 50),
             rt::caption("Discount:").at(kAmountsX, y[1], 450),
             headerAmount(APIB.Discount, y[1]),
             rt::field(v.discountExpired, "s1").at(kAmountsX + kHeaderAmountWidth + 20, y[1], 80),
             rt::caption("Due:").at(kDueX, y[1], 300),
             dateValue(rt::field(v.dueDays, "S10"), kDueX, y[1]),
             rt::caption("Expires:").at(kDiscountDateX, y[1], 370),
             dateValue(rt::field(v.discountDays, "S10"), kDiscountDateX, y[1]),
             rt::field(v.checkNumber, "s20").at(kStatusX, y[2], kDatesX - kStatusX - 50),
             rt::field(v.openRetention, "s4").at(kAmountsX - 350, y[2], 300).named("OpenRetention"),
             rt::caption("Retention:").at(kAmountsX, y[2], 450).named("RetentionPrompt"),
             headerAmount(APIB.Retention, y[2]).named("Retention"),
             rt::caption("Default Job:").at(kCostX, y[2], 550).named("DefaultJobPrompt"),
             rt::field(APIB.JobID, "s10").at(kCostX + 550, y[2], 900).named("DefaultJob"),
             rt::field(APIB.Description, "s50").at(0, y[3], kAmountsX - 50),
             rt::caption("Not App:").at(kAmountsX, y[3], 450),
             headerAmount(APIB.NotApproved, y[3]),
             rt::caption("PO Number:").at(kCostX, y[3], 550),
             rt::field(APIB.PurchaseOrderID, "s15").at(kCostX + 550, y[3], 1000),
             rt::field(v.batchDescription, "s50").at(0, y[4], kStatusX - 50),
             rt::field(APIB.DisuptedReason, "s30").at(kStatusX, y[4], kDetailX - kStatusX - 50),
             rt::field(v.jobPrompt, "s15").at(kDetailX, y[4], 900).bold(),
             rt::field(v.quantityPrompt, "s8").at(kQuantityX, y[4], 600).right().bold(),
             rt::field(v.grossPrompt, "s5").at(kGrossX, y[4], kAmountWidth).right().bold(),
             rt::field(v.taxPrompt, "s20").at(kTaxX, y[4], kAmountWidth).right().bold(),
             rt::field(v.netPrompt, "s3").at(kNetX, y[4], kAmountWidth).right().bold()}});
    cells.push_back({textCell(2, v.subOver), textCell(5, v.detail), ExportAmountCell(6, APDB.Quantity),
                     ExportAmountCell(7, APDB.Amount), ExportAmountCell(8, APDB.TaxAmount), ExportAmountCell(9, APDB.TotalAmount)});
    // The "b" in these pictures leaves a zero blank, which keeps the quantity and tax columns
    // empty on lines that have none. The detail field is named because printDetail changes its
    // width line by line.
    bands.push_back({.name = "APDETAIL",
                     .height = kLine,
                     .controls = {rt::field(v.subOver, "s100").at(0, 0, 2400),
                                  rt::field(v.detail, "s100").at(kDetailX, 0, kNarrowDetail).named("Detail"),
                                  rt::field(APDB.Quantity, "n-19_.2b").at(kQuantityX, 0, 600).right(),
                                  amount(APDB.Amount, kGrossX, 0, "n-19_.2b"),
                                  amount(APDB.TaxAmount, kTaxX, 0, "n-19_.2b"),
                                  amount(APDB.TotalAmount, kNetX, 0, "n-19_.2b")}});
    cells.push_back({textCell(2, v.subOver), textCell(5, APDB.AccountDisplay), textCell(7, v.retentionDescription),
                     ExportAmountCell(9, APDB.TotalAmount)});
    bands.push_back({.name = "APRETDETAIL",
                     .height = kLine,
                     .controls = {rt::field(v.subOver, "s100").at(0, 0, 2400),
                                  rt::field(APDB.AccountDisplay, "s26").at(kDetailX, 0, 1300),
                                  rt::field(v.retentionDescription, "s40").at(kQuantityX, 0, 2600),
                                  amount(APDB.TotalAmount, kNetX, 0, "n-19_.2b")}});
    cells.push_back(
        {ExportText(7, "Total Amount of this Invoice:"), ExportAmountCell(9, APIB.ApprovedAmount), emptyLine(1)});
    bands.push_back({.name = "INVOICETOTAL",
                     .height = kLine + 40,
                     .controls = {rt::line().at(kGrossX, 10, 7500 - kGrossX, 0),
                                  rt::caption("Total Amount of this Invoice:").at(kGrossX, 30, 2000),
                                  amount(APIB.ApprovedAmount, kNetX, 30)}});
    auto total = [&](const char* text, const rt::Dec<15, 2>& value, int line, const std::string& use = "") {
        std::vector<rt::ReportControl> c;
        c.push_back(rt::caption(text).at(kTaxX, 30 + line * kLine, 900).right().named(use.empty() ? "" : use + "Prompt"));
        c.push_back(amount(value, kNetX, 30 + line * kLine).named(use));
        return c;
    };
    rt::ReportBand vendorTotals{.name = "VENDORTOTALS", .height = 5 * kLine + 60,
                                .controls = {rt::line().at(kNetX, 10, 7500 - kNetX, 0),
                                             rt::caption("Vendor Totals:").at(kGrossX, 30 + 2 * kLine, 900).bold()}};
    for (auto part : {total("Total Amount:", v.grossDue, 0), total("Discount:", v.totalDiscount, 1),
                      total("Retainage:", v.totalRetainage, 2, "VendorRetainage"), total("Total Paid:", v.totalPaid, 3),
                      total("Net Due:", v.netDue, 4)})
        for (rt::ReportControl& c : part) vendorTotals.controls.push_back(std::move(c));
    cells.push_back({ExportText(8, "Total Amount:"), ExportAmountCell(9, v.grossDue), ExportText(8, "Discount:", 1),
                     ExportAmountCell(9, v.totalDiscount, 1), ExportText(6, "Vendor Totals:", 2),
                     ExportText(8, "Retainage:", 2), ExportAmountCell(9, v.totalRetainage, 2),
                     ExportText(8, "Total Paid:", 3), ExportAmountCell(9, v.totalPaid, 3), ExportText(8, "Net Due:", 4),
                     ExportAmountCell(9, v.netDue, 4), emptyLine(5)});
    bands.push_back(std::move(vendorTotals));
    rt::ReportBand grand{.name = "REPORTTOTALS", .height = 3 * kLine + 100,
                         .controls = {rt::line().at(0, 10, 7500, 0), rt::box().at(0, 40, 7500, 3 * kLine + 40),
                                      rt::caption("Grand Totals this Report").at(100, 60, 3000).bold()}};
    // The three arrays are read by one index: caption, control name and sum of the same column. A
    // change in the order of one must be made in the others.
    const char* labels[] = {"Gross Due:", "Discount:", "Retainage:", "Backcharge:", "Total Paid:", "Net Due:"};
    const char* uses[] = {"GrandGross", "GrandDiscount", "GrandRetainage", "GrandBackcharge", "GrandPaid", "GrandNet"};
    const rt::Dec<15, 2>* values[] = {&v.grossDueTotal,   &v.discountTotal, &v.retainageTotal,
                                      &v.backchargeTotal, &v.paidTotal,     &v.netDueTotal};
    std::vector<ExportCell> grandCells{ExportText(5, "Grand Totals This Report")};
    for (std::size_t i = 0; i < 6; ++i) {
        const int x = 100 + static_cast<int>(i) * 1230;
        grand.controls.push_back(rt::caption(labels[i]).at(x, 60 + kLine, 1150).right().named(std::string(uses[i]) +
                                                                                                "Prompt"));
        grand.controls.push_back(rt::field(*values[i], "n-19_.2").at(x, 60 + 2 * kLine, 1150).right().named(uses[i]));
        grandCells.push_back(ExportText(3 + i, labels[i], 1));
        grandCells.push_back(ExportAmountCell(3 + i, *values[i], 2));
    }
    cells.push_back(std::move(grandCells));
    bands.push_back(std::move(grand));
    cells.push_back({textCell(0, v.duplicate)});
    bands.push_back({.name = "DUPLICATEINVOICE",
                     .height = kLine,
                     .controls = {rt::field(v.duplicate, "s100").at(kDetailX, 0, 7500 - kDetailX)}});
    cells.push_back({ExportText(0, std::string(200, '-'))});
    bands.push_back({.name = "LINE", .height = 80, .controls = {rt::line().at(0, 40, 7500, 0)}});
    bands.push_back(
        {.name = "HASHTOTALS",
         .height = 4 * kLine + 100,
         .controls = {rt::box().at(0, 40, 7500, 3 * kLine + 80),
                      rt::caption("Hash Totals").at(100, 60, 2000).bold(),
                      rt::caption("Account Numbers:").at(100, 60 + kLine, 1100),
                      rt::field(v.hashAccount, "n-13_").at(1200, 60 + kLine, 1400).right(),
                      rt::caption("Job Numbers:").at(100, 60 + 2 * kLine, 1100).named("HashJobPrompt"),
                      rt::field(v.hashJob, "n-13_").at(1200, 60 + 2 * kLine, 1400).right().named("HashJob"),
                      rt::caption("Other Invoice Totals").at(3500, 60, 2000).bold(),
                      rt::caption("Gross:").at(3500, 60 + kLine, 500),
                      amount(v.hashGross, 4000, 60 + kLine),
                      rt::field(v.hashGrossNote, "s40").at(5100, 60 + kLine, 2300),
                      rt::caption("Net:").at(3500, 60 + 2 * kLine, 500).named("HashNetPrompt"),
                      amount(v.hashNet, 4000, 60 + 2 * kLine).named("HashNet"),
                      rt::caption("(Total Cost - Retention)").at(5100, 60 + 2 * kLine, 2300).named("HashNetNote")}});
    // The hash totals are not exported, yet they need an empty entry to keep cells and bands the
    // same length.
    cells.emplace_back();
    std::vector<FormatBand> own;
    for (std::size_t i = 0; i < bands.size(); ++i)
        own.push_back({.band = std::move(bands[i]), .exported = std::move(cells[i]), .bars = false});
    return own;
}

// The columns carry the page's headings; the invoices print in bands of their own.
std::vector<ReportColumn> proofHeadings() {
    auto heading = [](const char* text, int x) {
        return ReportColumn{.heading = text, .x = x, .width = 1000, .text = [] { return std::string(); }};
    };
    return {heading("Invoice #", 0),       heading("Status", kStatusX),   heading("Dates", kDatesX),
            heading("", kAmountsX - 50),   heading("Amounts", kAmountsX), heading("Detail Information", kCostX)};
}

// ProofVars must stay the first base: proofBands(*this) takes references to its members while
// FormatReport is being constructed, so they have to exist by then.
class ProofReport : private ProofVars, public FormatReport {
public:
    ProofReport()
        : FormatReport({.road = {.procedure = "PrintAPProof", .pdfName = "\\Invoice Proof Listing.pdf",
                                 .exports = true},
                        .format = APLimitsFormat(),
                        .title = kTitle,
                        .counted = &APIB},
                       proofHeadings(), proofBands(*this)) {
        for (cl::FileManager* file : {&Access.LIMLIST, &Access.APBATCH, &Access.APINVB, &Access.APIBALIAS,
                                      &Access.APDETB, &Access.APINV, &Access.APVENDOR, &Access.ARSHIPTO,
                                      &Access.JCHEADER, &Access.JCCOST})
            Files().Add(*file);
    }

protected:
    // An empty format file gets a temporary format, so that the run reads
    // one; it goes again at the end of the run, however the run ends.
    void OpenFiles() override {
        // With at least one format on file nothing is added, and temporary_ stays false.
        if (APL.RECORDS() != 0) return;
        APL.CLEAR();
        if (APL.primeAutoNumber() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing APLimits");
            return;
        }
        // The number is set to 1 over the one just primed, because CloseFiles looks the record up
        // under 1.
        APL.LimitID = 1;
        APL.UserID = "ADD";
        APL.Report = kTemporaryReport;
        if (APL.ADD() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Inserting APLimits");
            // The add failed, so the number reserved by primeAutoNumber is given back. temporary_
            // remains false and CloseFiles will delete nothing.
            APL.releaseAutoNumber();
            return;
        }
        temporary_ = true;
    }
    void CloseFiles() override {
        // Only a run that added the temporary format goes on to look for one to delete.
        if (!temporary_) return;
        APL.CLEAR();
        APL.LimitID = 1;
        // The report name is checked besides the number, so a record 1 that no longer carries the
        // temporary name is left in place.
        if (APL.GET(APL.key("KEYLIMITID")) == 0 && APL.Report == kTemporaryReport) APL.DELETE();
        temporary_ = false;
    }

    void Body() override {
        // The controls are hidden before the first band prints, so no page shows them. With no
        // rows neither invoices nor totals are printed.
        if (Generic()) hideJobCost();
        rows_ = SelectProofRows();
        for (std::size_t i = 0; i < rows_.size(); ++i) printInvoice(i);
        if (!rows_.empty()) printTotals();
    }

private:
    // Each name must match a named() call in proofBands. Captions and figures are separate
    // controls, so both have to be listed; otherwise one would print without the other.
    void hideJobCost() {
        rt::Report& r = ThisReport();
        for (const char* use : {"VendorRetainagePrompt", "VendorRetainage", "GrandRetainagePrompt", "GrandRetainage",
                                "GrandBackchargePrompt", "GrandBackcharge", "HashJobPrompt", "HashJob",
                                "HashNetPrompt", "HashNet", "HashNetNote", "RetentionPrompt", "Retention",
                                "DefaultJobPrompt", "DefaultJob"})
            r.hide(use);
    }

    void printInvoice(std::size_t i) {
        const ProofRow& row = rows_[i];
        // Only the neighbouring rows decide where a vendor begins and ends. Rows for vendors 5, 5,
        // 8, 5 print three headings and three sets of vendor totals, the last covering only the
        // final row.
        if (i == 0 || rows_[i - 1].vendor != row.vendor) printVendorHeading(row.vendor);
        APIB.CLEAR();
        APIB.InvoiceID = row.reference;
        if (APIB.GET(APIB.key("KEYINVOICEID")) != 0) APIB.CLEAR();  // gone since it was collected: prints blank
        batchDescription = row.batchDescription;
        statusTexts();
        // Comes after the vendor heading, which sets the vendor sums to zero; the other way round,
        // the first invoice of each vendor would be missing from them.
        addTotals();
        dayTexts();
        lineHeadings();
        if (APIB.RemitToID != 0) printRemitTo();
        batchId = row.batchId;
        PrintBand("INVOICEHEADER");
        // The invoice is copied because the lines and checks that follow may use the buffer. It is
        // put back before INVOICETOTAL, whose amount is read from APIB as the band prints.
        const APINVBRecord invoice = APIB.record();
        if (APIB.Type == "S") printSubcontract();
        printLines(invoice);
        APIB.record() = invoice;
        PrintBand("INVOICETOTAL");
        if (APL.DuplicateNumber == 1 || APL.DuplicateAmount == 1)
            for (const std::string& finding : checks_.Duplicates(invoice)) printFinding(finding);
        if (i + 1 == rows_.size() || rows_[i + 1].vendor != row.vendor) printVendorTotals();
        PrintBand("LINE");
        // Whole-number division: three rows report 33, 66 and 100. The size can't be zero here, as
        // the method runs only for a row that exists.
        SetPercent(static_cast<int>((i + 1) * 100 / rows_.size()));
    }

    void printVendorHeading(std::uint32_t vendor) {
        ReadProofVendor(vendor);
        std::string text = APV.Address.str();
        if (!APV.Address2.empty()) text += "; " + APV.Address2.str();
        // With a city the text reads like "10 Main St; Reno, NV  89501"; without one the city and
        // its comma are left out. The state is padded to its full width.
        if (!APV.City.empty())
            text += "; " + APV.City.str() + ", " + APV.State.padded() + "  " + APV.Zip.str();
        else
            text += "; " + APV.State.padded() + "  " + APV.Zip.str();
        // For a vendor with no address at all, only the separator and blanks remain. Clipped, that
        // is ";", and the line is left empty instead of showing a stray mark.
        address = rt::CLIP(text) == ";" ? std::string() : text;
        PrintBand("VENDORHEADING");
        // Done at the start of a vendor, when the totals of the one before have already been
        // printed by its last invoice.
        for (rt::Dec<15, 2>* total : {&grossDue, &totalPaid, &netDue, &totalRetainage, &totalDiscount}) *total = 0;
    }

    void statusTexts() {
        // Reset for each invoice, since only the prepaid branch with retention sets it; "Open"
        // would otherwise carry over to later invoices.
        openRetention = "";
        typeFlag = APIB.Type == "S" ? "Subcontractor" : APIB.Type == "T" ? "Trade" : "";
        std::string status;
        if (APIB.PrePaid != 0) {
            status = "Paid CK# " + APIB.CheckNo.str();
            checkNumber = "on " + rt::CLIP(rt::FORMAT(APIB.PaidDate, "@d1"));
            if (!APIB.Retention.value().isZero()) openRetention = "Open";
        } else {
            status = "Open";
            checkNumber = "";
        }
        // The hold is added to either status, as in "Open. Hold Payment: Dispute"; the reason and
        // its colon appear only if one is stored.
        if (APIB.HoldPayment != 0) {
            status += ". Hold Payment";
            if (!APIB.HoldReason.empty()) status += ": " + APIB.HoldReason.str();
        }
        statFlag = status;
    }

    void addTotals() {
        // An invoice counts as open only if its status is "O" and it is not prepaid. Then its own
        // Discount is summed; in every other case it is DiscountToBePosted, even when that is
        // zero.
        const bool open = APIB.PayStatusFlag == "O" && APIB.PrePaid == 0;
        const rt::Decimal discount = open ? APIB.Discount.value() : APIB.DiscountToBePosted.value();
        grossDue += APIB.ApprovedAmount;
        totalDiscount += discount;
        totalRetainage += APIB.Retention;
        totalPaid += APIB.Payments;
        grossDueTotal += APIB.ApprovedAmount;
        discountTotal += discount;
        retainageTotal += APIB.Retention;
        paidTotal += APIB.Payments;
        notApprovedTotal += APIB.NotApproved;
    }

    void dayTexts() {
        const rt::Date today = rt::TODAY();
        // A date of zero means none is set, and the text stays empty rather than giving an age
        // counted from zero.
        dueDays = APIB.DueDate != 0 ? rt::SignedAgeText(APIB.DueDate, today) : std::string();
        discountDays = APIB.DiscountExpires != 0 ? rt::SignedAgeText(APIB.DiscountExpires, today) : std::string();
        // The mark needs a discount that is not zero and a date before today; on the expiry day
        // itself it is still blank.
        discountExpired =
            APIB.DiscountExpires != 0 && APIB.DiscountExpires < today && !APIB.Discount.value().isZero() ? "X" : "";
    }

    void lineHeadings() {
        // Type "R" prints its lines in the APRETDETAIL band, which has no quantity, gross or tax,
        // so those captions go blank and the tax caption names the retention. Generic mode decides
        // the first caption before the type does.
        const bool retention = APIB.Type == "R";
        jobPrompt = Generic() ? "Account" : retention ? "Job/Cost Code" : "Job/Account";
        quantityPrompt = retention ? "" : "Quantity";
        grossPrompt = retention ? "" : "Gross";
        taxPrompt = retention ? "Retention Reconciled" : "Tax";
        netPrompt = retention ? "" : "Net";
    }

    void printRemitTo() {
        ARS.CLEAR();
        ARS.RecordID = APIB.RemitToID;
        // If the address is not on file the buffer is cleared, and the band prints just "Remit
        // to:" instead of the address read for an earlier invoice.
        if (ARS.GET(ARS.key("KEYRECORDID")) != 0) ARS.CLEAR();
        std::string text = "Remit to:";
        if (!ARS.Name.empty()) text += " " + ARS.Name.str();
        if (!ARS.Address1.empty()) text += "; " + ARS.Address1.str();
        if (!ARS.Address2.empty()) text += "; " + ARS.Address2.str();
        // The last part depends on the first field present: city with state and zip, else state
        // with zip, else the zip alone. If all three are blank nothing is added.
        if (!ARS.City.empty())
            text += "; " + ARS.City.str() + ", " + ARS.State.padded() + "  " + ARS.Zip.str();
        else if (!ARS.State.empty())
            text += "; " + ARS.State.padded() + "  " + ARS.Zip.str();
        else if (!ARS.Zip.empty())
            text += "; " + ARS.Zip.str();
        remitTo = text;
        PrintBand("REMITTO");
    }

    void printDetail() {
        // The width is set for every line because it stays as last set. A zero quantity prints
        // blank, so the detail may use its space.
        ThisReport().setWidth("Detail", APDB.Quantity.value().isZero() ? kWideDetail : kNarrowDetail);
        PrintBand("APDETAIL");
        // Cleared after printing, so a note appears on one line only.
        subOver = "";
    }

    void printSubcontract() {
        const unsigned jobLength = JOBIDLEN();
        if (APL.Overpayments == 1) subOver = checks_.SubcontractOverpayment(APIB.record());
        APDB.CLEAR();
        APDB.AccountDisplay = APIB.JobID.str() + " " + APIB.CostCode.str();
        detail = APDB.AccountDisplay.str();
        // The gross column shows the amount before the backcharge and the net column the approved
        // amount. With 900.00 approved and 100.00 backcharged, this line reads 1000.00 gross and
        // 900.00 net, and the backcharge line below reads -100.00 gross with no net.
        APDB.Amount = APIB.ApprovedAmount.value() + APIB.BackCharged.value();
        APDB.TotalAmount = APIB.ApprovedAmount;
        hashJob += HashOf(APIB.JobID.str());
        hashAccount += HashOf(APIB.CostCode.str());
        printDetail();
        if (APIB.BackCharged.value().isZero()) return;
        // Taken at full width, since the parts are cut by position. With a job length of 10, the
        // job is the first ten characters and the rest starts at the eleventh; SUB counts from 1.
        const std::string account = APIB.BackChargeAccount.padded();
        APDB.CLEAR();
        APDB.AccountDisplay =
            rt::CLIP(rt::cutChars(account, jobLength)) + " " + rt::SUB(account, long(jobLength) + 1, 14);
        detail = APDB.AccountDisplay.str();
        APDB.Amount = -APIB.BackCharged.value();
        subOver = "Backcharge";
        backchargeTotal += APIB.BackCharged;
        // Puts back into the report's gross what ApprovedAmount leaves out. printTotals takes
        // backchargeTotal off again for the net, so the two sums must be raised together.
        grossDueTotal += APIB.BackCharged;
        // A job account is hashed as its two parts, like a job's detail line; any other account is
        // hashed whole.
        if (APIB.BackChargeAccountType == "Job") {
            hashJob += HashOf(std::string(rt::cutChars(account, jobLength)));
            hashAccount += HashOf(rt::SUB(account, long(jobLength) + 1, COSTCODELEN()));
        } else {
            hashAccount += HashOf(account);
        }
        printDetail();
    }

    void printLines(const APINVBRecord& invoice) {
        APDB.CLEAR();
        // With the rest of the buffer cleared, the invoice number alone sets the starting point.
        // The loop ends at the first record of another invoice, so it relies on the key keeping an
        // invoice's lines together.
        APDB.InvoiceID = invoice.InvoiceID;
        const rt::KeyRef key = APDB.key("KEYINVOICEID");
        RequireRead(APDB.SET(key, key));
        while (RowRead(APDB.NEXT()) && APDB.InvoiceID == invoice.InvoiceID) {
            if (APL.Overpayments == 1)
                subOver = checks_.Overpayment(APDB.JobID.str(), APDB.CostCode, APDB.Amount.value(), false);
            // Job lines add to both hash totals, all others only to the account total through
            // their control account.
            if (APDB.DetailType == "Job") {
                hashJob += HashOf(APDB.JobID.str());
                hashAccount += HashOf(APDB.CostCode.str());
            } else {
                hashAccount += HashOf(APDB.ControlAccount.str());
            }
            // The "A" goes into the buffer for display only; no step here writes the record back.
            if (APDB.DetailType == "G/L Account") APDB.AccountDisplay = APDB.AccountDisplay.str() + "A";
            detail = APDB.AccountDisplay.str() + (APDB.Description.empty() ? "" : " - " + APDB.Description.str());
            if (invoice.Type == "R")
                printRetentionLine(invoice);
            else
                printDetail();
            // printDetail clears the note itself, but printRetentionLine does not and may return
            // without printing, so it is cleared here for both.
            subOver = "";
        }
    }

    void printRetentionLine(const APINVBRecord& invoice) {
        APDB.AccountDisplay = invoice.JobID.str() + "  " + invoice.CostCode.str();
        API.CLEAR();
        API.InvoiceID = APDB.RecInvID;
        if (API.GET(API.key("KEYINVOICEID")) != 0) API.CLEAR();
        // An invoice not on file has just been cleared, so its retention is zero too, and in both
        // cases the line is skipped.
        if (API.RetentionToBePosted.value().isZero()) return;
        retentionDescription = "Ret for Inv #: " + API.InvoiceNo.str() + "   Rec #" + number(API.InvoiceID);
        // The band prints the line's total, so the amount received is moved there first. APDB is
        // read afresh for the next line.
        APDB.TotalAmount = APDB.AmtRec;
        PrintBand("APRETDETAIL");
    }

    void printFinding(const std::string& text) {
        duplicate = text;
        PrintBand("DUPLICATEINVOICE");
    }

    void printVendorTotals() {
        // Gross 1000.00, paid 200.00, retainage 100.00 and discount 20.00 leave 680.00. The
        // report's net due is the sum of these vendor nets, so it grows only here, once for each
        // set of vendor totals.
        netDue = grossDue.value() - totalPaid.value() - totalRetainage.value() - totalDiscount.value();
        netDueTotal += netDue;
        PrintBand("VENDORTOTALS");
    }

    void printTotals() {
        PrintBand("REPORTTOTALS");
        // With 900.00 approved, 100.00 backcharged, 90.00 retention and 50.00 not approved,
        // grossDueTotal is 1000.00. The hash gross is then 1050.00 and the hash net 1000.00 -
        // 90.00 - 100.00 = 810.00, the approved amount less retention.
        hashGross = grossDueTotal.value() + notApprovedTotal;
        hashNet = grossDueTotal.value() - retainageTotal.value() - backchargeTotal.value();
        hashGrossNote = Generic() ? "Total Cost + Not Approved" : "(Total Cost + Bkchg + Not Aprv)";
        PrintBand("HASHTOTALS");
    }

    bool temporary_ = false;
    std::vector<ProofRow> rows_;
    ProofChecks checks_;
};

}  // namespace

}  // namespace vlmap::reports

// A new report object for each call, so sums, notes and rows of an earlier run are not carried
// over.
void PrintAPProof() { vlmap::reports::ProofReport().Run(); }
