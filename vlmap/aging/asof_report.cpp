// PrintAPOpenAsOf: the "Payables Open As Of Fiscal Period" report of an
// "Open As Of" format. The invoices open at the end of the cut-off period
// (asof_selection.h), per vendor with their gross due, retention and net
// due, or one line per vendor, or the totals alone; optionally the net due
// aged against the period's last day. Totals per vendor, for trade and for
// subcontract invoices (retention invoices among them) and for the report.
// Amounts print and export without thousands separators.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "runtime/store/unmapped_reads.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "vlmap/aging/asof_formats.h"
#include "vlmap/aging/asof_selection.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/road/format_report.h"

namespace vlmap {

namespace {

constexpr const char* kLimits = "APLimits";
constexpr int kBuckets = 5;  // current, 1-30, 31-60, 61-90, 91 +
constexpr const char* kAmount = "n-_15.2";
constexpr const char* kBucketAmount = "n-_15.2b";
using Amount = rt::Dec<15, 2>;

// Gross, retention, net due and the net due's buckets of an invoice, a
// vendor, a kind of invoice or the report.
struct Sums {
    Amount gross, retention, net;
    std::array<Amount, kBuckets> buckets;

    void add(const Sums& s) {
        gross += s.gross, retention += s.retention, net += s.net;
        for (int b = 0; b < kBuckets; ++b) buckets[b] += s.buckets[b];
    }
};

// The layouts: the listing ("St"), a line per vendor ("Su") or the totals
// alone ("To" and any other code), each plain or aged.
enum class Shape { Standard, Summary, Totals };

struct AsOfValues {
    rt::Text<12> type;  // of the invoice printed
    Sums invoice, vendor, trade, subcontract, total;
};

// Where the amounts of a band stand: plain (gross, retention, net due) or
// aged (gross, retention, the five buckets).
constexpr int kPlainAt[] = {5104, 5833, 6510};
constexpr int kAgedAt[] = {2948, 3542, 4135, 4729, 5323, 5917, 6500};
constexpr int kAmountWidth = 580;

std::vector<rt::ReportControl> amounts(const Sums& s, bool aged, bool bucketsBlank = false) {
    std::vector<rt::ReportControl> c;
    const int* at = aged ? kAgedAt : kPlainAt;
    c.push_back(rt::field(s.gross, kAmount).at(at[0], 0, kAmountWidth).right());
    c.push_back(rt::field(s.retention, kAmount).at(at[1], 0, kAmountWidth).right());
    if (!aged) {
        c.push_back(rt::field(s.net, kAmount).at(at[2], 0, kAmountWidth).right());
        return c;
    }
    for (int b = 0; b < kBuckets; ++b)
        c.push_back(
            rt::field(s.buckets[b], bucketsBlank ? kBucketAmount : kAmount).at(at[2 + b], 0, kAmountWidth).right());
    return c;
}

// `controls` with rules over each amount.
std::vector<rt::ReportControl> ruledAmounts(const Sums& s, bool aged) {
    std::vector<rt::ReportControl> c = amounts(s, aged);
    const std::size_t count = c.size();
    for (std::size_t i = 0; i < count; ++i) {
        rt::ReportControl& a = c[i];
        a.box.y = 40;
        c.push_back(rt::line().at(a.box.x + 80, 20, kAmountWidth - 80, 0));
    }
    return c;
}

// A totals label, bold, ending just before the gross amount's column so
// that it is read whole beside the amounts.
rt::ReportControl totalsLabel(const char* text, int y, bool aged) {
    constexpr int kWidth = 780;
    return rt::caption(text).at((aged ? kAgedAt : kPlainAt)[0] - 20 - kWidth, y, kWidth).right().bold();
}

rt::ReportBand band(const char* name, std::vector<rt::ReportControl> controls, int height = 167) {
    return {.name = name, .height = height, .controls = std::move(controls)};
}

rt::ReportBand invoiceBand(AsOfValues& v, bool aged) {
    PayablesRow& q = PayablesQueue;
    std::vector<rt::ReportControl> c{rt::field(q.PQINVOICENO, "s30").at(0, 0, 969)};
    const int at[] = {aged ? 906 : 1073, aged ? 1354 : 1677, aged ? 1906 : 2490, aged ? 2302 : 3094,
                      aged ? 2750 : 3760};
    c.push_back(rt::field(q.PQINVOICEID, "n_10").at(at[0], 0, 420));
    c.push_back(rt::field(q.PQJOBID, "s10").at(at[1], 0, 540));
    c.push_back(rt::field(q.PQFPPOSTED, "n_5").at(at[2], 0, 300));
    c.push_back(rt::field(q.PQINVOICEDATE, "d1b").at(at[3], 0, 420));
    c.push_back(rt::field(q.PQDUEDATE, "d1b").at(at[4], 0, 420));
    if (!aged) c.push_back(rt::field(v.type, "s12").at(4479, 0, 600));
    for (rt::ReportControl& a : amounts(v.invoice, aged, true)) c.push_back(std::move(a));
    return band(aged ? "INVOICEAGING" : "INVOICE", std::move(c));
}

// The export's cells of sums `s` from column `from` on line `line`: gross,
// retention, then the net or the five ages, without separators.
void addSums(std::vector<ExportCell>& cells, const Sums& s, bool aged, std::size_t from, std::size_t line) {
    auto cell = [&](std::size_t column, const Amount& amount) {
        cells.push_back({.column = column, .text = [&amount] { return ExportAmount(amount.value(), false); },
                         .line = line});
    };
    cell(from, s.gross);
    cell(from + 1, s.retention);
    if (!aged) return cell(from + 2, s.net);
    for (std::size_t b = 0; b < s.buckets.size(); ++b) cell(from + 2 + b, s.buckets[b]);
}

// Where the totals' labels stand in the export: the sums follow them.
std::size_t totalsLead(bool aged) { return aged ? 5 : 6; }

FormatBand vendorTotalBand(AsOfValues& v, bool aged) {
    std::vector<rt::ReportControl> c = ruledAmounts(v.vendor, aged);
    c.push_back(totalsLabel("Vendor Totals:", 40, aged));
    std::vector<ExportCell> cells{ExportText(totalsLead(aged), "Vendor Totals:"), {.column = 0, .line = 1}};
    addSums(cells, v.vendor, aged, totalsLead(aged) + 1, 0);
    return {.band = band(aged ? "VENDORTOTALAGING" : "VENDORTOTAL", std::move(c), 300), .exported = std::move(cells)};
}

rt::ReportBand summaryBand(AsOfValues& v, bool aged) {
    PayablesRow& q = PayablesQueue;
    std::vector<rt::ReportControl> c{rt::field(q.PQVENDORNAME, "s50").at(0, 0, aged ? 1700 : 2250),
                                     rt::field(q.PQVENDORID, "n_6").at(aged ? 1740 : 2292, 0, 360),
                                     rt::field(q.PQPHONE, "s14").at(aged ? 2115 : 2865, 0, 800)};
    for (rt::ReportControl& a : amounts(v.vendor, aged, aged)) c.push_back(std::move(a));
    return band(aged ? "SUMMARYAGING" : "SUMMARY", std::move(c));
}

// The trade, subcontract and report rows under their headings, unshaded;
// the export's open with an empty line.
FormatBand reportTotalBand(AsOfValues& v, bool aged) {
    std::vector<rt::ReportControl> c;
    const std::vector<std::pair<const char*, int>> headings =
        aged ? std::vector<std::pair<const char*, int>>{{"Gross Due", 3479}, {"Retention", 4135}, {"Current", 4813},
                                                        {"1-30", 5438},      {"31-60", 5979},     {"61-90", 6573},
                                                        {"91 +", 7208}}
             : std::vector<std::pair<const char*, int>>{{"Gross Due", 5625}, {"Retention", 6427}, {"Net Due", 7156}};
    for (const auto& [text, right] : headings) c.push_back(rt::caption(text).at(right - 600, 60, 600).right().bold());
    c.push_back(rt::line().at(aged ? 2542 : 4479, 240, aged ? 4958 : 3021, 0));
    const int label = aged ? 2542 : 4479;
    struct Row {
        const char* text;
        const Sums* sums;
        int y;
    };
    for (const Row& r : {Row{"Trade:", &v.trade, 280}, Row{"Subcontract:", &v.subcontract, 450},
                         Row{"Report Totals :", &v.total, 680}}) {
        c.push_back(totalsLabel(r.text, r.y, aged));
        for (rt::ReportControl& a : amounts(*r.sums, aged)) {
            a.box.y = r.y;
            c.push_back(std::move(a).bold());
        }
    }
    const int right = aged ? 7080 : 7090;
    c.push_back(rt::line().at(label + 420, 630, right - label - 420, 0));
    c.push_back(rt::line().at(label + 420, 650, right - label - 420, 0));
    const std::size_t lead = totalsLead(aged);
    std::vector<ExportCell> cells{{.column = 0}};
    std::size_t column = lead + 1;
    for (const char* h : aged ? std::vector<const char*>{"Gross Due", "Retention", "Current", "1 to 30", "31 to 60",
                                                         "61 to 90", "Over 90"}
                              : std::vector<const char*>{"Gross Due", "Retention", "Net Due"})
        cells.push_back(ExportText(column++, h, 1));
    std::size_t line = 2;
    for (const auto& [text, sums] : {std::pair<const char*, const Sums*>{"Trade:", &v.trade},
                                     {"Subcontract:", &v.subcontract}, {"Report Totals:", &v.total}}) {
        cells.push_back(ExportText(lead, text, line));
        addSums(cells, *sums, aged, lead + 1, line++);
    }
    return {.band = band(aged ? "REPORTTOTALAGING" : "REPORTTOTAL", std::move(c), 880),
            .exported = std::move(cells),
            .bars = false};
}

std::vector<FormatBand> bandsOf(AsOfValues& v) {
    PayablesRow& q = PayablesQueue;
    std::vector<FormatBand> bands{
        {.band = band("VENDOR",
                      {rt::field(q.PQVENDORNAME, "s50").at(0, 20, 2350).bold(),
                       rt::caption("Vendor #:").at(2396, 20, 460), rt::field(q.PQVENDORID, "n_6").at(2865, 20, 500),
                       rt::field(q.PQPHONE, "s14").at(3385, 20, 780), rt::line().at(0, 200, 4167, 0)},
                      230),
         .exported = {{0, [&q] { return rt::CLIP(q.PQVENDORNAME.str()); }},
                      {3, [&q] { return "Vendor # " + std::to_string(q.PQVENDORID); }},
                      {5, [&q] { return rt::CLIP(q.PQPHONE.str()); }},
                      ExportText(0, std::string(80, '-'), 1)}},
        {.band = band("PAGEBREAK", {}, 10)}};
    bands.back().band.pageBreakAfter = true;
    for (bool aged : {false, true}) {
        bands.push_back({.band = invoiceBand(v, aged)});
        bands.push_back(vendorTotalBand(v, aged));
        bands.push_back({.band = summaryBand(v, aged)});
        bands.push_back(reportTotalBand(v, aged));
    }
    return bands;
}

// The column headings of the four layouts, a set for each: "StPlain",
// "StAged", "SuPlain", "SuAged"; the export words a few of them its own way.
ReportColumn heading(const char* text, const char* above, int x, bool amount, const char* exported = "",
                     const char* exportedAbove = "") {
    return {.heading = text, .above = above, .exported = exported, .exportedAbove = exportedAbove,
            .x = amount ? x - 600 : x, .width = 600, .right = amount};
}
std::vector<ColumnSet> headingSets() {
    auto aged = [](int current, int days30, int days60, int days90, int over90) {
        return std::vector<ReportColumn>{
            heading("Current", "", current, true), heading("1-30", "", days30, true, "1 to 30"),
            heading("31-60", "", days60, true, "31 to 60"), heading("61-90", "", days90, true, "61 to 90"),
            heading("91 +", "", over90, true, "Over 90")};
    };
    auto with = [](std::vector<ReportColumn> a, std::vector<ReportColumn> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    return {
        {"StPlain",
         {heading("Number", "Invoice", 0, false), heading("Ref#", "", 1250, false),
          heading("Job ID", "", 1948, false, "Job", "Default"), heading("Period", "", 2604, false),
          heading("Date", "Invoice", 3177, false), heading("Due", "Payment", 3802, false),
          heading("Type", "", 4427, false), heading("Gross", "", 5833, true), heading("Retention", "", 6427, true),
          heading("Net Due", "", 7156, true)}},
        {"StAged",
         with({heading("Number", "Invoice", 0, false), heading("Ref#", "", 1083, false),
               heading("Job", "Default", 1448, false), heading("Period", "", 2021, false),
               heading("Date", "Invoice", 2385, false), heading("Due", "Payment", 2792, false),
               heading("Gross", "", 3677, true), heading("Retention", "", 4135, true)},
              aged(4813, 5438, 5979, 6573, 7208))},
        {"SuPlain",
         {heading("Vendor Name", "", 0, false, "VendorName"), heading("Number", "", 2302, false),
          heading("Phone", "", 3115, false), heading("Gross", "", 5833, true), heading("Retention", "", 6427, true),
          heading("Net Due", "", 7156, true)}},
        {"SuAged",
         with({heading("Vendor Name", "", 0, false, "VendorName"), heading("Number", "", 1740, false),
               heading("Phone", "", 2365, false), heading("Gross", "", 3677, true),
               heading("Retention", "", 4135, true)},
              aged(4813, 5438, 5979, 6573, 7208))},
    };
}

// The heading rows stand at 750 and 896, bold; the rule under them closes
// the page header, and the rows start below it.
constexpr int kHeadingY = 896;
constexpr int kHeadingRuleY = kHeadingY + 146;
constexpr int kHeaderHeight = kHeadingRuleY + 10;

// The page header: the title lower, the run date and time without a
// caption, the headings of the layouts at their rows, the rule under them.
// The title, up to 60 characters ("Payables Open As Of Fiscal Period 35,
// NOV26 - Vendor Summary"), prints whole in 18 points in its 6,500 on a
// portrait page; in 20 it ran past the box.
void headerOf(rt::ReportLayout& layout) {
    rt::ReportBand& header = *layout.header;
    rt::ReportControl& title = ControlOf(header, "HeaderTitle");
    title.box.y = 260;
    title.picture = rt::Picture::parse("s60");
    title.font.size = 18;
    ControlOf(header, "RunDate").box = {6979, 104, 0, 0};
    ControlOf(header, "RunTime").box = {6979, 260, 0, 0};
    for (const ColumnSet& set : headingSets())
        for (std::size_t n = 1; n <= set.columns.size(); ++n) {
            const std::string use = set.name + std::to_string(n);
            for (const auto& [name, y] : {std::pair{use, kHeadingY}, std::pair{use + "Above", kHeadingY - 146}}) {
                if (name != use && set.columns[n - 1].above.empty()) continue;
                rt::ReportControl& c = ControlOf(header, name);
                c.box.y = y;
                c.font.style = c.font.style.value_or(rt::kRegular) | rt::kBold;
            }
        }
    header.controls.push_back(rt::line().at(0, kHeadingRuleY, 7500, 0));
    header.height = kHeaderHeight;
    layout.area.height -= header.y + kHeaderHeight - layout.area.y;
    layout.area.y = header.y + kHeaderHeight;
}

std::string periodNumber(int period) { return std::to_string(period); }

class AsOfReport : private AsOfValues, public FormatReport {
public:
    AsOfReport()
        : FormatReport({.road = {.procedure = "PrintAPOpenAsOf", .pdfName = "\\As-Of Aging Report.pdf",
                                 .exports = true},
                        .format = APLimitsFormat(),
                        .title = "",
                        .runTitle = [this] { return periodTitle(); },
                        .counted = &API,
                        .parameters = ParameterLines::Own,
                        .rowBand = false,
                        .exportAbove = true,
                        .exportGap = 2,
                        .shapes = headingSets(),
                        .shapeOf = [this] { return std::size_t(shape_ == Shape::Standard ? (aged_ ? 1 : 0)
                                                                                          : (aged_ ? 3 : 2)); },
                        .page = headerOf},
                       {}, bandsOf(*this)) {
        for (cl::FileManager* file : {&Access.LIMLIST, &Access.USERDEF, &Access.GLFISCAL, &Access.APINV,
                                      &Access.APDETAIL, &Access.APINVPMT, &Access.APVENDOR, &Access.JCHEADER,
                                      &Access.EXPIRE})
            Files().Add(*file);
    }

protected:
    // The layout, the cut-off period and its last day, before the title,
    // the footer and the export take them.
    void Prepare() override {
        const std::string code = APL.ReportFormat.str();
        shape_ = code == "St" ? Shape::Standard : code == "Su" ? Shape::Summary : Shape::Totals;
        aged_ = AsOfFields::printAging() != 0;
        const int period = static_cast<int>(AsOfFields::cutOffPeriod().value().toInt());
        GLF.CLEAR();
        GLF.FiscalPeriod = static_cast<std::uint16_t>(period);
        const bool found = GLF.GET(GLF.key("KEYFISCALPERIODDOWN")) == 0;
        lastDay_ = found ? GLF.EndDate : 0;
        period_ = period;
        periodLabel_ = found ? rt::CLIP(GLF.Label.str()) : std::string();
    }

    // The period and the layout name the report; a format of another code has none.
    std::string periodTitle() const {
        const std::string code = APL.ReportFormat.str();
        const char* suffix = code == "St" ? " - Standard" : code == "Su" ? " - Vendor Summary" : code == "To" ? " - Totals Only" : "";
        if (!*suffix) return {};
        return std::string(rt::cutChars(
            "Payables Open As Of Fiscal Period " + periodNumber(period_) + ", " + periodLabel_ + suffix, 60));
    }

    std::vector<std::string> MoreParameterLines() override;
    void Body() override;

private:
    void printInvoices();
    void closeVendor();
    void printTotals();
    std::vector<std::string> sumsText(const Sums& s) const;

    Shape shape_ = Shape::Totals;
    bool aged_ = false;
    rt::Date lastDay_ = 0;
    int period_ = 0;
    std::string periodLabel_;
    std::uint32_t previousVendor_ = 0;
};

std::vector<std::string> listLine(const char* heading, const std::vector<std::string>& values) {
    std::string line = heading;
    for (const std::string& v : values) line += " " + rt::CLIP(v);
    return {CutParameterLine(std::string(rt::cutChars(line, kParameterWidth)))};
}

// The label USERDEF gives user-defined field `n` of `file`; none for another n.
std::optional<std::string> userDefinedLabel(const char* file, std::uint32_t n) {
    static constexpr rt::Text<40> USERDEFRecord::*labels[] = {
        &USERDEFRecord::U1,  &USERDEFRecord::U2,  &USERDEFRecord::U3,  &USERDEFRecord::U4,  &USERDEFRecord::U5,
        &USERDEFRecord::U6,  &USERDEFRecord::U7,  &USERDEFRecord::U8,  &USERDEFRecord::U9,  &USERDEFRecord::U10,
        &USERDEFRecord::U11, &USERDEFRecord::U12, &USERDEFRecord::U13, &USERDEFRecord::U14, &USERDEFRecord::U15};
    if (n < 1 || n > 15) return std::nullopt;
    USD.CLEAR();
    static_cast<USERDEFRecord&>(USD).File = file;
    if (USD.GET(USD.key("KEYFILE")) != 0) USD.CLEAR();
    return rt::CLIP((USD.*labels[n - 1]).str());
}

std::vector<std::string> AsOfReport::MoreParameterLines() {
    std::vector<std::string> lines{"Accounts Payable > Reports > AS OF Invoice Analysis",
                                   "Report Title: " + rt::CLIP(APL.ReportTitle.str())};
    auto add = [&lines](std::vector<std::string> more) { lines.insert(lines.end(), more.begin(), more.end()); };
    auto texts = [](const char* list) { return ListTexts(kLimits, APL.LimitID, list); };
    if (APL.SelectedVendors == 1)
        lines.push_back("Vendors from " + std::to_string(APL.VendorFrom) + " to " + std::to_string(APL.VendorTo));
    if (APL.SelectedVendors == 2) {
        std::vector<std::string> vendors;
        for (std::uint32_t n : ListNumbers(kLimits, APL.LimitID, "VendorID")) vendors.push_back(std::to_string(n));
        add(listLine("Vendors:", vendors));
    }
    if (APL.SelectedJobs == 1)
        lines.push_back("Jobs from " + rt::CLIP(APL.JobFrom.str()) + " to " + rt::CLIP(APL.JobTo.str()));
    if (APL.SelectedJobs == 2) add(listLine("Jobs:", texts("JobID")));
    if (AsOfFields::accountSelection() == 1)
        lines.push_back("Accounts from " + rt::CLIP(AsOfFields::accountFrom().str()) + " to " +
                        rt::CLIP(AsOfFields::accountTo().str()));
    if (AsOfFields::accountSelection() == 2) add(listLine("Accounts:", texts("APAccounts")));
    if (APL.InvoiceType == "T") lines.push_back("Subcontractor invoices are excluded");
    if (APL.InvoiceType == "S") lines.push_back("Trade invoices are excluded");
    if (VENDORUDLIMITS || JOBUDLIMITS) {
        struct Kind {
            const char* list;
            const char* heading;
            const char* file;
        };
        for (const Kind k : {Kind{"APVendorUD", "Vendor User Defined:", "APVendor"},
                             Kind{"JCHeaderUD", "Job User Defined:", "JCHeader"}})
            for (const UserCondition& c : ListConditions(kLimits, APL.LimitID, k.list)) {
                const std::optional<std::string> label = userDefinedLabel(k.file, c.field);
                lines.push_back(label ? std::string(k.heading) + " " + *label + " = " + rt::CLIP(c.value)
                                      : std::string(k.heading));
            }
    }
    for (std::string& line : lines) line.resize(rt::cutChars(line, kParameterWidth).size());
    return lines;
}

std::vector<std::string> AsOfReport::sumsText(const Sums& s) const {
    std::vector<std::string> t{ExportAmount(s.gross.value(), false), ExportAmount(s.retention.value(), false)};
    if (!aged_) {
        t.push_back(ExportAmount(s.net.value(), false));
        return t;
    }
    for (const Amount& b : s.buckets) t.push_back(ExportAmount(b.value(), false));
    return t;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void AsOfReport::Body() {
    // The selection reads every selected invoice once: through the page
    // cache, not mapped, so the pages read do not stay resident.
    const rt::UnmappedReads unmapped;
    // The entries go once their pages are printed: the PDF is finished after
    // the body, and a whole company's entries would add to its peak.
    struct FreedAfter {
        ~FreedAfter() {
            PayablesQueue.free();
            AsOfVendorQueue.free();
            AsOfLineJobQueue.free();
        }
    } freed;
    // The invoices print a group of vendors at a time, so the run holds one
    // group's entries, not the whole selection's.
    vendor = trade = subcontract = total = Sums{};
    SelectOpenAsOfByVendors(
        [this](const std::string& text, int percent) {
            SetProgressText(text);
            SetPercent(percent);
        },
        [this] { printInvoices(); });
    printTotals();
}

void AsOfReport::printInvoices() {
    const std::size_t count = PayablesQueue.records();
    for (std::size_t i = 1; PayablesQueue.get(i); ++i) {
        PayablesRow& q = PayablesQueue;
        SetProgressText("Processing Invoice from " + rt::CLIP(q.PQVENDORNAME.str()));
        const std::uint32_t vendorId = q.PQVENDORID;
        const bool first = i == 1 || vendorId != previousVendor_;
        previousVendor_ = vendorId;
        if (shape_ == Shape::Standard && FindAsOfLineJob(q.PQINVOICEID) && AsOfLineJobQueue.DJQJOBID == "Multiple")
            q.PQJOBID = "Multiple";
        invoice = Sums{};
        invoice.gross = q.PQAMOUNTOPEN + q.PQRETENTIONOPEN;
        invoice.retention = q.PQRETENTIONOPEN;
        invoice.net = q.PQAMOUNTOPEN;
        if (aged_) invoice.buckets[static_cast<std::size_t>(DueBucket(q.PQDUEDATE, lastDay_))] = q.PQAMOUNTOPEN;
        vendor.add(invoice);
        total.add(invoice);
        (q.PQTYPE == "T" ? trade : subcontract).add(invoice);
        if (shape_ == Shape::Standard) {
            if (first) PrintBand("VENDOR");
            type = q.PQTYPE == "S" ? "Subcontract" : q.PQTYPE == "T" ? "Trade" : q.PQTYPE == "R" ? "Retention" : "";
            std::vector<std::string> line{rt::CLIP(q.PQINVOICENO.str()), std::to_string(q.PQINVOICEID),
                                          rt::CLIP(q.PQJOBID.str()), std::to_string(q.PQFPPOSTED),
                                          ExportDate(q.PQINVOICEDATE), ExportDate(q.PQDUEDATE)};
            if (!aged_) line.push_back(rt::CLIP(type.str()));
            PrintBand(aged_ ? "INVOICEAGING" : "INVOICE", joined(line, sumsText(invoice)));
        }
        if (i == count || PayablesQueue.at(i + 1).PQVENDORID != vendorId) closeVendor();
    }
}

// A vendor's last invoice: its totals and page break, or its summary line,
// or nothing ("To"); its sums start again.
void AsOfReport::closeVendor() {
    const PayablesRow& q = PayablesQueue;
    if (shape_ == Shape::Standard) {
        PrintBand(aged_ ? "VENDORTOTALAGING" : "VENDORTOTAL");
        if (AsOfFields::pagePerVendor()) PrintBand("PAGEBREAK");
    } else if (shape_ == Shape::Summary) {
        PrintBand(aged_ ? "SUMMARYAGING" : "SUMMARY",
                  joined({rt::CLIP(q.PQVENDORNAME.str()), std::to_string(q.PQVENDORID), rt::CLIP(q.PQPHONE.str())},
                         sumsText(vendor)));
    }
    vendor = Sums{};
}

// The report's totals print unshaded.
void AsOfReport::printTotals() {
    PrintBand(aged_ ? "REPORTTOTALAGING" : "REPORTTOTAL");
}

}  // namespace

}  // namespace vlmap

void PrintAPOpenAsOf() { vlmap::AsOfReport().Run(); }
