// PrintAPSubStatSummary: the condensed subcontract status reports. Format
// "S" prints the summary (per cost line its contract, billed and paid
// figures, then the job's or the subcontractor's totals); any other format
// the totals alone. Both end on the report totals and the tolerance
// differential, for subcontracts or, in materials mode, material lines.
//
// The page's heading (title, job or subcontractor, column heads) is a band
// fixed above the body: the report prints it again after whatever may have
// begun a page, and a page shows it once.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/subcontracts/status_data.h"
#include "vlmap/subcontracts/status_export.h"
#include "vlmap/subcontracts/status_server.h"

namespace vlmap {

namespace {

using Fields = SubcontractFields;

// Positions and widths share one unit. The body starts at x 750 (see summaryPage) and is this
// wide, so bands end at 8000, and the rules drawn across them use the same width.
constexpr int kWidth = 7250;
constexpr int kAmountWidth = 1000;
constexpr const char* kAmount = "n-19_.2";
// How far materials mode moves a row's caption right, past the four hidden amount columns. A
// caption at 1823 goes to 5023, beside the net column, which starts at 5438.
constexpr int kMaterialsShift = 3200;
// The six amount columns of the totals, and their heads.
constexpr int kColumnX[] = {2146, 2969, 3792, 4615, 5438, 6250};
// Runs parallel to kHeads and kColumnX: entry i of each belongs to the same amount, in the order
// gross, withheld, remaining, backcharges, net, balance. Reordering one means reordering all
// three, and the cells in totalsBand with them.
constexpr int kHeadX[] = {2865, 3594, 4313, 5031, 5917, 6854};
// These texts are also the control names (band name, colon, text) and the export's column
// headings. materialsMode hides four of them by name, so a changed text must be changed there too.
constexpr const char* kHeads[] = {"Gross", "Withheld", "Remaining", "Backcharges", "Net Amount", "Balance"};
// The columns materials mode hides: all but net and balance.
constexpr std::size_t kMaterialsHidden = 4;

// The bands materialsMode walks to hide heads and shift captions. A new heading or totals band
// keeps its full set of columns in materials mode unless it is listed here or in kTotalsBands.
constexpr const char* kHeadings[] = {"PAGEHEADER", "TOTALPAGEHEADER", "SUBPAGEHEADER"};
constexpr const char* kTotalsBands[] = {"SUBTOTALS", "JOBTOTALS", "SUBCONTOTALS", "ENDOFREPORT"};

// What the bands print.
struct SummaryValues {
    // Filled by Body from the run's globals before the first band prints.
    rt::Date dateShown = 0;  // the run's date and time
    rt::Time timeShown = 0;
    // Set in StatusSummary's constructor. The heading bands call it as they print, so it must hold
    // a function by then; calling an empty one throws.
    std::function<std::string()> title;  // the run's
    std::string jobId, jobName;
    std::uint32_t subcontractor = 0;
    std::string vendorName, phone, VENDORNAMEID;
    // The cost line being printed, copied here by costLine because the cost code bands and their
    // export cells read it from this place.
    StatusLineRow line;
    // One entry is added to all four levels at once. They differ in when they are cleared: per
    // cost line, per job, per subcontractor, and for the report not at all. Each level is closed
    // after its last entry and before its band prints.
    StatusTotals lineTotals, jobTotals, subTotals, reportTotals;
    std::string subTotalsCaption = "Totals for this Subcontractor";
    // The two differentials are nonzero only when a per-job run leaves out complete jobs; Body
    // prints their band if either is.
    rt::Decimal TOLERANCE, billedDifferential, paidDifferential;
};

// Right-aligned in a fixed width, so that the figures of one column line up whatever their length.
rt::ReportControl amount(const rt::Decimal& value, int x, int y) {
    return rt::field(value, kAmount).at(x, y, kAmountWidth).right();
}

// A page heading, fixed at (750, 500): company, run date and time, title,
// the job or subcontractor `more`, and the column heads between rules.
rt::ReportBand headingBand(const std::string& name, SummaryValues& v, std::vector<rt::ReportControl> more) {
    // The band's name is put before the names of the parts that may change, as in
    // "PAGEHEADER:Gross". The three headings repeat the same parts, and the prefix lets each be
    // addressed by itself.
    std::vector<rt::ReportControl> c{
        rt::field([] { return COMPANYNAME().str(); }).at(0, 0, 6500).size(20),
        rt::field(v.dateShown, "d1").at(6625, 73, 625).right(),
        rt::field(v.timeShown, "t3").at(6625, 208, 625).right(),
        rt::field([&v] { return v.title(); }).at(0, 313, 6500).size(20),
        rt::line().at(0, 906, kWidth, 0),
        rt::caption("Retention").at(3927, 927).named(name + ":Retention"),
        rt::line().at(3594, 1052, 1177, 0).named(name + ":RetentionRule"),
        rt::line().at(0, 1219, kWidth, 0).named(name + ":LowerRule"),
    };
    // The heads carry no width or alignment of their own, so their x places differ from those of
    // the amounts in kColumnX.
    for (std::size_t i = 0; i < std::size(kHeads); ++i)
        c.push_back(rt::caption(kHeads[i]).at(kHeadX[i], 1063).named(name + ":" + kHeads[i]));
    for (rt::ReportControl& m : more) c.push_back(std::move(m));
    // The band covers y 500 to 1750, and summaryPage starts the body at 1750. A change of height
    // here has to be matched there, or the body overlaps the heading or leaves a gap.
    return {.name = name, .x = 750, .y = 500, .width = kWidth, .height = 1250, .fixed = true, .controls = std::move(c)};
}

// Where a totals band puts its parts: the title row, the left block's first
// row and its rule, the billed and paid rows and their captions.
struct TotalsPlace {
    const char* band;
    // The four contract rows stand 146 apart from `top`: with top 0 they are at 0, 146, 292 and
    // 438. A ruleY of 281 then falls between the change orders and the current contract.
    int top, ruleY, billedY, paidY;
    // The caption's right edge is 1823 + 521 = 2344. The subcontractor's totals use 1875 and 469,
    // which end at the same 2344.
    int captionX = 1823, captionWidth = 521;
    // Enough for the last contract row at 260 + 3 * 146 = 698. The cost line's totals have no
    // title row and use 600.
    int height = 870;
};

// The contract figures on the left, the billed and paid rows in the six
// columns; `title` the band's own heading.
rt::ReportBand totalsBand(const TotalsPlace& at, const StatusTotals& t, std::vector<rt::ReportControl> title) {
    const std::string name = at.band;
    std::vector<rt::ReportControl> c = std::move(title);
    const char* labels[] = {"Original Contract:", "Change Orders:", "Current Contract:", "Pending COs:"};
    // Pointers into `t` rather than copies: the bands are built before any figure is summed, so
    // the controls must be made from the members that costLine fills later.
    const rt::Decimal* contract[] = {&t.original, &t.changeOrders, &t.current, &t.pending};
    for (int i = 0; i < 4; ++i) {
        c.push_back(rt::caption(labels[i]).at(-188, at.top + 146 * i, 885).right());
        c.push_back(amount(*contract[i], 521, at.top + 146 * i));
    }
    c.push_back(rt::line().at(760, at.ruleY, 750, 0));
    struct Row {
        const char* caption;
        const StatusFigures* figures;
        int y;
    };
    // Builds both rows alike. A row's caption is named "JOBTOTALS:Billed:" and its amounts
    // "JOBTOTALS:Billed:1" to "JOBTOTALS:Billed:6", the names materialsMode puts together again to
    // hide and move them.
    for (const Row& row : {Row{"Billed:", &t.billed, at.billedY}, Row{"Paid:", &t.paid, at.paidY}}) {
        const std::string rowName = name + ":" + row.caption;
        c.push_back(rt::caption(row.caption).at(at.captionX, row.y, at.captionWidth).right().named(rowName));
        const StatusFigures& f = *row.figures;
        const rt::Decimal* cells[] = {&f.gross, &f.retentionWithheld, &f.retentionRemaining,
                                      &f.backcharges, &f.net, &f.balance};
        // The number in the name is the column's place counted from 1, so 5 is net and 6 is
        // balance. The order of `cells` must stay that of kColumnX.
        for (std::size_t i = 0; i < std::size(cells); ++i)
            c.push_back(amount(*cells[i], kColumnX[i], row.y).named(rowName + std::to_string(i + 1)));
    }
    return {.name = name, .height = at.height, .controls = std::move(c)};
}

std::vector<rt::ReportControl> titled(std::vector<rt::ReportControl> title) {
    // The rule goes in front of the title and runs across the band's top. The cost line's totals
    // do not pass through here and so get neither rule nor title.
    title.insert(title.begin(), rt::line().at(0, 0, kWidth, 0));
    return title;
}

// ---- the export's cells ----------------------------------------------------

// Totals: the contract's four figures, each under its caption, from line
// `first` on, beside the billed and paid rows on lines 1 and 2, then an
// empty line.
std::vector<ExportCell> contractCells(const StatusTotals& t, std::size_t first) {
    std::vector<ExportCell> cells{{.column = 0, .line = first + 4}};
    const std::pair<const char*, const rt::Decimal*> contract[] = {{"Original Contract:", &t.original},
                                                                   {"Change Orders:", &t.changeOrders},
                                                                   {"Current Contract:", &t.current},
                                                                   {"Pending COs:", &t.pending}};
    for (std::size_t i = 0; i < std::size(contract); ++i) {
        cells.push_back(ExportText(0, contract[i].first, first + i));
        cells.push_back(ExportAmountCell(1, *contract[i].second, first + i));
    }
    AddFigureCells(cells, "Billed:", t.billed, 1);
    AddFigureCells(cells, "Paid:", t.paid, 2);
    return cells;
}

// A job's, subcontractor's or the report's totals: their title line above
// the contract's figures.
std::vector<ExportCell> totalsCells(const char* title, const StatusTotals& t) {
    std::vector<ExportCell> cells = contractCells(t, 1);
    cells.push_back(ExportText(0, title));
    return cells;
}

// A text of the values, as it stands, when the band prints.
ExportCell textCell(std::size_t column, const std::string& value) {
    // The cell keeps a reference, so `value` must be a member of the run's SummaryValues; a
    // temporary string would be gone before the band prints.
    return {.column = column, .text = [&value] { return value; }};
}

// The report's bands print unshaded; each declares the export lines its print adds.
std::vector<FormatBand> summaryBands(SummaryValues& v) {
    std::vector<rt::ReportBand> b;
    // `cells` and `b` are paired by index at the end of the function. A band added to one needs
    // its entry at the same place in the other, even an empty one, or later bands export the lines
    // of their neighbours.
    std::vector<std::vector<ExportCell>> cells(3);  // the three page headings export nothing
    b.push_back(headingBand("PAGEHEADER", v,
                            {rt::field(v.jobId).at(2583, 750, 560), rt::field(v.jobName).at(3156, 750, 3000)}));
    b.push_back(headingBand("TOTALPAGEHEADER", v, {}));
    b.push_back(headingBand("SUBPAGEHEADER", v,
                            {rt::field(v.subcontractor, "n_6").at(2875, 740, 360),
                             rt::field(v.vendorName).at(3240, 729, 3500)}));
    cells.push_back({textCell(5, v.jobId), textCell(6, v.jobName)});
    b.push_back({.name = "TOTALSJOBHEADER", .height = 200,
                 .controls = {rt::field(v.jobId).at(2667, 0, 560), rt::field(v.jobName).at(3240, 0, 3000)}});
    cells.push_back({{5, [&v] { return std::to_string(v.subcontractor); }}, textCell(6, v.vendorName)});
    b.push_back(
        {.name = "TOTALSSUBHEADER",
         .height = 200,
         .controls = {rt::field(v.subcontractor, "n_6").at(2875, 0, 360),
                      rt::field([&v] { return std::string(rt::cutChars(v.vendorName, 30)); }).at(3240, 0, 3000)}});
    // Copied into two export cells below. It holds a reference to `v`, so each print takes the
    // code of the cost line then current.
    auto code = [&v] { return rt::CLIP(v.line.COSTCODE.str()); };
    // Code and description share one cell, two blanks apart. The outer CLIP drops those blanks
    // again when the description is empty.
    cells.push_back({{0, [&v, code] { return rt::CLIP(code() + "  " + v.line.DESCRIPTION.str()); }},
                     textCell(3, v.VENDORNAMEID), textCell(6, v.phone)});
    b.push_back({.name = "JCC:COSTCODE", .height = 300,
                 .controls = {rt::line().at(0, 73, kWidth, 0), rt::field(v.line.COSTCODE).at(0, 104, 900),
                              rt::field(v.line.DESCRIPTION).at(906, 104, 2700),
                              rt::field(v.VENDORNAMEID).at(3646, 104, 2600),
                              rt::field(v.phone).at(6260, 104, 990).right()}});
    // The heading of a cost line when the report runs by subcontractor: the page already names the
    // subcontractor, so the line names the job instead.
    cells.push_back({{0, [&v] { return v.jobId + "  " + v.jobName; }}, {3, code}});
    b.push_back({.name = "JCC:COSTCODE:ALT", .height = 300,
                 .controls = {rt::line().at(0, 73, kWidth, 0).named("JCC:COSTCODE:ALT:Rule"),
                              rt::field(v.line.JOBID).at(0, 104, 900), rt::field(v.jobName).at(906, 104, 2100),
                              rt::field(v.line.COSTCODE).at(3021, 104, 900)}});
    cells.push_back(contractCells(v.lineTotals, 0));
    cells.push_back(totalsCells("Job Totals", v.jobTotals));
    cells.push_back(totalsCells("Totals for this Subcontractor", v.subTotals));
    cells.push_back(totalsCells("Report Totals", v.reportTotals));
    // An empty cell still makes a line, so the SPACE band adds one empty line to the export.
    cells.push_back({{.column = 0}});
    cells.push_back({ExportText(1, "Tolerance:"), ExportAmountCell(2, v.TOLERANCE),
                     ExportText(4, "Billed Balance Differential:"), ExportAmountCell(6, v.billedDifferential),
                     ExportText(8, "Paid Balance Differential:"), ExportAmountCell(10, v.paidDifferential)});
    // Three empty lines part a job or subcontractor from the next.
    cells.push_back({{.column = 0, .line = 2}});
    // This band has no title row, so its contract block starts at 0, and its paid row at 292 is
    // level with the current contract.
    b.push_back(totalsBand({.band = "SUBTOTALS", .top = 0, .ruleY = 281, .billedY = 135, .paidY = 292, .height = 600},
                           v.lineTotals, {}));
    b.push_back(totalsBand({.band = "JOBTOTALS", .top = 260, .ruleY = 542, .billedY = 260, .paidY = 417},
                           v.jobTotals, titled({rt::caption("Job Totals").at(0, 0)})));
    b.push_back(totalsBand({.band = "SUBCONTOTALS", .top = 260, .ruleY = 531, .billedY = 260, .paidY = 417,
                            .captionX = 1875, .captionWidth = 469},
                           v.subTotals, titled({rt::field(v.subTotalsCaption).at(0, 0, 2500)})));
    b.push_back(totalsBand({.band = "ENDOFREPORT", .top = 260, .ruleY = 531, .billedY = 271, .paidY = 427},
                           v.reportTotals, titled({rt::caption("Report Totals").at(0, 0)})));
    b.push_back({.name = "SPACE", .height = 167});
    b.push_back({.name = "DIFFERENTIAL", .height = 300,
                 .controls = {rt::caption("Tolerance:").at(125, 83), amount(v.TOLERANCE, 448, 83),
                              rt::caption("Billed Balance Differential:").at(2760, 83),
                              amount(v.billedDifferential, 3729, 83),
                              rt::caption("Paid Balance Differential:").at(5333, 83),
                              amount(v.paidDifferential, 6260, 83)}});
    // Has no height of its own; it is printed for the page break after it and for its export
    // lines.
    b.push_back({.name = "PAGEBREAK", .pageBreakAfter = true});
    std::vector<FormatBand> bands;
    // The loop runs over `b` and moves from both lists, so `cells` must be at least as long and
    // neither can be used afterwards.
    for (std::size_t i = 0; i < b.size(); ++i)
        bands.push_back({.band = std::move(b[i]), .exported = std::move(cells[i]), .bars = false});
    return bands;
}

// The export's columns: the cost line's texts and the contract's figures
// under no heading, then the six amounts under theirs, withheld and
// remaining retention under "Retention".
std::vector<ReportColumn> exportColumns() {
    // Four columns without a heading come first, so the amounts take columns 4 to 9 in the order
    // of kHeads.
    std::vector<ReportColumn> columns(4);
    for (const char* head : kHeads) columns.push_back({.heading = head});
    // Column 5 is "Withheld", the left one of the two retention columns: 4 unheaded columns plus
    // gross come before it.
    columns[5].above = "Retention";
    return columns;
}

// The print area and the footer's places on this report's page.
void summaryPage(rt::ReportLayout& layout) {
    // The top, 1750, is where the fixed heading bands end.
    layout.area = {750, 1750, kWidth, 7885};
    // The layout's own header is dropped because the three heading bands take its place. The
    // footer stays and is rearranged, so the layout passed in must have one.
    layout.header.reset();
    rt::ReportBand& footer = *layout.footer;
    footer.x = 750;
    footer.width = kWidth;
    constexpr int kLimitX[] = {0, 2604, 5219};
    constexpr int kLimitY[] = {0, 156, 313, 469};
    // Fills three columns of four lines, downwards first. For i = 5, FooterLimit6 goes to column 5
    // / 4 = 1 and row 5 % 4 = 1, at (2604, 156). The two tables have room for twelve lines; a
    // larger kFooterLines would read past kLimitX.
    for (std::size_t i = 0; i < kFooterLines; ++i)
        ControlOf(footer, "FooterLimit" + std::to_string(i + 1)).box = {kLimitX[i / 4], kLimitY[i % 4], 2550, 0};
    ControlOf(footer, "PageCaption").box = {3583, 656, 0, 0};
    rt::ReportControl& page = ControlOf(footer, "PageNumber");
    page.box = {4104, 656, 0, 0};
    page.picture = rt::Picture::parse("n4");
    ControlOf(footer, "FooterMessage").box = {4531, 667, 2708, 0};
}

template <class Row, class Q>
std::vector<Row> rowsOf(Q& queue) {
    // Queue positions count from 1, and get loads each record into the queue's own buffer until
    // there is none left. The copy takes just the Row part of that buffer. An empty queue gives an
    // empty list. Sorting the copy leaves the queue's order alone, but the queue's buffer is
    // changed.
    std::vector<Row> rows;
    for (std::size_t i = 1; queue.get(i); ++i) rows.push_back(static_cast<const Row&>(queue));
    return rows;
}

// SummaryValues has to stay the first base. Bases are constructed in the order they are listed,
// and FormatReport's constructor is given bands that refer to the members of SummaryValues. For
// the same reason the object must not be copied or moved.
class StatusSummary : private SummaryValues, public FormatReport {
public:
    // The functions given to the base that capture `this` read members constructed after it, so
    // they may be called once the report runs but not while it is being constructed.
    StatusSummary()
        : FormatReport({.road = {.procedure = "PrintAPSubStatSummary", .exports = true},
                        .format = APLimitsFormat(),
                        .title = "Subcontractor Status Summary",
                        .runTitle = [] { return titleOf(Fields::materials() == 1, summaryFormat()); },
                        .counted = &API,
                        .parameters = ParameterLines::Own,
                        .rowBand = false,
                        .exportAbove = true,
                        // The job's or subcontractor's number and name open its export.
                        .sectionLine = {{5, [this] { return sectionId_; }}, {6, [this] { return sectionName_; }}},
                        .page = summaryPage},
                       exportColumns(), summaryBands(*this)) {
        title = [this] { return Title(); };
        for (cl::FileManager* file : {&Access.LIMLIST, &Access.JCCOST, &Access.JCHEADER, &Access.JCMANAGER,
                                      &Access.JCCOD, &Access.JCCOH, &Access.APVENDOR, &Access.APINV,
                                      &Access.APINVPMT, &Access.APDETAIL, &Access.APDETPMT})
            Files().Add(*file);
    }

protected:
    void Body() override;
    // Hands over all the lines in order, blank ones included, so that a line keeps its place in
    // the footer. They are this thread's lines, so they must be filled on the thread that runs the
    // report.
    std::vector<std::string> MoreParameterLines() override {
        std::vector<std::string> lines;
        for (const rt::Text<100>& line : SubcontractLimits) lines.push_back(line.str());
        return lines;
    }
    // The export's headings open each job or subcontractor of the summary;
    // the totals have them once.
    bool HeadingsPerSection() const override { return summaryFormat(); }

private:
    void materialsMode();
    void byJob();
    void bySubcontractor();
    void costLine(const StatusLineRow& row, const std::vector<JobInvoice>& invoices);
    void readJob(const std::string& job);
    std::vector<StatusLineRow> linesOf(std::uint32_t vendor, const std::string& job) const;

    void sectionHeading(const std::string& id, const std::string& name);
    void pageEnd(const char* heading);

    // Compares without trailing blanks and minds the case. Body keeps the answer in summary_; the
    // title and HeadingsPerSection ask afresh, so APL must stay on the format record during the
    // run.
    static bool summaryFormat() { return rt::CLIP(APL.ReportFormat.str()) == "S"; }
    static std::string titleOf(bool materials, bool summary) {
        return materials ? (summary ? "Material Code Status Summary" : "Material Code Status Totals")
                         : (summary ? "Subcontractor Status Summary" : "Subcontractor Status Totals");
    }

    bool summary_ = false;
    std::string sectionId_, sectionName_;
    // The heading costLine repeats after each band it prints for a line or an entry. Body chooses
    // it once it is known whether the report runs by job or by subcontractor.
    const char* heading_ = "PAGEHEADER";
    std::vector<StatusLineRow> lines_;  // CCQ, by subcontractor, job and cost code
    // The job whose export headings were written last. It starts empty, so the first job gets its
    // headings.
    std::string lastJob_;
    std::uint32_t lastVendor_ = 0;
    // Set by the first cost line and tested before the report totals, so a run that selects
    // nothing prints no totals.
    bool anyLine_ = false;
    JobInvoiceIndex invoices_;
};

// The export's headings of a job or subcontractor of the summary, under its id and name.
void StatusSummary::sectionHeading(const std::string& id, const std::string& name) {
    // Both must be set before ExportHeadings, because the section line above the headings reads
    // them at that moment.
    sectionId_ = id;
    sectionName_ = rt::CLIP(name);
    ExportHeadings();
}

// The summary ends a job's or subcontractor's page: its heading once more,
// the break, three empty export lines.
void StatusSummary::pageEnd(const char* heading) {
    // The heading comes before the break so that it lands on the page being ended. After the break
    // it would belong to the next job's or subcontractor's page.
    PrintBand(heading);
    PrintBand("PAGEBREAK");
}

// Changes the report's controls before anything is printed. The moves are relative to where a
// control stands, so it must run once per report: a second call would shift the captions by
// another 3200.
void StatusSummary::materialsMode() {
    rt::Report& report = ThisReport();
    subTotalsCaption = "Totals for this Vendor";
    for (const char* band : kHeadings) {
        const std::string name = band;
        for (const char* part : {"Gross", "Retention", "Withheld", "Remaining", "Backcharges", "RetentionRule"})
            report.hide(name + ":" + part);
    }
    report.hide("SUBPAGEHEADER:LowerRule");
    for (const char* band : kTotalsBands)
        for (const char* row : {"Billed:", "Paid:"}) {
            const std::string name = std::string(band) + ":" + row;
            // Hides amounts 1 to 4 of the row, leaving 5, net, and 6, balance. The caption then
            // moves next to them, as it would otherwise stand alone on the far left.
            for (std::size_t i = 1; i <= kMaterialsHidden; ++i) report.hide(name + std::to_string(i));
            const rt::ReportBox at = report.control(name).box;
            report.setPosition(name, at.x + kMaterialsShift, at.y);
        }
    // Moved and shortened by the same amount, so its right end stays put: from 0 with width 7250
    // to 3200 with width 4050, both ending at 7250.
    const rt::ReportBox rule = report.control("JCC:COSTCODE:ALT:Rule").box;
    report.setPosition("JCC:COSTCODE:ALT:Rule", rule.x + kMaterialsShift, rule.y);
    report.setWidth("JCC:COSTCODE:ALT:Rule", rule.width - kMaterialsShift);
}

void StatusSummary::readJob(const std::string& job) {
    JCH.CLEAR();
    JCH.JobID = job;
    // A failed GET may leave other contents in the buffer, so it is cleared again and the name
    // prints blank. The job's number comes from the argument and prints even when the job is not
    // on file.
    if (JCH.GET(JCH.key("KEYJOBID")) != 0) JCH.CLEAR();
    jobId = rt::CLIP(job);
    jobName = rt::CLIP(JCH.JobName.str());
}

// Goes through all the lines on each call and keeps their order, so a job's lines come out by cost
// code. A run by job passes vendor 0 and gets the rows whose SUBCONTRACTOR is 0. `job` is compared
// with the row's JOBID.str(), so pass that text and not the clipped jobId.
std::vector<StatusLineRow> StatusSummary::linesOf(std::uint32_t vendor, const std::string& job) const {
    std::vector<StatusLineRow> lines;
    for (const StatusLineRow& row : lines_)
        if (row.SUBCONTRACTOR == vendor && row.JOBID.str() == job) lines.push_back(row);
    return lines;
}

// A cost line: its contract into every level's totals, its heading (the
// summary), its entries summed, its totals (the summary).
void StatusSummary::costLine(const StatusLineRow& row, const std::vector<JobInvoice>& invoices) {
    anyLine_ = true;
    // The row and its vendor's texts are put in place before any printing, since the bands read
    // them from the shared values.
    line = row;
    lineTotals = {};
    const bool onFile = ReadLineVendor(row.VENDORNO);
    vendorName = rt::CLIP(APV.VendorName.str());
    phone = rt::CLIP(APV.Phone.str());
    // Vendor 42 on file prints as its name followed by "(42)". The name and phone are taken from
    // APV just after ReadLineVendor, before another read can replace them.
    VENDORNAMEID = onFile ? vendorName + " (" + std::to_string(row.VENDORNO) + ")"
                   : Fields::materials() == 1 ? "No Vendor Assigned"
                                              : "No Subcontractor Assigned";
    // All four levels get the contract, whichever of them the run prints. Job totals go unused by
    // subcontractor, and subcontractor totals by job.
    for (StatusTotals* t : {&lineTotals, &jobTotals, &subTotals, &reportTotals}) t->addContract(row);
    const std::string code = rt::CLIP(row.COSTCODE.str());
    if (summary_) {
        if (!PerVendor()) {
            // The export's headings come before the cost line's band, so that its lines stand
            // under them. They are written on a change of job, not for each cost line.
            if (jobId != lastJob_) sectionHeading(jobId, jobName);
            lastJob_ = jobId;
            PrintBand("JCC:COSTCODE");
        } else {
            if (row.VENDORNO != lastVendor_) sectionHeading(std::to_string(row.VENDORNO), vendorName);
            lastVendor_ = row.VENDORNO;
            PrintBand("JCC:COSTCODE:ALT");
        }
        // Repeated here and after each entry, since what was just printed may have begun a new
        // page that needs its heading.
        PrintBand(heading_);
    }
    // Entries are matched to the line by its clipped cost code. They are summed in both formats;
    // the summary alone prints while doing so.
    for (const StatusEntry& e : LineEntries(invoices, code, RetentionPaid::LeftOut)) {
        for (StatusTotals* t : {&lineTotals, &jobTotals, &subTotals, &reportTotals}) t->addEntry(e);
        if (summary_) PrintBand(heading_);
    }
    // Closes this line's level only. The callers close the job's, subcontractor's and report's
    // totals, which may still receive entries from further lines.
    lineTotals.close();
    if (!summary_) return;
    PrintBand("SUBTOTALS");
    PrintBand("SPACE");
}

void StatusSummary::byJob() {
    std::vector<StatusJobRow> jobs = rowsOf<StatusJobRow>(JBQ);
    // "A" sorts by name and any other order by job number. The sort is stable, so jobs with the
    // same name keep the order they had in the queue.
    std::stable_sort(jobs.begin(), jobs.end(), [](const StatusJobRow& a, const StatusJobRow& b) {
        return Fields::order() == "A" ? a.JOBNAME < b.JOBNAME : a.JOBID < b.JOBID;
    });
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        // Whole percent of the jobs begun: the fourth of 8 gives 3 * 100 / 8 = 37. It stays below
        // 100 here and Body sets 100 at the end. With no jobs the loop does not run, so there is
        // no division by zero.
        SetPercent(static_cast<int>(j * 100 / jobs.size()));
        // A job skipped here never reaches costLine, so it is missing from the report totals too.
        if (jobs[j].UNCOMPLETED == 0) continue;
        jobTotals = {};
        readJob(jobs[j].JOBID.str());
        const std::vector<StatusLineRow> lines = linesOf(0, jobs[j].JOBID.str());
        // A job without cost lines prints nothing, not even a heading or a page break.
        if (lines.empty()) continue;
        for (const StatusLineRow& row : lines) costLine(row, invoices_.of(row.JOBID.str()));
        jobTotals.close();
        // The summary's pages already name the job, so its totals follow directly and end the
        // page. The totals format runs on down the page and names the job in a band above its
        // figures.
        if (summary_) {
            PrintBand("JOBTOTALS");
            pageEnd("PAGEHEADER");
        } else {
            PrintBand("TOTALSJOBHEADER");
            PrintBand("JOBTOTALS");
            PrintBand("SPACE");
            PrintBand("TOTALPAGEHEADER");
        }
    }
}

void StatusSummary::bySubcontractor() {
    std::vector<StatusSubRow> subs = rowsOf<StatusSubRow>(SBQ);
    std::stable_sort(subs.begin(), subs.end(), [](const StatusSubRow& a, const StatusSubRow& b) {
        return Fields::order() == "A" ? a.SUBNAME < b.SUBNAME : a.SUBCONTRACTOR < b.SUBCONTRACTOR;
    });
    std::vector<StatusJobRow> jobs = rowsOf<StatusJobRow>(JBQ);
    // By number, whatever order the subcontractors are in, so the jobs under each one always come
    // by job number.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const StatusJobRow& a, const StatusJobRow& b) { return a.JOBID < b.JOBID; });
    for (std::size_t s = 0; s < subs.size(); ++s) {
        SetPercent(static_cast<int>(s * 100 / subs.size()));
        subcontractor = subs[s].SUBCONTRACTOR;
        subTotals = {};
        // Cleared for each subcontractor, so that its first line with a vendor number writes the
        // export's headings.
        lastVendor_ = 0;
        // Stays false when none of its jobs has a line; such a subcontractor then prints no totals
        // and no page break.
        bool processed = false;
        for (const StatusJobRow& job : jobs) {
            // A job has a row for each subcontractor on it, and the others' rows are passed over
            // here. UNCOMPLETED is not looked at in this order of the report.
            if (job.SUBCONTRACTOR != subcontractor) continue;
            jobTotals = {};
            readJob(job.JOBID.str());
            for (const StatusLineRow& row : linesOf(subcontractor, job.JOBID.str())) {
                processed = true;
                costLine(row, invoices_.of(row.JOBID.str()));
            }
        }
        if (!processed) continue;
        subTotals.close();
        if (summary_) {
            PrintBand("SUBCONTOTALS");
            pageEnd("SUBPAGEHEADER");
        } else {
            PrintBand("TOTALSSUBHEADER");
            PrintBand("SUBCONTOTALS");
            PrintBand("SPACE");
            PrintBand("TOTALPAGEHEADER");
        }
    }
}

void StatusSummary::Body() {
    summary_ = summaryFormat();
    const bool materials = Fields::materials() == 1;
    dateShown = REPORTRUNDATE;
    timeShown = REPORTRUNTIME;
    TOLERANCE = Fields::tolerance().value();
    // Must come before the first PrintBand, as it changes the controls the bands print.
    if (materials) materialsMode();
    if (Previewing()) SetProgressTitle("Calculating Totals");
    SelectCostLines(SubcontractManagerID);
    heading_ = PerVendor() ? "SUBPAGEHEADER" : "PAGEHEADER";
    lines_ = rowsOf<StatusLineRow>(CCQ);
    // Subcontractor first, then job, then cost code. linesOf relies on this order, as it picks
    // rows without sorting them.
    std::stable_sort(lines_.begin(), lines_.end(), [](const StatusLineRow& a, const StatusLineRow& b) {
        if (a.SUBCONTRACTOR != b.SUBCONTRACTOR) return a.SUBCONTRACTOR < b.SUBCONTRACTOR;
        if (a.JOBID != b.JOBID) return a.JOBID < b.JOBID;
        return a.COSTCODE < b.COSTCODE;
    });
    // Complete jobs are left out per job only: a subcontractor is printed whole.
    Differential left;
    // Has to come before byJob, which takes its own copy of JBQ and tests UNCOMPLETED in it. In
    // every other run `left` keeps its initial values. The invoice index is passed along and used
    // again for the cost lines.
    if (Fields::uncompletedOnly() == 1 && !PerVendor()) left = ApplyTolerance(TOLERANCE, invoices_);
    billedDifferential = left.billed;
    paidDifferential = left.paid;
    SetProgressTitle("Generating Report");
    if (PerVendor())
        bySubcontractor();
    else
        byJob();
    // Follows the last job or subcontractor, when all entries are in, and comes before the report
    // totals print.
    reportTotals.close();
    if (anyLine_) PrintBand("ENDOFREPORT");
    if (!billedDifferential.isZero() || !paidDifferential.isZero()) PrintBand("DIFFERENTIAL");
    SetPercent(100);
}

}  // namespace

}  // namespace vlmap

// A new object for each run, so totals, remembered job and vendor start afresh. It lives until Run
// returns, which the bands' references to its values depend on.
void PrintAPSubStatSummary() { vlmap::StatusSummary().Run(); }
