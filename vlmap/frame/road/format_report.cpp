#include "vlmap/frame/road/format_report.h"

#include <algorithm>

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
std::string shapeUse(const ColumnSet& set, std::size_t i) { return set.name + std::to_string(i + 1); }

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

void AddExportLine(const std::vector<std::string>& columns) {
    std::string text;
    // A TAB, line break or other control character in a cell becomes a
    // blank: no text the report exports shifts or splits its row.
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "\t" : "") + suite::cellText(columns[i]);
    RXQUEUE.RXLINE = text;
    RXQUEUE.add();
}

ExportCell ExportText(std::size_t column, std::string text, std::size_t line) {
    return {.column = column, .text = [text = std::move(text)] { return text; }, .line = line};
}

rt::ReportBand PageHeader(const std::string& title, const rt::Date& runDate, const rt::Time& runTime,
                          std::vector<rt::ReportControl> more) {
    std::vector<rt::ReportControl> controls{
        rt::field([] { return COMPANYNAME().str(); }).at(0, 0, 6500).size(20).named("HeaderCompany"),
        rt::caption(title).at(0, 313, 6500).size(20).named("HeaderTitle"),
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
    // Aligned while still a temporary: moving a control onto itself would empty its name.
    auto aligned = [](const ReportColumn& c, rt::ReportControl&& control) -> rt::ReportControl {
        return c.right ? std::move(control).right() : std::move(control);
    };
    auto head = [&](const ReportColumn& c, std::string use, std::string above, bool hidden) {
        auto placed = [&](rt::ReportControl&& control) -> rt::ReportControl {
            return hidden ? aligned(c, std::move(control).hide()) : aligned(c, std::move(control));
        };
        headings.push_back(placed(rt::caption(c.heading).at(c.x, kHeadingY, c.width).named(std::move(use))));
        if (!c.above.empty())
            headings.push_back(placed(rt::caption(c.above).at(c.x, kHeadingY - 146, c.width).named(std::move(above))));
    };
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        const ReportColumn& c = r.columns[i];
        head(c, headingUse(i), aboveUse(i), false);
        if (r.format.rowBand)
            row.controls.push_back(
                aligned(c, rt::field(c.shown ? c.shown : c.text).at(c.x, 0, c.width).named(columnUse(i))));
    }
    for (const ColumnSet& set : r.format.shapes)
        for (std::size_t i = 0; i < set.columns.size(); ++i)
            head(set.columns[i], shapeUse(set, i), shapeUse(set, i) + "Above", true);
    if (r.format.headerLine)
        headings.push_back(rt::field(r.format.headerLine).at(3958, 385, 3500).named("HeaderLine"));
    layout.header = PageHeader(r.format.title, r.runDate, r.runTime, std::move(headings));
    if (r.format.runTitle) {
        rt::ReportControl& title = ControlOf(*layout.header, "HeaderTitle");
        title = rt::field(r.shownTitle).at(title.box.x, title.box.y, title.box.width).size(20).named("HeaderTitle");
    }
    if (r.format.rowBand) layout.bands.push_back(std::move(row));
    // A band that declares export cells or no bars keeps its name for
    // PrintBand to find it.
    for (FormatBand& band : r.bands)
        layout.bands.push_back(band.exported.empty() && band.bars ? std::move(band.band) : band.band);
    layout.footer = ParameterFooter(r.limits);
    if (r.format.formArea) {
        layout.area = *r.format.formArea;
        layout.font = {"Arial", 10, rt::kRegular, rt::kBlack};
        layout.header.reset();
        layout.footer.reset();
    }
    if (r.format.page) r.format.page(layout);
    return layout;
}

RoadSettings roadOf(const FormatReportSettings& s) {
    RoadSettings road = s.road;
    road.drivingLabel = s.format.label;
    return road;
}

}  // namespace

std::vector<FormatBand> WithoutCells(std::vector<rt::ReportBand> bands) {
    std::vector<FormatBand> own;
    for (rt::ReportBand& band : bands) own.push_back({.band = std::move(band)});
    return own;
}

FormatReport::FormatReport(FormatReportSettings settings, std::vector<ReportColumn> columns,
                           std::vector<rt::ReportBand> bands)
    : FormatReport(std::move(settings), std::move(columns), WithoutCells(std::move(bands))) {}

FormatReport::FormatReport(FormatReportSettings settings, std::vector<ReportColumn> columns,
                           std::vector<FormatBand> bands)
    : FormatPage{std::move(settings), std::move(columns), std::move(bands), FooterLines(kFooterLines), {}},
      ReportRoad(roadOf(format), formatLayout(*this)),
      wanted_(wantedFormat(format.idFrom)),
      view_(*format.format.file) {
    std::erase_if(FormatPage::bands, [](const FormatBand& band) { return band.exported.empty() && band.bars; });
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
    shownTitle = format.runTitle ? rt::CLIP(format.runTitle()) : format.title;
    showShape();
    if (format.parameters != ParameterLines::None)
        FillParameterLines(format.parameters == ParameterLines::Described ? format.format.label : std::string(),
                           MoreParameterLines(), limits);
    if (!HeadingsPerSection() && format.road.exports) ExportHeadings();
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
                for (const std::string& use : columnControls(i)) report.hide(use);
                break;
            case InGeneric::Move:
                for (const std::string& use : columnControls(i)) {
                    const rt::ReportBox& at = report.control(use).box;
                    report.setPosition(use, at.x - format.genericShift, at.y);
                }
                break;
        }
    }
}

// The heading of column `i`, its control in the row band and those under it.
std::vector<std::string> FormatReport::columnControls(std::size_t i) const {
    std::vector<std::string> uses{headingUse(i)};
    if (format.rowBand) uses.push_back(columnUse(i));
    uses.insert(uses.end(), columns[i].under.begin(), columns[i].under.end());
    return uses;
}

bool FormatReport::hidden(std::size_t column) const {
    return generic_ && column < columns.size() && columns[column].generic == InGeneric::Hide;
}

// The set of headings the format's shape picks shows on the page.
void FormatReport::showShape() {
    if (!format.shapeOf) return;
    shape_ = format.shapeOf();
    const ColumnSet& set = format.shapes.at(shape_);
    for (std::size_t i = 0; i < set.columns.size(); ++i) {
        ThisReport().unhide(shapeUse(set, i));
        if (!set.columns[i].above.empty()) ThisReport().unhide(shapeUse(set, i) + "Above");
    }
}

// The columns that head the export: the report's, or the shape's set.
const std::vector<ReportColumn>& FormatReport::headed() const {
    return format.shapes.empty() ? columns : format.shapes.at(shape_).columns;
}

void FormatReport::ExportHeadings() {
    AddExportLine({rt::CLIP(COMPANYNAME().str())});
    AddExportLine({shownTitle});
    if (format.headerLine) AddExportLine({rt::CLIP(format.headerLine())});
    for (std::size_t i = 0; i < format.exportGap; ++i) AddExportLine({""});
    if (HeadingsPerSection() && !format.sectionLine.empty()) AddExportLine(cellTexts(format.sectionLine, 0));
    const std::vector<ReportColumn>& heads = headed();
    if (heads.empty()) return;  // a report of bands alone: no heading rows
    auto aboveOf = [](const ReportColumn& c) { return c.exportedAbove.empty() ? c.above : c.exportedAbove; };
    std::size_t aboveEnd = 0;  // no tabs after the last column with a line above
    for (std::size_t i = 0; i < heads.size(); ++i)
        if (!aboveOf(heads[i]).empty()) aboveEnd = i + 1;
    std::vector<std::string> above, headings;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if (format.shapes.empty() && hidden(i)) continue;
        if (i < aboveEnd) above.push_back(aboveOf(heads[i]));
        headings.push_back(heads[i].exported.empty() ? heads[i].heading : heads[i].exported);
    }
    if (format.exportAbove && aboveEnd > 0) AddExportLine(above);
    AddExportLine(headings);
}

std::vector<std::string> FormatReport::rowTexts() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!hidden(i)) texts.push_back(columns[i].text());
    return texts;
}

// Each cell of the line at its column's place among the columns generic
// mode keeps; the places between cells stay empty.
std::vector<std::string> FormatReport::cellTexts(const std::vector<ExportCell>& cells, std::size_t number) const {
    std::vector<std::string> line;
    for (const ExportCell& cell : cells) {
        if (cell.line != number || (hidden(cell.column) && !cell.moves)) continue;
        std::size_t at = cell.column;
        for (std::size_t i = 0; i <= cell.column; ++i)
            if (hidden(i)) --at;
        if (line.size() <= at) line.resize(at + 1);
        line[at] = cell.text ? cell.text() : std::string();
    }
    return line;
}

void FormatReport::PrintRow() { PrintBand(kRowBand, rowTexts()); }

void FormatReport::PrintBand(std::string_view band, const std::vector<std::string>& exported) {
    PrintBand(band);
    AddExportLine(exported);
}

void FormatReport::PrintBand(std::string_view band) {
    const FormatBand* own = nullptr;
    for (const FormatBand& b : bands)
        if (b.band.name == band) own = &b;
    if (!own || own->bars) ShadeStep(band);
    ThisReport().print(band);
    if (!own) return;
    std::size_t lines = 0;
    for (const ExportCell& cell : own->exported) lines = std::max(lines, cell.line + 1);
    for (std::size_t line = 0; line < lines; ++line) {
        const std::vector<std::string> cells = cellTexts(own->exported, line);
        if (own->dropsEmptyLines && std::ranges::all_of(cells, &std::string::empty)) continue;
        AddExportLine(cells);
    }
}

void FormatReport::ShadeStep(std::string_view band) { bars_.Shade(ThisReport(), band); }

}  // namespace vlmap
