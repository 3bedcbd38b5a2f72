#include "vlmap/frame/road/format_report.h"

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "suite/data/access.h"
#include "suite/data/chosen_file.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "suite/misc/report_footer.h"
#include "vlmap/frame/formats/report_globals.h"

namespace vlmap {

namespace {

constexpr int kHeadingY = 833;

std::optional<std::uint32_t> wantedFormat(FormatIdFrom from) {
    if (from == FormatIdFrom::DecimalVariable) return FormatNumberIn(DECIMALVARIABLE.value().toText(0));
    return FormatNumberIn(rt::CLIP(REPORTFILTER.str()));
}

std::string headingUse(std::size_t i) { return "Heading" + std::to_string(i + 1); }
std::string columnUse(std::size_t i) { return "Column" + std::to_string(i + 1); }
std::string aboveUse(std::size_t i) { return "Above" + std::to_string(i + 1); }

}  // namespace

std::string CutParameterLine(std::string line) {
    if (rt::charCount(line) < kParameterWidth) return line;
    line.resize(rt::cutChars(line, kParameterWidth).size());
    const std::size_t blank = line.find(' ', rt::cutChars(line, 89).size());
    return blank == std::string::npos ? line : line.substr(0, blank) + "...";
}

std::string ExportAmount(const rt::Decimal& value, bool separators) {
    return rt::CLIP(rt::LEFT(rt::FORMAT(value, separators ? "@n-18.2" : "@n-_18.2"), 18));
}
std::string ExportDate(rt::Date date) {
    const std::string text = rt::FORMAT(date, "@d1b");
    return rt::CLIP(rt::LEFT(text, text.size()));
}

namespace {

void addExport(const std::vector<std::string>& columns, bool keepTabs) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "\t" : "") + suite::cellText(columns[i], keepTabs);
    RXQUEUE.RXLINE = text;
    RXQUEUE.add();
}

}  // namespace

void AddExportLine(const std::vector<std::string>& columns) { addExport(columns, true); }
void AddExportCells(const std::vector<std::string>& cells) { addExport(cells, false); }

rt::ReportBand PageHeader(const std::string& title, const rt::Date& runDate, const rt::Time& runTime,
                          std::vector<rt::ReportControl> more) {
    std::vector<rt::ReportControl> controls{
        rt::field([] { return COMPANYNAME().str(); }).at(0, 0, 6500).size(20).named("HeaderCompany"),
        rt::caption(title).at(0, 313, 6500).size(20).named("HeaderTitle"),
        rt::caption("Run:").at(6719, 10).named("RunCaption"),
        rt::field(runDate, "d1").at(6948, 21).size(10).named("RunDate"),
        rt::field(runTime, "t3").at(6917, 208).size(10).named("RunTime"),
    };
    for (rt::ReportControl& c : more) controls.push_back(std::move(c));
    return rt::ReportBand{.name = "HEADER", .x = 500, .y = 500, .width = 7500, .height = 1031,
                          .controls = std::move(controls)};
}

rt::ReportBand ParameterFooter(const FooterLines& lines) {
    std::vector<rt::ReportControl> footer;
    constexpr int kLimitX[] = {0, 2448, 4948};
    constexpr int kLimitY[] = {0, 156, 313, 469};
    for (std::size_t i = 0; i < kFooterLines && i < lines.size(); ++i)
        footer.push_back(rt::field(lines[i], "s100")
                             .at(kLimitX[i / 4], kLimitY[i % 4], 2400)
                             .named("FooterLimit" + std::to_string(i + 1)));
    footer.push_back(rt::caption("Page:").at(3333, 656).size(10).named("PageCaption"));
    footer.push_back(rt::pageNumber().at(3854, 656).size(10).named("PageNumber"));
    footer.push_back(
        rt::field([] { return REPORTFOOTERMESSAGE().str(); }).at(4552, 667, 2927).right().named("FooterMessage"));
    return rt::ReportBand{.name = "FOOTER", .x = 500, .y = 9625, .width = 7500, .height = 1125,
                          .controls = std::move(footer)};
}

rt::ReportControl& ControlOf(rt::ReportBand& band, std::string_view use) {
    for (rt::ReportControl& c : band.controls)
        if (c.use == use) return c;
    throw rt::ReportError("no control " + std::string(use) + " in band " + band.name);
}

void FillParameterLines(const std::string& label, const std::vector<std::string>& more, FooterLines& lines) {
    RPTLIMITQ.free();
    if (!label.empty()) {
        RPTLIMITQ.RPTLIMITSTR = label;
        RPTLIMITQ.add();
        BUILDAPLIMITFOOTER();
    }
    for (const std::string& line : more) {
        RPTLIMITQ.RPTLIMITSTR = line;
        RPTLIMITQ.add();
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = RPTLIMITQ.get(i + 1) ? RPTLIMITQ.RPTLIMITSTR.str() : std::string();
}

void ReadabilityBars::Start(std::int32_t colour) {
    colour_ = colour;
    BARCOUNTER = 0;
}

void ReadabilityBars::Shade(rt::Report& report, std::string_view band) {
    if (colour_ <= 0) return;
    BARCOUNTER = BARCOUNTER % 6 + 1;
    report.setBackground(band, BARCOUNTER <= 3 ? colour_ : rt::kNoColour);
}

namespace {

// The page: the header with the column headings, the row band from the
// columns and the footer of twelve parameter lines.
rt::ReportLayout formatLayout(FormatPage& r) {
    rt::ReportLayout layout;
    layout.area = {500, 1500, 7500, 8063};
    layout.font = {"Arial Narrow", 8, rt::kRegular, rt::kBlack};
    std::vector<rt::ReportControl> headings;
    rt::ReportBand row{.name = kRowBand, .height = 167};
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        const ReportColumn& c = r.columns[i];
        // Aligned while still a temporary: moving a control onto itself would empty its name.
        auto aligned = [&c](rt::ReportControl&& control) -> rt::ReportControl {
            return c.right ? std::move(control).right() : std::move(control);
        };
        headings.push_back(aligned(rt::caption(c.heading).at(c.x, kHeadingY, c.width).named(headingUse(i))));
        if (!c.above.empty())
            headings.push_back(aligned(rt::caption(c.above).at(c.x, kHeadingY - 146, c.width).named(aboveUse(i))));
        if (r.format.rowBand)
            row.controls.push_back(
                aligned(rt::field(c.shown ? c.shown : c.text).at(c.x, 0, c.width).named(columnUse(i))));
    }
    if (r.format.headerLine) headings.push_back(rt::field(r.format.headerLine).at(3958, 385, 3500));
    layout.header = PageHeader(r.format.title, r.runDate, r.runTime, std::move(headings));
    if (r.format.rowBand) layout.bands.push_back(std::move(row));
    for (rt::ReportBand& band : r.bands) layout.bands.push_back(std::move(band));
    layout.footer = ParameterFooter(r.limits);
    if (r.format.page) r.format.page(layout);
    return layout;
}

RoadSettings roadOf(const FormatReportSettings& s) {
    RoadSettings road = s.road;
    road.drivingLabel = s.format.label;
    return road;
}

}  // namespace

FormatReport::FormatReport(FormatReportSettings settings, std::vector<ReportColumn> columns,
                           std::vector<rt::ReportBand> bands)
    : FormatPage{std::move(settings), std::move(columns), std::move(bands), FooterLines(kFooterLines)},
      ReportRoad(roadOf(format), formatLayout(*this)),
      wanted_(wantedFormat(format.idFrom)),
      view_(*format.format.file) {
    Files().Add(*format.format.manager);
}

std::int64_t FormatReport::PrimaryRecords() {
    return (format.counted ? *format.counted : *format.format.file).RECORDS();
}

void FormatReport::TakeRecord() {
    // In first-record mode the row read is no format of the report's own: it
    // gives neither orientation nor bars.
    const FormatLook look = format.body == FormatBody::First ? FormatLook{} : format.format.look();
    if (printed_ || (format.body == FormatBody::WithId && (!wanted_ || look.id != *wanted_))) return;
    printed_ = true;
    runDate = REPORTRUNDATE;
    runTime = REPORTRUNTIME;
    const bool ownLook = format.body == FormatBody::WithId;
    if (ownLook && look.landscape) ThisReport().turnLandscape();
    bars_.Start(ownLook ? look.barColour : 0);
    generic_ = GENERIC() != 0;
    chooseColumns();
    Prepare();
    if (format.parameters != ParameterLines::None)
        FillParameterLines(format.parameters == ParameterLines::Described ? format.format.label : std::string(),
                           MoreParameterLines(), limits);
    if (!HeadingsPerSection()) ExportHeadings();
    Body();
}

// In generic mode the subcontract columns go and those right of them move
// left, once for the run.
void FormatReport::chooseColumns() {
    if (!generic_) return;
    rt::Report& report = ThisReport();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        switch (columns[i].generic) {
            case InGeneric::Keep: break;
            case InGeneric::HideHeading:
                report.hide(headingUse(i));
                if (!columns[i].above.empty()) report.hide(aboveUse(i));
                break;
            case InGeneric::Hide:
                report.hide(headingUse(i));
                report.hide(columnUse(i));
                break;
            case InGeneric::Move:
                for (const std::string& use : {headingUse(i), columnUse(i)}) {
                    const rt::ReportBox& at = report.control(use).box;
                    report.setPosition(use, at.x - format.genericShift, at.y);
                }
                break;
        }
    }
}

void FormatReport::ExportHeadings() {
    AddExportLine({rt::CLIP(COMPANYNAME().str())});
    AddExportLine({format.title});
    if (format.headerLine) AddExportLine({rt::CLIP(format.headerLine())});
    AddExportLine({""});
    if (columns.empty()) return;  // a report of bands alone: no heading rows
    std::vector<std::string> above, headings;
    for (const ReportColumn& c : columns)
        if (!generic_ || c.generic != InGeneric::Hide) {
            above.push_back(c.exportedAbove.empty() ? c.above : c.exportedAbove);
            headings.push_back(c.exported.empty() ? c.heading : c.exported);
        }
    while (!above.empty() && above.back().empty()) above.pop_back();  // no tabs after its last text
    if (format.exportAbove) AddExportLine(above);
    AddExportLine(headings);
}

std::vector<std::string> FormatReport::rowTexts() const {
    std::vector<std::string> texts;
    for (const ReportColumn& c : columns)
        if (!generic_ || c.generic != InGeneric::Hide) texts.push_back(c.text());
    return texts;
}

void FormatReport::PrintRow() { PrintBand(kRowBand, rowTexts()); }

void FormatReport::PrintBand(std::string_view band, const std::vector<std::string>& exported) {
    PrintBand(band);
    AddExportLine(exported);
}

void FormatReport::PrintBand(std::string_view band) {
    ShadeStep(band);
    ThisReport().print(band);
}

void FormatReport::ShadeStep(std::string_view band) { bars_.Shade(ThisReport(), band); }

}  // namespace vlmap
