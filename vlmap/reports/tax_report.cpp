/*
 * Prints the selected invoices as a list broken by vendor state. Body copies one row at a time
 * into the fields of TaxVars, and the columns and bands, built beforehand with references to those
 * fields, read them when a row or band is printed. So a field has to be set before the print that
 * shows it, and a group's sums cleared only after. The same columns and bands also give the texts
 * for the export.
 */
#include "vlmap/reports/tax_report.h"

#include <functional>
#include <string>
#include <vector>

#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/frame/place_names.h"
#include "vlmap/reports/tax_formats.h"
#include "vlmap/reports/tax_rows.h"

namespace vlmap::reports {

namespace {

// The rows stand 7 inches wide and high, 3/4 inch from the left and 2
// inches from the top; the page header an inch from the top over them, the
// footer at 9 inches.
constexpr rt::ReportBox kArea{750, 2000, 7000, 7000};
constexpr int kHeaderY = 1000, kFooterY = 9000;
// Thousandths of an inch from the left of the rows: the amounts end at 5960, the taxes at 7000,
// which is the right edge of kArea.
constexpr int kAmountX = 4960, kTaxX = 6000, kAmountWidth = 1000;

struct TaxVars {
    TaxRow row;
    rt::Text<100> stateHeader;
    rt::Text<50> totalString;
    rt::Dec<15, 2> totalAmount, totalTax, grandAmount, grandTax;
};

// An amount on the page: thousands apart by blanks, blank when zero.
constexpr const char* kAmountPicture = "n-21_.2b";
// FORMAT pads to the picture's 21 places; moving the text left and clipping it leaves the number
// alone for the right-aligned column. 1234.5 becomes 1 234.50, and 0 an empty text.
std::string shownAmount(const rt::Decimal& value) { return rt::CLIP(rt::LEFT(rt::FORMAT(value, kAmountPicture), 21)); }

// The order counts: taxBands names columns by their place here, counted from 0, with 4 for
// Description and 5 and 6 for the sums. A column put in before them means changing those numbers.
std::vector<ReportColumn> taxColumns(TaxVars& v) {
    return {
        // The vendor's number as a plain number: six-digit numbers stay whole.
        // Its heading stands over the number and the name, as wide as both.
        {.heading = "Vendor ID / Name",
         .exported = "Vendor ID",
         .x = 0,
         .width = 2250,
         .text = [&v] { return std::to_string(v.row.vendor); }},
        {.heading = "", .exported = "Vendor Name", .x = 550, .width = 1700, .text = [&v] { return v.row.name.str(); }},
        {.heading = "Invoice Number", .x = 2300, .width = 1100, .text = [&v] { return v.row.invoiceNo.str(); }},
        {.heading = "Paid Date", .x = 3450, .width = 550, .text = [&v] { return ExportDate(v.row.paid); }},
        {.heading = "Description", .x = 4050, .width = 860, .text = [&v] { return v.row.description.str(); }},
        {.heading = "Invoice Amount",
         .x = kAmountX,
         .width = kAmountWidth,
         .right = true,
         .text = [&v] { return ExportAmount(v.row.amount); },
         .shown = [&v] { return shownAmount(v.row.amount); }},
        {.heading = "Tax Amount",
         .x = kTaxX,
         .width = kAmountWidth,
         .right = true,
         .text = [&v] { return ExportAmount(v.row.tax); },
         .shown = [&v] { return shownAmount(v.row.tax); }},
    };
}

std::vector<FormatBand> taxBands(TaxVars& v) {
    // Both total bands are built here and differ in name, label and sums. The sums are taken by
    // reference and read at print time, so they must be TaxVars fields and not temporaries.
    auto totals = [](const char* name, std::vector<rt::ReportControl> label, const rt::Dec<15, 2>& amount,
                     const rt::Dec<15, 2>& tax, std::function<std::string()> labelText) {
        rt::ReportBand band{.name = name, .height = 208};
        band.controls.push_back(rt::line().at(kAmountX, 10, kArea.width - kAmountX, 0));
        for (rt::ReportControl& c : label) band.controls.push_back(std::move(c));
        band.controls.push_back(rt::field(amount, kAmountPicture).at(kAmountX, 40, kAmountWidth).right());
        band.controls.push_back(rt::field(tax, kAmountPicture).at(kTaxX, 40, kAmountWidth).right());
        // The label under Description, the sums under their columns.
        return FormatBand{.band = std::move(band),
                          .exported = {{4, std::move(labelText)},
                                       {5, [&amount] { return ExportAmount(amount); }},
                                       {6, [&tax] { return ExportAmount(tax); }}}};
    };
    std::vector<FormatBand> bands;
    bands.push_back({.band = {.name = "STATEHEADER", .height = 208,
                              .controls = {rt::field(v.stateHeader, "s60").at(0, 20, 5000).bold()}},
                     .exported = {{0, [&v] { return v.stateHeader.str(); }}}});
    std::vector<rt::ReportControl> stateLabel, grandLabel;
    // From 2300 for 2610 the label runs to 4910, the right edge of Description, and stops short of
    // the amounts at 4960.
    stateLabel.push_back(rt::field(v.totalString, "s50").at(2300, 40, 2610));
    grandLabel.push_back(rt::caption("Grand Totals").at(2300, 40, 2610).bold());
    bands.push_back(totals("TOTALS", std::move(stateLabel), v.totalAmount, v.totalTax,
                           [&v] { return v.totalString.str(); }));
    bands.push_back(totals("GRANDTOTALS", std::move(grandLabel), v.grandAmount, v.grandTax,
                           [] { return std::string("Grand Totals"); }));
    return bands;
}

// The header over the rows, as wide as they are, the run's date and time
// at its right edge.
void taxPage(rt::ReportLayout& layout) {
    layout.area = kArea;
    rt::ReportBand& header = *layout.header;
    header.x = kArea.x;
    header.y = kHeaderY;
    header.width = kArea.width;
    header.height = kArea.y - kHeaderY;
    // Set to 5900 so that they end before the run's date and time, which begin at 7000 - 1000 =
    // 6000.
    for (const char* use : {"HeaderCompany", "HeaderTitle"}) ControlOf(header, use).box.width = 5900;
    for (const char* use : {"RunDate", "RunTime"}) {
        rt::ReportControl& run = ControlOf(header, use);
        run.box = {kArea.width - 1000, run.box.y, 1000, 0};
        run.align = rt::Align::Right;
    }
    layout.footer->y = kFooterY;
}

// TaxVars must stay the first base: bases are built in this order, and taxColumns and taxBands
// take references to its fields for the FormatReport constructor.
class TaxReport : private TaxVars, public FormatReport {
public:
    TaxReport()
        : FormatReport({.road = {.procedure = "PrintAPTaxReport", .pdfName = "\\Sales Tax Report by State.pdf",
                                 .exports = true, .pdfCaption = "Create PDF File"},
                        .format = APLimitsFormat(),
                        .title = "Sales Tax Report by State",
                        .counted = &API,
                        .page = taxPage},
                       taxColumns(*this), taxBands(*this)) {
        for (cl::FileManager* file : {&Access.LIMLIST, &Access.APINV, &Access.APDETAIL, &Access.APVENDOR})
            Files().Add(*file);
    }

protected:
    void Body() override {
        // The order holds pointers into rows, so rows has to live, unchanged, until the last group
        // is closed.
        const std::vector<TaxRow> rows = SelectTaxRows();
        const std::vector<const TaxRow*> order = OrderTaxRows(rows);
        int groups = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            row = *order[i];
            // A group is a run of neighbouring rows with one state. Under print order d or v each
            // state forms one run; in file order a state can come up again, with a new header and
            // totals.
            if (i == 0 || row.state != order[i - 1]->state) {
                // The row field already holds the new state's invoice, so the closing label takes
                // its state from the row before.
                if (i > 0) closeGroup(order[i - 1]->state.str());
                stateHeader = row.state.empty() ? std::string("Payments Made to Vendors with No State Specified")
                                                : "Payments Made to Vendors in " + StateName(row.state.str());
                PrintBand("STATEHEADER");
                ++groups;
            }
            PrintRow();
            totalAmount += row.amount;
            totalTax += row.tax;
            grandAmount += row.amount;
            grandTax += row.tax;
        }
        // Without rows no band is printed here, and back() below needs at least one.
        if (order.empty()) return;
        closeGroup(order.back()->state.str());
        // With one group the grand total would repeat that group's. With AL taxes of 5 and 7 and a
        // TX tax of 3, the groups show 12 and 3 and the grand total 15.
        if (groups > 1)
            PrintBand("GRANDTOTALS");
    }

private:
    void closeGroup(const std::string& state) {
        totalString = state.empty() ? std::string("Totals for No State") : "Totals for " + StateName(state);
        PrintBand("TOTALS");
        totalAmount = 0;
        totalTax = 0;
    }
};

}  // namespace

}  // namespace vlmap::reports

void PrintAPTaxReport() { vlmap::reports::TaxReport().Run(); }
