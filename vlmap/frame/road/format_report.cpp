#include "vlmap/frame/road/format_report.h"

#include <charconv>

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "suite/misc/report_footer.h"

namespace vlmap {

namespace {

constexpr std::size_t kFooterLines = 12;
constexpr int kHeadingY = 833;

FormatLook glLook() { return {GLL.LimitID, GLL.Orientation == "L", GLL.ColorBars ? GLL.BarColor : 0}; }
FormatLook apLook() { return {APL.LimitID, APL.Orientation == "L", APL.ColorBars ? APL.BarColor : 0}; }

// The number a text holds in whole, or none.
std::optional<std::uint32_t> numberIn(const std::string& text) {
    std::uint32_t number = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return number;
}

std::optional<std::uint32_t> wantedFormat(FormatIdFrom from) {
    if (from == FormatIdFrom::DecimalVariable) return numberIn(DECIMALVARIABLE.value().toText(0));
    return numberIn(rt::CLIP(REPORTFILTER.str()));
}

std::string headingUse(std::size_t i) { return "Heading" + std::to_string(i + 1); }
std::string columnUse(std::size_t i) { return "Column" + std::to_string(i + 1); }

void addExport(const std::vector<std::string>& columns) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "\t" : "") + columns[i];
    RXQUEUE.RXLINE = text;
    RXQUEUE.add();
}

}  // namespace

FormatFile GLLimitsFormat() { return {&GLL, &Access.GLLIMITS, "GLLimits", glLook}; }
FormatFile APLimitsFormat() { return {&APL, &Access.APLIMITS, "APLimits", apLook}; }

std::string CutParameterLine(std::string line) {
    if (line.size() < kParameterWidth) return line;
    line.resize(kParameterWidth);
    const std::size_t blank = line.find(' ', 89);
    return blank == std::string::npos ? line : line.substr(0, blank) + "...";
}

std::string ExportAmount(const rt::Decimal& value) { return rt::CLIP(rt::LEFT(rt::FORMAT(value, "@n-18.2"), 18)); }
std::string ExportDate(rt::Date date) { return rt::CLIP(rt::FORMAT(date, "@d1b")); }

namespace {

// The page: the header with the column headings, the row band from the
// columns and the footer of twelve parameter lines.
rt::ReportLayout formatLayout(FormatPage& r) {
    rt::ReportLayout layout;
    layout.area = {500, 1500, 7500, 8063};
    layout.font = {"Arial Narrow", 8, rt::kRegular, rt::kBlack};
    std::vector<rt::ReportControl> header{
        rt::field([] { return COMPANYNAME().str(); }).at(0, 0, 6500).size(20),
        rt::caption(r.format.title).at(0, 313, 6500).size(20),
        rt::caption("Run:").at(6719, 10),
        rt::field(r.runDate, "d1").at(6948, 21).size(10),
        rt::field(r.runTime, "t3").at(6917, 208).size(10),
    };
    rt::ReportBand row{.name = kRowBand, .height = 167};
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        const ReportColumn& c = r.columns[i];
        rt::ReportControl heading = rt::caption(c.heading).at(c.x, kHeadingY, c.width).named(headingUse(i));
        rt::ReportControl text = rt::field(c.text).at(c.x, 0, c.width).named(columnUse(i));
        if (c.right) {
            heading = std::move(heading).right();
            text = std::move(text).right();
        }
        header.push_back(std::move(heading));
        row.controls.push_back(std::move(text));
    }
    layout.header = rt::ReportBand{.name = "HEADER", .x = 500, .y = 500, .width = 7500, .height = 1031,
                                   .controls = std::move(header)};
    layout.bands.push_back(std::move(row));
    std::vector<rt::ReportControl> footer;
    constexpr int kLimitX[] = {0, 2448, 4948};
    constexpr int kLimitY[] = {0, 156, 313, 469};
    for (std::size_t i = 0; i < kFooterLines; ++i)
        footer.push_back(rt::field(r.limits[i], "s100").at(kLimitX[i / 4], kLimitY[i % 4], 2400));
    footer.push_back(rt::caption("Page:").at(3333, 656).size(10));
    footer.push_back(rt::pageNumber().at(3854, 656).size(10));
    footer.push_back(rt::field([] { return REPORTFOOTERMESSAGE().str(); }).at(4552, 667, 2927).right());
    layout.footer = rt::ReportBand{.name = "FOOTER", .x = 500, .y = 9625, .width = 7500, .height = 1125,
                                   .controls = std::move(footer)};
    return layout;
}

RoadSettings roadOf(const FormatReportSettings& s) {
    RoadSettings road = s.road;
    road.drivingLabel = s.format.label;
    return road;
}

}  // namespace

FormatReport::FormatReport(FormatReportSettings settings, std::vector<ReportColumn> columns)
    : FormatPage{std::move(settings), std::move(columns), std::vector<rt::Text<100>>(kFooterLines)},
      ReportRoad(roadOf(format), formatLayout(*this)),
      wanted_(wantedFormat(format.idFrom)),
      view_(*format.format.file) {
    Files().Add(*format.format.manager);
}

std::int64_t FormatReport::PrimaryRecords() {
    return (format.counted ? *format.counted : *format.format.file).RECORDS();
}

void FormatReport::TakeRecord() {
    const FormatLook look = format.format.look();
    if (printed_ || (format.body == FormatBody::WithId && (!wanted_ || look.id != *wanted_))) return;
    printed_ = true;
    runDate = REPORTRUNDATE;
    runTime = REPORTRUNTIME;
    if (look.landscape) ThisReport().turnLandscape();
    barCounter_ = 0;
    barColour_ = look.barColour;
    generic_ = GENERIC() != 0;
    chooseColumns();
    buildParameterLines();
    exportHeadings();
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

void FormatReport::buildParameterLines() {
    RPTLIMITQ.free();
    RPTLIMITQ.RPTLIMITSTR = format.format.label;
    RPTLIMITQ.add();
    BUILDAPLIMITFOOTER();
    for (const std::string& line : MoreParameterLines()) {
        RPTLIMITQ.RPTLIMITSTR = CutParameterLine(line);
        RPTLIMITQ.add();
    }
    for (std::size_t i = 0; i < limits.size(); ++i)
        limits[i] = RPTLIMITQ.get(i + 1) ? RPTLIMITQ.RPTLIMITSTR.str() : std::string();
}

void FormatReport::exportHeadings() {
    addExport({rt::CLIP(COMPANYNAME().str())});
    addExport({format.title});
    addExport({""});
    std::vector<std::string> headings;
    for (const ReportColumn& c : columns)
        if (!generic_ || c.generic != InGeneric::Hide) headings.push_back(c.heading);
    addExport(headings);
}

std::vector<std::string> FormatReport::rowTexts() const {
    std::vector<std::string> texts;
    for (const ReportColumn& c : columns)
        if (!generic_ || c.generic != InGeneric::Hide) texts.push_back(c.text());
    return texts;
}

void FormatReport::PrintRow() { PrintBand(kRowBand, rowTexts()); }

void FormatReport::PrintBand(std::string_view band, const std::vector<std::string>& exported) {
    shade(band);
    ThisReport().print(band);
    addExport(exported);
}

// Readability bars: three bands coloured, three plain.
void FormatReport::shade(std::string_view band) {
    if (barColour_ <= 0) return;
    barCounter_ = barCounter_ % 6 + 1;
    ThisReport().setBackground(band, barCounter_ <= 3 ? barColour_ : rt::kNoColour);
}

}  // namespace vlmap
