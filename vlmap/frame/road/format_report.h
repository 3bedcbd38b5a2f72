#pragma once
// The base of every report that prints a saved format: a ReportRoad driven by
// the format file (GLLIMITS or APLIMITS) that finds the format to print, lays
// out the page header and the parameter-line footer, turns the page for a
// landscape format, shades the readability bars and keeps print and export
// in step through one column list.
//
//     class PrintVendorTotals : private TotalsVars, public vlmap::FormatReport {
//     public:
//         PrintVendorTotals()
//             : FormatReport({.road = {.procedure = "PrintVendorTotals", .pdfName = "\\Vendor Totals.pdf",
//                                      .exports = true},
//                             .format = GLLimitsFormat(), .title = "Vendor Totals"},
//                            {{.heading = "Vendor", .x = 0, .width = 2000, .text = [this] { return name; }},
//                             {.heading = "Paid", .x = 2500, .width = 900, .right = true,
//                              .text = [this] { return ExportAmount(paid); }}}) {
//             Files().Add(Access.APVENDOR);
//         }
//     protected:
//         void Body() override { for (...) { name = ...; paid = ...; PrintRow(); } }
//     };
//
// What a run does for the format it prints, before Body:
//   - the page header shows the company name, the report's title, the run's
//     date and time and the column headings; the footer the first twelve
//     parameter lines (RPTLIMITQ, in three columns of four), the page number
//     and REPORTFOOTERMESSAGE;
//   - the parameter lines are the format's description (BUILDAPLIMITFOOTER)
//     and the report's own lines after it; the export ends with the first
//     nine;
//   - a format whose Orientation is 'L' prints landscape;
//   - with the company's GENERIC mode set, the columns marked Hide are left
//     out of print and export, and those marked Move shift left;
//   - the export starts with the company name, the title (the one the run
//     works out, for a report whose title follows its format), an empty
//     line and the column headings: the columns', or those of the set of
//     headings the format's shape picks. A report whose headings open each
//     section writes them itself, each under its section line.
// A report whose rows are bands of its own (an invoice and its lines) gives
// them besides the columns, which then carry the page's headings, and prints
// them with PrintBand; a band may declare the cells of its export line
// beside its controls, each under a column, and its print then adds that
// line as PrintRow adds a row's. A column's `under` names the controls of
// those bands that stand under it: generic mode hides or moves them with it.
// Each PrintRow prints the row band, shaded in turn three rows with the
// format's bar colour (when it asks for bars) and three plain, and adds the
// same columns' texts to the export.
//
// The format printed is the one whose number REPORTFILTER holds as text (a
// text that is not a number finds none) or DECIMALVARIABLE holds, or the
// first format the file reads. In that first-record mode the row read runs
// the body whatever it holds, and gives neither orientation nor bars: a
// report that reads rows of its own is driven so. A number that names no
// format prints nothing: the road's "Nothing to Print..." counts the records
// of the file the settings name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/report/layout.h"
#include "runtime/store/file.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/road/report_road.h"

namespace cl {
class FileManager;
}
namespace rt {
class Report;
}

namespace vlmap {

enum class FormatIdFrom { ReportFilter, DecimalVariable };
// The format the body runs on: the one with the number handed over, or the
// first record the file reads, whatever it holds; a report of the first
// (the 1099 forms) takes neither its orientation nor its bars.
enum class FormatBody { WithId, First };

// The footer's parameter lines: the format's description followed by the
// report's own lines, the report's own lines alone, or none.
enum class ParameterLines { Described, Own, None };

// One cell of a band's export: the place of the column it stands under
// (among the report's columns, or among the line's cells in a report
// without columns), its text when the band prints (none: an empty cell)
// and the line of the band's export it stands on, counted from 0 for a band
// whose print adds several (a line without cells is an empty line). Generic
// mode leaves out a cell under a column it hides, unless the cell `moves`:
// it then stands where the columns' moving left puts it, as its control
// does on the page.
struct ExportCell {
    std::size_t column = 0;
    std::function<std::string()> text{};
    bool moves = false;
    std::size_t line = 0;
};

// What generic mode does with a column: keeps it, leaves it out of print and
// export, moves it left, or leaves only its heading off the page.
enum class InGeneric { Keep, Hide, Move, HideHeading };

// One column of the row band: its heading above it, its text in the band and
// in the export.
struct ReportColumn {
    std::string heading;
    std::string above{};     // a heading line above the heading, on the page only
    std::string exported{};  // the export's heading where it differs from the page's
    std::string exportedAbove{};  // the export's line above where it differs from the page's
    int x = 0;
    int width = 0;
    bool right = false;
    InGeneric generic = InGeneric::Keep;
    std::function<std::string()> text{};  // the current row's, as printed and exported
    std::function<std::string()> shown{};  // the current row's on the page, where it differs from `text`
    // Controls of the page and of the report's own bands under the column,
    // which generic mode hides or moves with it.
    std::vector<std::string> under{};
};

// Column headings of one shape of a report's formats (a listing, a line per
// vendor, aged or not), named for the page header's controls.
struct ColumnSet {
    std::string name;
    std::vector<ReportColumn> columns;
};

struct FormatReportSettings {
    RoadSettings road;  // drivingLabel is the format file's label
    FormatFile format{};
    std::string title{};  // the page header's and the export's title
    // A title worked out when the run starts, from the format it prints, in
    // place of `title`: the page header and the export show it.
    std::function<std::string()> runTitle{};
    FormatIdFrom idFrom = FormatIdFrom::ReportFilter;
    FormatBody body = FormatBody::WithId;
    // The file whose records "Nothing to Print..." counts; the format file when not set.
    rt::FileBase* counted = nullptr;
    int genericShift = 0;  // how far GENERIC moves the Move columns left
    ParameterLines parameters = ParameterLines::Described;
    // The columns print in the row band; false: they only head the page and
    // the export, and the report prints bands of its own.
    bool rowBand = true;
    // A line of the report's own in the page header, under the title (the
    // title of the job a section prints); none when not set.
    std::function<std::string()> headerLine{};
    // The export's headings start with a row of the lines above them, which
    // runs to the last column that has one, counting a column generic mode
    // hides (whose cell is left out); headings without a line above have no
    // such row.
    bool exportAbove = false;
    // The empty lines between the export's title (or header line) and its
    // headings.
    std::size_t exportGap = 1;
    // The line that opens each section's export headings, under the empty
    // lines, in a report whose headings open every section
    // (HeadingsPerSection): its cells placed as a band's, read when the
    // report calls ExportHeadings.
    std::vector<ExportCell> sectionLine{};
    // Headings that follow the format's shape: each set's stand hidden in the
    // page header (named after the set, "<set>1", "<set>1Above"...) until
    // the run shows the one `shapeOf` picks, when the run starts; that set's
    // headings (and the line above them, with `exportAbove`, when it has
    // one) also head the export. Generic mode leaves them as they stand.
    std::vector<ColumnSet> shapes{};
    std::function<std::size_t()> shapeOf{};
    // A form (a lien waiver, a 1099 form, a sheet of labels) prints its own
    // bands alone in this print area, in Arial 10: no page header, no footer.
    std::optional<rt::ReportBox> formArea{};
    // The report's own changes to the kit's page before it opens: the print
    // area, the places of the header's and footer's controls (named
    // "HeaderCompany", "HeaderTitle", "RunDate", "RunTime",
    // "HeaderLine", "Heading1"..., "Above1"..., "FooterLimit1"...,
    // "PageCaption", "PageNumber",
    // "FooterMessage"), captions and rules of its own.
    std::function<void(rt::ReportLayout&)> page{};
};

// The control `use` of `band`; throws rt::ReportError when it has none.
rt::ReportControl& ControlOf(rt::ReportBand& band, std::string_view use);

// A cell of fixed text.
ExportCell ExportText(std::size_t column, std::string text, std::size_t line = 0);
// A cell of an amount as the exports write it (ExportAmount), read when the band prints.
template <class Amount>
ExportCell ExportAmountCell(std::size_t column, const Amount& amount, std::size_t line = 0);

// A band of the report's own and the cells of the export lines its print
// adds; a band without cells adds none. A band without `bars` (a heading, a
// block of totals) prints unshaded and takes no turn in the readability
// bars. A band that `dropsEmptyLines` leaves out a line whose cells all
// print empty (a note under a payment that most payments lack).
struct FormatBand {
    rt::ReportBand band;
    std::vector<ExportCell> exported{};
    bool bars = true;
    bool dropsEmptyLines = false;
};

// Bands that declare no export cells.
std::vector<FormatBand> WithoutCells(std::vector<rt::ReportBand> bands);

// The lines of the parameter footer: a line reaching 100 characters is cut
// before the first blank from column 90 and ends in "...".
inline constexpr std::size_t kParameterWidth = 100;
std::string CutParameterLine(std::string line);

// An amount and a date as the exports write them, left-justified so that a
// spreadsheet reads them ("-1,234.50", "5/1/25"); without `separators` the
// amount has none ("-1234.50").
std::string ExportAmount(const rt::Decimal& value, bool separators = true);
std::string ExportDate(rt::Date date);
template <class Amount>
ExportCell ExportAmountCell(std::size_t column, const Amount& amount, std::size_t line) {
    return {.column = column, .text = [&amount] { return ExportAmount(amount); }, .line = line};
}

// Adds one export line of cells kept apart, joined by TAB: every control
// character in a cell, TAB included, becomes a blank, so a vendor name
// holding one neither shifts the row's columns nor splits the row.
void AddExportLine(const std::vector<std::string>& columns);

// The pieces of a format report's page, for a report that lays out bands of
// its own around them.
inline constexpr std::size_t kFooterLines = 12;
using FooterLines = std::vector<rt::Text<100>>;
// The page header: company name, title, the run's date and time, then `more`.
rt::ReportBand PageHeader(const std::string& title, const rt::Date& runDate, const rt::Time& runTime,
                          std::vector<rt::ReportControl> more);
// The page footer: the twelve parameter lines in three columns of four, the
// page number and REPORTFOOTERMESSAGE.
rt::ReportBand ParameterFooter(const FooterLines& lines);
// RPTLIMITQ made the description of the format in the buffer of the file
// `label` names (none when `label` is empty), then the lines `more`; the
// footer's lines copied from it.
void FillParameterLines(const std::string& label, const std::vector<std::string>& more, FooterLines& lines);

// Readability bars: the bands printed are shaded in turn, three with the
// format's bar colour and three plain, counted in BARCOUNTER.
class ReadabilityBars {
public:
    void Start(std::int32_t colour);  // 0 or less: no bars
    void Shade(rt::Report& report, std::string_view band);

private:
    std::int32_t colour_ = 0;
};

// The band PrintRow prints.
inline constexpr const char* kRowBand = "ROW";

// What the page shows besides the report's own values; laid out before the
// road is built on it.
struct FormatPage {
    FormatReportSettings format;
    std::vector<ReportColumn> columns;
    std::vector<FormatBand> bands;
    FooterLines limits;
    std::string shownTitle;  // the run's title
    rt::Date runDate = 0;
    rt::Time runTime = 0;
};

class FormatReport : private FormatPage, public ReportRoad {
public:
    // `bands`: the report's own bands besides the row band, which PrintBand prints.
    FormatReport(FormatReportSettings settings, std::vector<ReportColumn> columns,
                 std::vector<rt::ReportBand> bands = {});
    // Bands that declare the cells of their export lines.
    FormatReport(FormatReportSettings settings, std::vector<ReportColumn> columns, std::vector<FormatBand> bands);

protected:
    // Work on the format in the buffer before its description is built for
    // the footer (dates a preset computes, which the footer then shows).
    virtual void Prepare() {}
    // The report's printing of the format in the format file's buffer.
    virtual void Body() = 0;
    // Parameter lines of the report's own after the format's description; a
    // list line is cut to the footer's width with CutParameterLine.
    virtual std::vector<std::string> MoreParameterLines() { return {}; }
    // True when the export's headings open every section of the report
    // (the report then calls ExportHeadings itself) rather than the run.
    virtual bool HeadingsPerSection() const { return false; }

    // The export's headings: company, title, the header line of the section,
    // the empty lines, the section line (in a report whose headings open its
    // sections), then the column headings. A report that exports nothing
    // (`exports` off) gets none at the run's start.
    void ExportHeadings();
    // The title the run shows.
    const std::string& Title() const { return shownTitle; }

    // Prints the row band from the columns and exports the same texts.
    void PrintRow();
    // A band of the report's own, shaded as a row; `exported` its export line.
    void PrintBand(std::string_view band, const std::vector<std::string>& exported);
    // A band of the report's own, shaded as a row unless it declares no
    // bars, that adds the export lines of the cells it declares (none when
    // it declares none).
    void PrintBand(std::string_view band);
    // Moves the readability bars on by one row without printing: `band`
    // takes the shade of that row.
    void ShadeStep(std::string_view band);

    bool Generic() const { return generic_; }

private:
    rt::FileBase& DrivingFile() override { return *format.format.file; }
    rt::View& DrivingView() override { return view_; }
    std::int64_t PrimaryRecords() override;
    void TakeRecord() override;

    void chooseColumns();
    std::vector<std::string> columnControls(std::size_t i) const;
    std::vector<std::string> rowTexts() const;
    std::vector<std::string> cellTexts(const std::vector<ExportCell>& cells, std::size_t line) const;
    bool hidden(std::size_t column) const;
    const std::vector<ReportColumn>& headed() const;
    void showShape();

    std::optional<std::uint32_t> wanted_;  // none: no format can be the one
    bool printed_ = false;
    bool generic_ = false;
    std::size_t shape_ = 0;
    ReadabilityBars bars_;
    rt::View view_;
};

}  // namespace vlmap
