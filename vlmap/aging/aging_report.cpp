/*
 * Runs an aging report from the selection to the grand totals. Prepare fixes the day and the due
 * dates; Body then takes one of three paths: totals added up by the store, groups of vendors
 * filled and printed in turn, or the whole run filled at once, with a section per job where asked.
 * Entries are added to vendor_, which endVendor carries into job_ and grand_. The totals bands are
 * built once, in the constructor, and read their values from the furniture's shown and
 * analysisTitle, so PrintTotals sets those before it prints a band.
 */
#include "vlmap/aging/aging_report.h"

#include "runtime/age_text.h"
#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "runtime/store/unmapped_reads.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/aging/vendor_heading.h"
#include "vlmap/frame/formats/report_globals.h"

namespace vlmap {

namespace {

constexpr int kAmountWidth = 850;
// Indexed by the bucket number, so the order must stay that of kAgingBuckets: entry 2, "to 60
// days", heads the dues 31 to 60 days old.
constexpr const char* kBucketHeads[kAgingBuckets] = {"Current", "1 to 30 days", "to 60 days", "to 90 days", "over 90"};

std::string amountPicture(bool narrow) { return narrow ? "n-15_.2" : "n-19_.2"; }

// The export lines of an AGING ANALYSIS block: a rule, the title and the age
// heads, the open row, the paid row, a rule; the right column's labels and
// amounts beside them.
std::vector<ExportCell> analysisCells(AgingFurniture& v, bool withPaid) {
    const std::string dashes(45, '-');
    // The title is fetched when the line is exported, not now: the cells are made before any total
    // exists, and v has to outlive them.
    std::vector<ExportCell> cells{ExportText(2, dashes + " AGING ANALYSIS " + dashes),
                                  {.column = 1, .text = [&v] { return v.analysisTitle.str(); }, .line = 1},
                                  ExportText(1, "Open Invoices:", 2)};
    if (withPaid) cells.push_back(ExportText(1, "Paid Invoices:", 3));
    const std::size_t last = withPaid ? 4 : 3;
    cells.push_back(ExportText(2, std::string(120, '-'), last));
    // The five buckets take columns 3 to 7, which is why the right column's labels stand in 8 and
    // its amounts in 9. A further bucket would run into them.
    for (std::size_t b = 0; b < kAgingBuckets; ++b) {
        cells.push_back(ExportText(3 + b, kBucketHeads[b], 1));
        cells.push_back(ExportAmountCell(3 + b, v.shown.open[b], 2));
        if (withPaid) cells.push_back(ExportAmountCell(3 + b, v.shown.paidAged[b], 3));
    }
    std::vector<std::pair<const char*, const TotalAmount*>> right{
        {"Gross Due:", &v.shown.gross}, {"Discount:", &v.shown.discount}, {"Retainage:", &v.shown.retainage}};
    if (withPaid) right.push_back({"Total Paid:", &v.shown.paid});
    right.push_back({"Net Due:", &v.shown.net});
    for (std::size_t line = 0; line < right.size(); ++line) {
        cells.push_back(ExportText(8, right[line].first, line));
        cells.push_back(ExportAmountCell(9, *right[line].second, line));
    }
    return cells;
}

// One AGING ANALYSIS band of `block` (0 vendor, 1 job, 2 grand): the job
// and grand blocks set their heads lower; the grand block without the paid
// row may print narrower amounts further right. It prints unshaded.
FormatBand analysisBand(std::string name, AgingFurniture& v, const FurnitureLayout& at, int block, bool withPaid,
                        bool narrow, bool pageBreak) {
    const bool section = block > 0;
    const int headY = section ? 208 : 177;
    const int openY = section ? at.sectionOpenY : 354;
    // The shift moves the amounts alone; heads and labels keep their places. It goes with the
    // shorter picture, so the two have to change together.
    const int shift = narrow ? 156 : 0;
    const std::string picture = amountPicture(narrow);
    // The lower rule is drawn 20 above the band's bottom in both forms (740 of 760, 604 of 624); a
    // new height needs a new rule position.
    rt::ReportBand band{.name = std::move(name), .height = withPaid ? 760 : 624, .pageBreakAfter = pageBreak};
    auto& c = band.controls;
    c.push_back(rt::line().at(at.ruleX, 73, at.ruleLength, 0));
    c.push_back(rt::line().at(at.ruleX, withPaid ? 740 : 604, at.ruleLength, 0));
    c.push_back(rt::caption("A G I N G    A N A L Y S I S").at(at.captionX, 0).bold());
    c.push_back(rt::field(v.analysisTitle, "s30").at(at.titleX[static_cast<std::size_t>(block)], headY, 1500).bold());
    for (std::size_t b = 0; b < kAgingBuckets; ++b) {
        const bool overNinety = b + 1 == kAgingBuckets;
        // Only the last head is lowered, and only in the form without the paid row.
        const int drop = overNinety && !withPaid ? at.overNinetyDropNoPaid : 0;
        c.push_back(rt::caption(kBucketHeads[b]).at(at.headX[b], headY + drop));
        c.push_back(rt::field(v.shown.open[b], picture).at(at.amountX[b] + shift, openY, kAmountWidth).right());
        if (withPaid)
            c.push_back(rt::field(v.shown.paidAged[b], picture).at(at.amountX[b] + shift, 521, kAmountWidth).right());
    }
    c.push_back(rt::caption("Open Invoices:").at(at.rowLabelX, openY));
    if (withPaid) c.push_back(rt::caption("Paid Invoices:").at(at.paidLabelX, 521));
    struct Right {
        const char* label;
        const TotalAmount* amount;
        int y;
    };
    std::vector<Right> rights{{"Gross Due:", &v.shown.gross, 0},
                              {"Discount:", &v.shown.discount, 146},
                              {"Retainage:", &v.shown.retainage, 292}};
    if (withPaid) rights.push_back({"Total Paid:", &v.shown.paid, 438});
    // Rows stand 146 apart (0, 146, 292, 438). Without the paid row, Net Due takes the 438 that
    // Total Paid would have; with it, Net Due follows at 573, a slightly tighter step.
    rights.push_back({"Net Due:", &v.shown.net, withPaid ? 573 : 438});
    for (const Right& r : rights) {
        c.push_back(rt::caption(r.label).at(at.rightAmountX - 523, r.y, 700).right());
        c.push_back(rt::field(*r.amount, picture).at(at.rightAmountX + shift, r.y, kAmountWidth).right());
    }
    return {.band = std::move(band), .exported = analysisCells(v, withPaid), .bars = false};
}

// An amount selected, unshaded: its label and amount between the report's
// tabs in the export, then an empty line.
FormatBand selectedBand(const char* name, const char* label, int labelX, const TotalAmount& amount,
                        const AgingReportSettings& s) {
    // The second tab count is relative to the first: with 2 before and 3 after, the label goes to
    // column 2 and the amount to column 5.
    const auto before = static_cast<std::size_t>(s.selectedTabsBefore);
    return {.band = {.name = name, .height = 190,
                     .controls = {rt::caption(label).at(labelX, 10).bold(),
                                  rt::field(amount, "n-19_.2").at(s.layout.rightAmountX, 10, 1000).right().bold()}},
            .exported = {ExportText(before, label),
                         ExportAmountCell(before + static_cast<std::size_t>(s.selectedTabsAfter), amount, 0),
                         {.column = 0, .line = 1}},
            .bars = false};
}

std::vector<FormatBand> furnitureBands(AgingFurniture& v, const AgingReportSettings& s) {
    const FurnitureLayout& at = s.layout;
    std::vector<FormatBand> bands = VendorHeadingBands(v.heading, at.vendorHeading);
    // PrintTotals picks these bands by name, so a name changed here must change in its table too.
    // Only the job blocks end their page, and only the grand block without the paid row can be
    // narrow.
    bands.push_back(analysisBand("VENDORTOTALS", v, at, 0, false, false, false));
    bands.push_back(analysisBand("VENDORTOTALSPAID", v, at, 0, true, false, false));
    bands.push_back(analysisBand("JOBTOTALS", v, at, 1, false, false, true));
    bands.push_back(analysisBand("JOBTOTALSPAID", v, at, 1, true, false, true));
    bands.push_back(analysisBand("GRANDTOTALS", v, at, 2, false, s.narrowGrandTotals, false));
    bands.push_back(analysisBand("GRANDTOTALSPAID", v, at, 2, true, false, false));
    bands.push_back(selectedBand("VENDORSELECTED", "Amount Selected for Payment:", at.selectedLabelX, v.VTSFP, s));
    bands.push_back(selectedBand("TOTALSELECTED", "Total Selected for Payment:", at.totalSelectedLabelX, v.TSFP, s));
    // A band of height 1 that exists for the page break after it; CloseVendor prints it to start
    // the next vendor on a new page.
    bands.push_back({.band = {.name = "VENDORPAGE", .height = 1, .pageBreakAfter = true}});
    bands.push_back({.band = {.name = "SEPARATOR", .height = 167}});
    return bands;
}

// Moves the controls of the frame's standard header and footer to this report's places. Controls
// are found by their use names, so those must match the names the frame gives them.
void shapePage(const AgingPage& at, rt::ReportLayout& layout) {
    layout.area = at.area;
    rt::ReportBand& header = *layout.header;
    header.x = at.header.x;
    header.y = at.header.y;
    header.width = at.header.width;
    header.height = at.header.height;
    ControlOf(header, "HeaderCompany").box.y = at.companyY;
    ControlOf(header, "HeaderTitle").box.y = at.titleY;
    ControlOf(header, "RunDate").box = {at.runX, at.dateY, 0, 0};
    ControlOf(header, "RunTime").box = {at.runX, at.timeY, 0, 0};
    rt::ReportControl& jobTitle = ControlOf(header, "HeaderLine");
    jobTitle.box.x = at.jobTitleX;
    jobTitle.box.y = at.jobTitleY;
    if (at.jobTitleLarge) {
        jobTitle.font.size = 12;
        jobTitle.font.style = rt::kBold;
    }
    // Sets the height of the column heads as groups by name prefix; the loop over headingX
    // afterwards places single heads sideways.
    for (rt::ReportControl& c : header.controls) {
        if (c.use.starts_with("Heading")) c.box.y = at.headingY;
        if (c.use.starts_with("Above")) c.box.y = at.aboveY;
    }
    for (const auto& [use, x] : at.headingX) ControlOf(header, use).box.x = x;
    // Adding a control may move the others in memory, so this stays after the last use of the
    // jobTitle reference.
    header.controls.push_back(rt::line().at(0, at.ruleY, at.header.width, 0));
    rt::ReportBand& footer = *layout.footer;
    footer.x = at.footerX;
    footer.width = at.footerWidth;
    ControlOf(footer, "PageCaption").box.x = at.pageX;
    ControlOf(footer, "PageNumber").box.x = at.pageNumberX;
    rt::ReportBox& message = ControlOf(footer, "FooterMessage").box;
    message.x = at.messageX;
    message.width = at.messageWidth;
}

FormatReportSettings formatSettings(AgingReportSettings& s, AgingFurniture& v) {
    FormatReportSettings f = s.format;
    f.format = APLimitsFormat();
    f.counted = &API;
    f.headerLine = [&v] { return v.JOBTITLESTRING.str(); };
    f.rowBand = false;
    // The page settings are captured by value because the constructor moves the settings away
    // afterwards, while this function is kept for later.
    f.page = [page = s.page](rt::ReportLayout& layout) { shapePage(page, layout); };
    return f;
}

std::vector<FormatBand> allBands(std::vector<FormatBand> own, AgingFurniture& v, const AgingReportSettings& s) {
    for (FormatBand& b : furnitureBands(v, s)) own.push_back(std::move(b));
    return own;
}

}  // namespace

// The base class is initialised before settings_, so both helpers still read the whole argument;
// it is moved from only after they are done.
AgingReport::AgingReport(AgingReportSettings settings, std::vector<ReportColumn> columns,
                         std::vector<FormatBand> bands)
    : FormatReport(formatSettings(settings, *this), std::move(columns), allBands(std::move(bands), *this, settings)),
      settings_(std::move(settings)) {
    for (cl::FileManager* file : {&Access.LIMLIST, &Access.APINV, &Access.APVENDOR, &Access.APINVPMT,
                                  &Access.APDETAIL, &Access.JCHEADER, &Access.JCMANAGER, &Access.EXPIRE,
                                  &Access.PREMP})
        Files().Add(*file);
}

bool AgingReport::FullyPaid() const { return APL.PayStatusPaid != 0; }
// The format holds this choice in SelectedCostCodes. Body's summed path and printEntries both ask
// here, so that they treat discounts alike.
bool AgingReport::SubtractDiscounts() const { return APL.SelectedCostCodes != 0; }

// Only an all-numeric reference gets the prefix: "1042  " becomes "Ck#1042", while "WIRE 7" comes
// back as it was, trailing blanks included.
std::string AgingReport::CheckText(const std::string& check) {
    const std::string clipped = rt::CLIP(check);
    return rt::NUMERIC(clipped) ? "Ck#" + clipped : check;
}

std::string AgingReport::AgeOf(rt::Date date) const {
    return rt::SignedAgeText(date, today_, rt::AgeLetters::Lower);
}

// One date serves the whole run, so entries printed after midnight are aged like those before. The
// presets have to be resolved before Body builds the filter from the format's dates.
void AgingReport::Prepare() {
    today_ = rt::TODAY();
    PresetDueDates(today_);
}

std::vector<std::string> AgingReport::MoreParameterLines() {
    if (ManagerLimitEmployee == 0) return {};
    return {"Jobs managed by " + rt::CLIP(PRE.Name.str()) + " only"};
}

bool AgingReport::HeadingsPerSection() const { return settings_.jobSections && APL.SeparateByJob != 0; }

void AgingReport::Body() {
    // The fill reads every selected invoice and payment once: through the
    // page cache, not mapped, so the pages read do not stay resident.
    const rt::UnmappedReads unmapped;
    // The entries go once their pages are printed: the PDF is finished after
    // the body, and a whole company's entries would add to its peak.
    struct FreedAfter {
        // Runs on every way out of Body, the early returns and exceptions included, so nothing
        // after Body may count on these queues.
        ~FreedAfter() {
            PayablesQueue.free();
            CheckQueue.free();
            InvoiceJobQueue.free();
            JobQueue.free();
        }
    } freed;
    const bool byJob = HeadingsPerSection();
    // A report of the run's totals alone has them added up by the store
    // where the format's rules allow it; the queue stays empty.
    if (!settings_.vendorBlocks && !byJob && !settings_.repairDiscounts && AgingTotalsAddUp()) {
        const AgingLead lead = BuildAgingFilter(today_);
        PayablesQueue.free();
        const AgingRunTotals run = SumAgingTotals(lead, today_, APL.RetentionInAging != 0, SubtractDiscounts());
        // An empty selection prints nothing at all, not a block of zero totals.
        if (!run.any) return;
        grand_ = run.totals;
        TSFP = run.selected;
        printGrandTotals();
        return;
    }
    const AgingLead lead = BuildAgingFilter(today_);
    AgingFill fill{.lead = lead, .jobs = byJob || settings_.jobNames, .repairDiscounts = settings_.repairDiscounts,
                   .lineJobs = settings_.lineJobs, .paidDateAtFill = settings_.paidDateAtFill};
    // The vendor order is the first letter of CostCodeTo, and 'A' when that is empty. The
    // emptiness tests also keep [0] from reading an empty string.
    const PayablesSortChoice sort{.report = settings_.sort, .separateByJob = byJob,
                                  .vendorOrder = APL.CostCodeTo.str().empty() ? 'A' : APL.CostCodeTo.str()[0],
                                  .invoiceOrder = APL.InvoicePrintOrder.str().empty() ? ' ' : APL.InvoicePrintOrder.str()[0]};
    grand_ = {};
    TSFP = 0;
    JOBTITLESTRING = "";
    // Printed vendor by vendor, the run needs to hold only one group of
    // vendors' entries at a time: the groups are filled and printed one
    // after the other, in the order the whole queue would print, and the
    // totals carried on. Job sections gather every vendor under each job,
    // and an invoice order the sort does not know leaves the entries in the
    // order they were read, vendors mixed: those fill the whole run.
    if (const rt::QueueOrder<PayablesRow> order = PayablesOrder(sort); !byJob && !order.empty()) {
        const std::vector<std::vector<std::int64_t>> groups = VendorGroups(AgingVendors(), order);
        fill.sortedByInvoice = sort.invoiceOrder == 'P';
        // Emptied once, before the loop: a fill limited to a group of vendors keeps the jobs that
        // earlier groups met.
        JobQueue.free();
        // Remembers entries across groups. The queue's count after the loop would tell of the last
        // group only, which the limits may have emptied.
        bool any = false;
        groups_ = groups.size();
        for (groupsDone_ = 0; groupsDone_ < groups_; ++groupsDone_) {
            fill.vendors = groups[groupsDone_];
            FillPayablesQueue(fill);
            SortPayablesQueue(sort);
            ApplyPaidDateAndUserDefinedLimits();
            APV.CLEAR();
            any = any || PayablesQueue.records() > 0;
            printEntries(1, PayablesQueue.records());
        }
        if (any) printGrandTotals();
        return;
    }
    groupsDone_ = 0;
    groups_ = 1;
    FillPayablesQueue(fill);
    SortPayablesQueue(sort);
    // A job's entries stand together whatever the invoice order, so no
    // vendor's run is cut by another job's entries.
    if (byJob) PayablesQueue.sort({rt::ascending<&PayablesRow::PQJOBID>});
    ApplyPaidDateAndUserDefinedLimits();
    APV.CLEAR();
    if (!byJob) {
        printEntries(1, PayablesQueue.records());
    } else {
        // A blank job sorts first, so the non-job entries lead the report.
        JobQueue.sort({rt::ascending<&JobRow::JOBID>});
        for (std::size_t j = 1; JobQueue.get(j); ++j) printJob(JobQueue);
    }
    if (PayablesQueue.records() > 0) printGrandTotals();
}

void AgingReport::printGrandTotals() {
    // Cleared before printing, so that a page begun by the totals does not carry the last job's
    // title in its header.
    JOBTITLESTRING = "";
    PrintTotals(Block::Grand, grand_, settings_.grandTitle);
    if (!TSFP.value().isZero()) TotalSelected();
}

void AgingReport::TotalSelected() {
    PrintBand("TOTALSELECTED");
}

void AgingReport::printJob(const JobRow& job) {
    // `job` is the JobQueue's own buffer, which FindJob or any other load of a row overwrites.
    // After printEntries only this copy of the id may be used.
    const std::string id = rt::CLIP(job.JOBID.str());
    if (id.empty())
        JOBTITLESTRING = "Non-Job Entries";
    else if (job.FOUND)
        JOBTITLESTRING = "Job: " + id + "  " + rt::CLIP(job.JOBNAME.str());
    else
        JOBTITLESTRING = "Job: " + id + "   Not Found";
    ExportHeadings();  // also for a section left with nothing to print
    // Needs the queue sorted by job: the lookup gives the start of the job's run and the scan
    // below extends it. With the job on entries 4 to 7, first is 4 and last stops at 7, before the
    // next job or the queue's end.
    PayablesQueue.PQJOBID = job.JOBID;
    if (!PayablesQueue.get({rt::ascending<&PayablesRow::PQJOBID>})) return;
    const std::size_t first = PayablesQueue.pointer();
    std::size_t last = first;
    while (last < PayablesQueue.records() && PayablesQueue.at(last + 1).PQJOBID == job.JOBID) ++last;
    job_ = {};
    jobHasVendors_ = false;
    printEntries(first, last);
    if (!jobHasVendors_) return;
    PrintTotals(Block::Job, job_, id.empty() ? std::string("Non-Job Totals:") : "Job: " + id + " Totals:");
    for (int i = 0; i < 3; ++i) AddExportLine({""});
}

// Positions count from 1 and both ends are included; an empty queue arrives as 1 to 0 and prints
// nothing. A vendor's entries must stand together, since each change of vendor id closes one block
// and opens another.
void AgingReport::printEntries(std::size_t first, std::size_t last) {
    const std::size_t count = PayablesQueue.records();
    std::uint32_t previous = 0;
    for (std::size_t pos = first; pos <= last && PayablesQueue.get(pos); ++pos) {
        // Progress treats all groups as equally large: with 1 of 4 groups done and entry 25 of 50
        // reached, (50 + 25) * 100 / 200 gives 37. The count cannot be zero here, as an entry has
        // just been loaded.
        SetPercent(static_cast<int>((groupsDone_ * count + pos) * 100 / (groups_ * count)));
        // The first position is tested by itself because `previous` starts at 0, which an entry's
        // vendor id could also be.
        if (pos == first || PayablesQueue.PQVENDORID != previous) {
            previous = PayablesQueue.PQVENDORID;
            vendor_ = {};
            VTSFP = 0;
            if (settings_.vendorBlocks) startVendor();
            jobHasVendors_ = true;
            // Not the startVendor above, from which it differs only in case: this one is called
            // for every vendor, with or without vendor blocks.
            StartVendor();
        }
        const InvoiceAge age =
            AgeInvoice(PayablesQueue, today_, APL.RetentionInAging != 0, SubtractDiscounts());
        vendor_.add(age);
        VTSFP += age.selected;
        TSFP += age.selected;
        PrintEntry(age);
        // Testing for the last position first keeps at() from looking past the end of the queue.
        if (pos == last || PayablesQueue.at(pos + 1).PQVENDORID != previous) endVendor();
    }
}

void AgingReport::startVendor() {
    heading.name = PayablesQueue.PQVENDORNAME;
    heading.id = PayablesQueue.PQVENDORID;
    heading.phone = PayablesQueue.PQPHONE;
    // The heading band shows the heading fields, so they are filled before it prints.
    PrintBand(kVendorHeadingBand);
    if (APL.SelectedInvoices) PrintInsurance([this](std::string_view band) { PrintBand(band); }, heading.id);
}

// Carrying comes before the return, as the job and grand totals need each vendor's sums even when
// no vendor block is printed. The copy lets vendor_ be cleared before the block prints.
void AgingReport::endVendor() {
    grand_.carry(vendor_);
    job_.carry(vendor_);
    const AgingTotals totals = vendor_;
    vendor_ = {};
    if (!settings_.vendorBlocks) return;
    PrintTotals(Block::Vendor, totals, "Vendor Totals:");
    CloseVendor();
}

// The order shows on paper: the selected amount belongs to the vendor's page, so it precedes the
// page break. A zero amount prints no band.
void AgingReport::CloseVendor() {
    if (!VTSFP.value().isZero()) {
        PrintBand("VENDORSELECTED");
    }
    if (APL.Overpayments) ThisReport().print("VENDORPAGE");
    if (!settings_.vendorSeparator) return;
    ThisReport().print("SEPARATOR");
    AddExportLine({""});
}

// The bands read `shown` and `analysisTitle`, not the arguments, so both are set before printing;
// otherwise the block printed before would appear again.
void AgingReport::PrintTotals(Block block, const AgingTotals& totals, const std::string& title) {
    const bool withPaid = FullyPaid();
    shown = totals;
    analysisTitle = title;
    // Rows are picked by the numeric value of Block, in the order vendor, job, grand, and the
    // second column is the form with the paid row. Reordering the enum would print the wrong
    // block.
    static constexpr const char* kBands[3][2] = {
        {"VENDORTOTALS", "VENDORTOTALSPAID"}, {"JOBTOTALS", "JOBTOTALSPAID"}, {"GRANDTOTALS", "GRANDTOTALSPAID"}};
    PrintBand(kBands[static_cast<int>(block)][withPaid ? 1 : 0]);
}

}  // namespace vlmap
