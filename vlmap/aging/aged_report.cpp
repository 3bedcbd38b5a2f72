// PrintAPAged: the "Aged Open Payables Report", one line per open invoice
// with what is still due on it under the age column of its due date, each
// vendor closed by a two-line totals block, job sections closed by "Job
// Totals:", the run by "Grand Totals:". Paid invoices are never selected;
// the readability bars run on across vendors.

#include <string>
#include <vector>

#include "runtime/report/report.h"
#include "suite/data/report_files.h"
#include "vlmap/aging/aging_report.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/formats/report_globals.h"

namespace vlmap {

namespace {

// The line being printed and the totals block being printed.
struct AgedLine {
    rt::Text<30> invoiceNo;
    rt::Text<10> job;
    rt::Date invoiceDate = 0, dueDate = 0;
    std::uint32_t period = 0;
    rt::Dec<15, 2> amountDue, retainage, notApproved, discount;
    AgingTotals block;
    TotalAmount selected;
};

constexpr const char* kLineBands[kAgingBuckets] = {"CURRENTINV", "THIRTYINV", "SIXTYINV", "NINTYINV", "OVERINV"};
constexpr int kAgeX[kAgingBuckets] = {3573, 4344, 5135, 5896, 6667};
constexpr int kAmountWidth = 1000;
constexpr const char* kAmount = "n-19_.2";

std::vector<ReportColumn> agedColumns() {
    auto heading = [](std::string above, std::string text, int x, InGeneric generic = InGeneric::Keep) {
        return ReportColumn{.heading = std::move(text), .above = std::move(above), .x = x, .width = 700,
                            .generic = generic, .text = [] { return std::string(); }};
    };
    return {heading("Invoice", "Number", 0),        heading("Default", "Job", 573, InGeneric::HideHeading),
            heading("Invoice", "Date", 1240),       heading("", "Period", 1604),
            heading("", "Retainage", 1969, InGeneric::HideHeading),
            heading("Not", "Approved", 2562),       heading("", "Discount", 3135),
            heading("", "Due", 3760),               heading("", "Current", 4250),
            heading("1-30 days", "Past Due", 4812), heading("31-60 days", "Past Due", 5469),
            heading("61-90 days", "Past Due", 6302), heading("Over 90 days", "Past Due", 7115)};
}

// The line of an invoice due in `bucket`: the amount due under its age; the
// two oldest stand their first three fields a little further right.
FormatBand lineBand(AgedLine& v, int bucket) {
    const int nudge = bucket >= 3 ? 10 : 0;
    return {.band = {.name = kLineBands[bucket], .height = 167,
            .controls = {rt::field(v.invoiceNo, "s30").at(nudge, 0, 563),
                         rt::field(v.job, "s10").at(573 + nudge, 0, 600),
                         rt::field(v.invoiceDate, "d1").at(1188 + nudge, 0, 400).right(),
                         rt::field(v.period, "n6_").at(1458, 0, 300).right(),
                         rt::field(v.retainage, kAmount).at(1406, 0, kAmountWidth).right(),
                         rt::field(v.notApproved, kAmount).at(1990, 0, kAmountWidth).right(),
                         rt::field(v.discount, kAmount).at(2510, 0, kAmountWidth).right(),
                         rt::field(v.dueDate, "d1").at(3552, 0, 420).right(),
                         rt::field(v.amountDue, kAmount).at(kAgeX[bucket], 0, kAmountWidth).right()}},
            .exported = {{0, [&v] { return rt::CLIP(v.invoiceNo.str()); }},
                         {1, [&v] { return rt::CLIP(v.job.str()); }},
                         {2, [&v] { return ExportDate(v.invoiceDate); }},
                         {3, [&v] { return std::to_string(v.period); }},
                         ExportAmountCell(4, v.retainage), ExportAmountCell(5, v.notApproved), ExportAmountCell(6, v.discount),
                         {7, [&v] { return ExportDate(v.dueDate); }},
                         ExportAmountCell(8 + static_cast<std::size_t>(bucket), v.amountDue)}};
}

// The export lines of a totals block: its title, gross, discount and the
// five ages; then net due and retainage.
std::vector<ExportCell> totalsCells(AgedLine& v, const char* title) {
    std::vector<ExportCell> cells{ExportText(0, title),          ExportText(2, "Gross:"),
                                  ExportAmountCell(3, v.block.gross),  ExportText(4, "Discount:"),
                                  ExportAmountCell(7, v.block.discount), ExportText(2, "Net Due:", 1),
                                  ExportAmountCell(3, v.block.net, 1), ExportText(4, "Retainage:", 1),
                                  ExportAmountCell(5, v.block.retainage, 1)};
    for (std::size_t b = 0; b < kAgingBuckets; ++b) cells.push_back(ExportAmountCell(8 + b, v.block.open[b]));
    return cells;
}

// The first row of a totals block at `y`: its title, gross, discount and
// the five ages; the second at `y2`: net due and retainage.
void firstRow(std::vector<rt::ReportControl>& c, AgedLine& v, int y, const char* title, int titleX,
              const char* gross, int grossX) {
    c.push_back(rt::caption(title).at(titleX, y).bold());
    c.push_back(rt::caption(gross).at(grossX, y));
    c.push_back(rt::field(v.block.gross, kAmount).at(1188, y, kAmountWidth).right());
    c.push_back(rt::caption("Discount:").at(2479, y));
    c.push_back(rt::field(v.block.discount, kAmount).at(2688, y, kAmountWidth).right());
    for (std::size_t b = 0; b < kAgingBuckets; ++b)
        c.push_back(rt::field(v.block.open[b], kAmount).at(kAgeX[b], y, kAmountWidth).right());
}
void secondRow(std::vector<rt::ReportControl>& c, AgedLine& v, int y) {
    c.push_back(rt::caption("Net Due:").at(979, y));
    c.push_back(rt::field(v.block.net, kAmount).at(1188, y, kAmountWidth).right());
    c.push_back(rt::caption("Retainage:").at(2417, y));
    c.push_back(rt::field(v.block.retainage, kAmount).at(2688, y, kAmountWidth).right());
}

// A job's or the run's block: both rows between two rules.
rt::ReportBand sectionBand(AgedLine& v, const char* name, const char* title, int titleX, const char* gross,
                           int grossX, int lowerRule, bool pageBreak) {
    rt::ReportBand band{.name = name, .height = lowerRule + 40, .pageBreakAfter = pageBreak};
    band.controls = {rt::line().at(0, 0, 8000, 0), rt::line().at(0, lowerRule, 7740, 0)};
    firstRow(band.controls, v, 52, title, titleX, gross, grossX);
    secondRow(band.controls, v, 208);
    return band;
}

// The vendor's block prints as two lines shaded as the invoices' and adds
// its export lines after the second; a job's and the run's print unshaded.
std::vector<FormatBand> agedBands(AgedLine& v) {
    std::vector<FormatBand> own;
    for (int b = 0; b < kAgingBuckets; ++b) own.push_back(lineBand(v, b));
    rt::ReportBand vendor{.name = "VENDORTOTALSNOPAID", .height = 219, .controls = {rt::line().at(4000, 0, 3750, 0)}};
    firstRow(vendor.controls, v, 52, "Vendor Totals:", 52, "Gross:", 1063);
    own.push_back({.band = std::move(vendor)});
    rt::ReportBand vendor2{.name = "VENDORTOTALSNOPAID2", .height = 167};
    secondRow(vendor2.controls, v, 0);
    own.push_back({.band = std::move(vendor2), .exported = totalsCells(v, "Vendor Totals:")});
    own.push_back({.band = sectionBand(v, "PAGEBREAKNOPAID", "Job Totals:", 219, "Gross:", 1063, 354, true),
                   .exported = totalsCells(v, "Job Totals:"),
                   .bars = false});
    own.push_back({.band = sectionBand(v, "REPORTTOTALSNOPAID", "Grand Totals:", 104, "Gross Due:", 865, 344, false),
                   .exported = totalsCells(v, "Grand Totals:"),
                   .bars = false});
    own.push_back({.band = {.name = "TSFPTOTAL", .height = 190,
                            .controls = {rt::caption("Total Selected for Payment:").at(4208, 10).bold(),
                                         rt::field(v.selected, kAmount).at(5156, 10, kAmountWidth).right().bold()}},
                   .exported = {ExportText(7, "Total Selected for Payment:"), ExportAmountCell(9, v.selected)}});
    return own;
}

// The age column of a line: a blank due date stands under Current (its
// amount still ages as over 90 in the totals).
int lineBucket(rt::Date due, rt::Date today) { return due == 0 ? 0 : AgingBucket(due, today); }

class AgedOpenPayables : private AgedLine, public AgingReport {
public:
    AgedOpenPayables()
        : AgingReport({.format = {.road = {.procedure = "PrintAPAged", .exports = true},
                                  .title = "Aged Open Payables Report",
                                  .exportAbove = true},
                       .sort = PayablesSort::AgedOpen,
                       .lineJobs = false,
                       // The heading is shaded as a line; its export has no rule under it.
                       .layout = {.vendorHeading = {.bars = true, .numberColumn = 4, .phoneColumn = 6,
                                                    .dashes = false}},
                       .paidDateAtFill = true,
                       .page = {.header = {500, 500, 7750, 1000},
                                .companyY = 0,
                                .titleY = 260,
                                .runX = 7052,
                                .dateY = 73,
                                .timeY = 208,
                                .jobTitleX = 4271,
                                .jobTitleY = 396,
                                .jobTitleLarge = true,
                                .ruleY = 896,
                                .headingY = 729,
                                .aboveY = 625,
                                .area = {500, 1490, 7750, 7750},
                                .pageX = 3490,
                                .pageNumberX = 4010,
                                .messageX = 4344,
                                .messageWidth = 3167,
                                .headingX = {{"Heading2", 635},
                                             {"Heading3", 1302},
                                             {"Above6", 2698},
                                             {"Heading10", 4844},
                                             {"Heading11", 5521},
                                             {"Heading12", 6354},
                                             {"Heading13", 7229}}}},
                      agedColumns(), agedBands(*this)) {}

private:
    // Paid invoices are never part of the report: the format in the buffer
    // is read without "Fully Paid", which the saved format keeps as it is.
    void Prepare() override {
        AgingReport::Prepare();
        APL.PayStatusPaid = 0;
    }

    // The manager's line only when the format admits job invoices.
    std::vector<std::string> MoreParameterLines() override {
        if (APL.JobNonJob == "N") return {};
        return AgingReport::MoreParameterLines();
    }

    void PrintEntry(const InvoiceAge&) override {
        const PayablesRow& q = PayablesQueue;
        const rt::Decimal approved = q.PQAPPROVEDAMOUNT.value();
        const rt::Decimal billed = q.PQRETENTIONBILLINGSAPPLIED.value();
        // Payments and discount taken as the invoice records them tell
        // whether its retainage is still part of what is due.
        const bool paymentsAll = q.PQPAYMENTS.value() == approved;
        const bool discountTaken = !q.PQDISCOUNTTAKEN.value().isZero();
        bool open;
        if ((!paymentsAll && discountTaken) || (paymentsAll && !discountTaken)) {
            open = q.PQAPIPAMOUNT + q.PQAPIPDISCOUNT + billed != approved;
            amountDue = approved - q.PQRETENTION - q.PQAPIPAMOUNT - q.PQAPIPDISCOUNT;
        } else {
            open = q.PQAPIPAMOUNT + billed != approved;
            amountDue = approved - q.PQAPIPAMOUNT - billed;
        }
        if (!open) return;
        discount = q.PQDISCOUNT - q.PQAPIPDISCOUNT;
        retainage = q.PQRETENTION - billed;
        invoiceNo = q.PQINVOICENO;
        job = q.PQJOBID;
        invoiceDate = q.PQINVOICEDATE;
        period = q.PQFPPOSTED;
        notApproved = q.PQNOTAPPROVED;
        dueDate = q.PQDUEDATE;
        PrintBand(kLineBands[lineBucket(q.PQDUEDATE, Today())]);
    }

    void PrintTotals(Block which, const AgingTotals& totals, const std::string&) override {
        block = totals;
        if (which == Block::Vendor) {
            PrintBand("VENDORTOTALSNOPAID");
            PrintBand("VENDORTOTALSNOPAID2");
        } else {
            PrintBand(which == Block::Job ? "PAGEBREAKNOPAID" : "REPORTTOTALSNOPAID");
        }
    }

    // No amount selected per vendor; the separator is shaded as a line.
    void CloseVendor() override {
        if (APL.Overpayments) ThisReport().print("VENDORPAGE");
        PrintBand("SEPARATOR", {""});
    }

    void TotalSelected() override {
        selected = TSFP;
        ShadeStep("TSFPTOTAL");
        PrintBand("TSFPTOTAL");
    }
};

}  // namespace

}  // namespace vlmap

void PrintAPAged() { vlmap::AgedOpenPayables().Run(); }
