/*
 * Describes the register's page, bands and export columns to the FormatReport base and feeds it
 * lines. The band fields and export cells refer to the line and totals members of CheckRegister
 * instead of holding values, so Body copies each incoming line into its member and then prints the
 * band of that name. Prepare has to fill the chosen format before the parameter lines or Body are
 * asked for. Columns, controls and bands are tied together by name and position, so a change to
 * one table usually needs a matching change in another.
 */
#include "vlmap/checkrun/ck_register_report.h"

#include <iterator>
#include <string>
#include <vector>

#include "runtime/report/report.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/frame/road/format_report.h"

namespace vlmap::checkrun {

namespace {

// What the bands show, read each time a band prints.
struct RegisterVars {
    // Fields and cells keep references to this member and to totals, so both must stay in place
    // for as long as the report exists.
    RegisterLine line;
    RegisterLine totals;
    GLLIMITSRecord chosen{};  // the format printed, as it stood when the run found it
};

// The columns head the page and the export; generic mode leaves out the
// subcontract ones and moves those right of them left.
std::vector<ReportColumn> registerColumns() {
    auto column = [](const char* heading, int x, InGeneric generic = InGeneric::Keep,
                     std::vector<std::string> under = {}) {
        return ReportColumn{.heading = heading, .x = x, .generic = generic, .under = std::move(under)};
    };
    // The position in this list is the number the export cells use, from 0 for Check# to 9 for
    // Check Amount; a column inserted in the middle renumbers those after it. The names in the
    // last argument are the controls that are hidden or moved with the heading, and must match the
    // names given in registerPage and registerBands. With the shift of 1575, Net's heading goes
    // from 6438 to 4863, near the place Gross leaves at 4802.
    std::vector<ReportColumn> columns{
        column("Check#", 0),
        column("Date", 813),
        column("Vendor", 1417),
        column("Invoice#", 2479),
        column("Invoice Amount", 2979),
        column("Disc. Taken", 3823),
        column("Gross", 4802, InGeneric::Hide,
               {"SubcontractorsHeading", "HeaderRule3", "CheckGross", "VendorGross", "TotalGross"}),
        column("Retention", 5521, InGeneric::Hide, {"CheckRetention", "VendorRetention", "TotalRetention"}),
        column("Net", 6438, InGeneric::Move, {"HeaderRule4", "CheckNet", "VendorNet"}),
        column("Check Amount", 6885, InGeneric::Move,
               {"CheckAmount", "TotalsRule3", "TotalCheck", "NoDetailAmount", "NoDetailText"})};
    // Only the export's heading changes; the page keeps the short form given above.
    columns[0].exported = "Check #";
    columns[3].exported = "Invoice #";
    // The group names stand above Invoice Amount and Gross in the export.
    columns[4].exportedAbove = "Checks to Vendors";
    columns[6].exportedAbove = "Checks to Subcontractors";
    return columns;
}

// The page's own: "Run:" before the run's date, the group captions over the
// headings, Gross's heading a little higher, and the rules under them.
void registerPage(rt::ReportLayout& layout) {
    std::vector<rt::ReportControl>& header = layout.header->controls;
    // Headings are numbered from 1 and the column list from 0, so Heading7 belongs to columns[6].
    ControlOf(*layout.header, "Heading7").box.y = 823;
    constexpr std::size_t kAfterTitle = 2;  // company and title
    header.insert(header.begin() + kAfterTitle, rt::caption("Run:").at(6719, 10).named("RunCaption"));
    // Counts the "Run:" caption inserted just before, so the two insertions cannot change places
    // without changing this number.
    constexpr std::size_t kAfterRun = 5;  // company, title and the run's caption, date and time
    std::vector<rt::ReportControl> groups;
    groups.push_back(rt::caption("Checks to Vendors").at(2948, 698, 1417).center().named("VendorsHeading"));
    groups.push_back(
        rt::caption("Checks to Subcontractors").at(4552, 698, 1490).center().named("SubcontractorsHeading"));
    header.insert(header.begin() + kAfterRun, std::make_move_iterator(groups.begin()),
                  std::make_move_iterator(groups.end()));
    // The four rules leave equal gaps of 94: the first ends at 10 + 2833 = 2843 and the second
    // starts at 2937, the second ends at 4458 and the third starts at 4552, the third ends at 6031
    // and the fourth starts at 6125.
    header.push_back(rt::line().at(10, 979, 2833, 0).named("HeaderRule1"));
    header.push_back(rt::line().at(2937, 979, 1521, 0).named("HeaderRule2"));
    header.push_back(rt::line().at(4552, 979, 1479, 0).named("HeaderRule3"));
    header.push_back(rt::line().at(6125, 979, 1396, 0).named("HeaderRule4"));
}

// The field follows the value by reference, so it must be given a member that outlives the band.
// The box is 760 wide and right-aligned, so a column's figures line up at x + 760. The trailing b
// of the picture leaves zero blank.
rt::ReportControl amount(const rt::Decimal& value, int x, const char* use, bool blankWhenZero = true) {
    return rt::field(value, blankWhenZero ? "n-15.2b" : "n-15.2").at(x, 0, 760).right().named(use);
}

// The lambda keeps a reference to the object passed in and reads it when the row is exported. Pass
// a member of RegisterVars; a literal would create a temporary string that is gone by then.
ExportCell cell(std::size_t column, const std::string& text) {
    return {.column = column, .text = [&text] { return text; }};
}
// Follows the same lifetime rule as the text form; the amount is formatted when the cell is read.
ExportCell cell(std::size_t column, const rt::Decimal& value) {
    return {.column = column, .text = [&value] { return ExportAmount(value); }};
}

std::vector<FormatBand> registerBands(RegisterVars& v) {
    const RegisterLine& l = v.line;
    const RegisterLine& t = v.totals;
    // Copied into two bands below; both copies read the date of the same current line.
    const ExportCell date{.column = 1, .text = [&l] { return ExportDate(l.date); }};
    std::vector<FormatBand> bands;
    // The check amount is the one figure here that prints when zero, so a check of 0.00 still
    // shows its amount.
    bands.push_back(
        {.band = {.name = "CHECKDETAIL",
                  .height = 167,
                  .controls = {rt::field(v.line.checkNo, "s15").at(0, 0, 667),
                               rt::field(v.line.date, "d1").at(677, 0),
                               rt::field(v.line.description, "s50").at(1115, 0, 1281),
                               rt::field(v.line.invoiceNo, "s30").at(2417, 0, 594),
                               amount(v.line.trade, 2677, "CheckTrade"),
                               amount(v.line.discount, 3458, "CheckDiscount"),
                               amount(v.line.gross, 4250, "CheckGross"),
                               amount(v.line.retention, 5010, "CheckRetention"),
                               amount(v.line.net, 5813, "CheckNet"),
                               amount(v.line.checkAmount, 6510, "CheckAmount", false)}},
         .exported = {cell(0, l.checkNo), date, cell(2, l.description), cell(3, l.invoiceNo), cell(4, l.trade),
                      cell(5, l.discount), cell(6, l.gross), cell(7, l.retention), cell(8, l.net),
                      cell(9, l.checkAmount)}});
    // Leaves out number, date, payee and check amount, which stand on the check's first line.
    // Repeating the amount would count it twice for anyone adding up the exported column.
    bands.push_back({.band = {.name = "VENDORDETAIL",
                              .height = 167,
                              .controls = {rt::field(v.line.invoiceNo, "s30").at(2417, 0, 594),
                                           amount(v.line.trade, 2677, "VendorTrade"),
                                           amount(v.line.discount, 3458, "VendorDiscount"),
                                           amount(v.line.gross, 4240, "VendorGross"),
                                           amount(v.line.retention, 5010, "VendorRetention"),
                                           amount(v.line.net, 5813, "VendorNet")}},
                     .exported = {cell(3, l.invoiceNo), cell(4, l.trade), cell(5, l.discount), cell(6, l.gross),
                                  cell(7, l.retention), cell(8, l.net)}});
    // Reads the totals member, not the current line. The pictures lack the b, so a zero total is
    // printed, and Net has no total.
    bands.push_back(
        {.band = {.name = "TOTALS",
                  .height = 208,
                  .controls = {rt::line().at(2937, 0, 1521, 0), rt::line().at(4552, 0, 1479, 0).named("TotalsRule2"),
                               rt::line().at(6125, 0, 1396, 0).named("TotalsRule3"),
                               rt::field(v.totals.trade, "n-15.2").at(2677, 21, 760).right(),
                               rt::field(v.totals.discount, "n-15.2").at(3458, 21, 760).right(),
                               rt::field(v.totals.gross, "n-15.2").at(4240, 21, 760).right().named("TotalGross"),
                               rt::field(v.totals.retention, "n-15.2").at(5010, 21, 760).right().named("TotalRetention"),
                               rt::field(v.totals.checkAmount, "n-15.2").at(6510, 21, 760).right().named("TotalCheck")}},
         .exported = {cell(4, t.trade), cell(5, t.discount), cell(6, t.gross), cell(7, t.retention),
                      cell(9, t.checkAmount)}});
    // The check amount appears twice, under Invoice Amount and under Check Amount.
    // ReadRegisterLines adds it to the check total alone, so the trade total does not include the
    // figure shown in that column. The message has its own lambda because cell() needs an object
    // that lasts.
    bands.push_back(
        {.band = {.name = "NODETAIL",
                  .height = 167,
                  .controls = {rt::field(v.line.checkNo, "s15").at(0, 0, 667),
                               rt::field(v.line.date, "d1").at(677, 0),
                               rt::field(v.line.description, "s50").at(1115, 0, 1281),
                               rt::field(v.line.checkAmount, "n-15.2").at(2677, 0, 760).right(),
                               rt::caption("No transaction detail available.").at(5469, 0).named("NoDetailText"),
                               rt::field(v.line.checkAmount, "n-15.2").at(6510, 0, 760).right().named("NoDetailAmount")}},
         .exported = {cell(0, l.checkNo), date, cell(2, l.description), cell(4, l.checkAmount),
                      {.column = 7, .text = [] { return std::string("No transaction detail available"); }, .moves = true},
                      cell(9, l.checkAmount)}});
    return bands;
}

// The names returned must match those in registerBands. Totals leaves the switch and reaches the
// final return, which also gives the function a result for any other value.
const char* bandName(RegisterBand band) {
    switch (band) {
        case RegisterBand::CheckDetail: return "CHECKDETAIL";
        case RegisterBand::VendorDetail: return "VENDORDETAIL";
        case RegisterBand::NoDetail: return "NODETAIL";
        case RegisterBand::Totals: break;
    }
    return "TOTALS";
}

// RegisterVars has to remain the first base: bases are built in the order listed, and
// registerBands(*this) takes references into it while the arguments for FormatReport are being
// made.
class CheckRegister : private RegisterVars, public FormatReport {
public:
    CheckRegister()
        : FormatReport({.road = {.procedure = "PrintAPCkRegister", .pdfName = "\\AP Check Register.pdf",
                                 .exports = true},
                        .format = GLLimitsFormat(),
                        .title = "Accounts Payable Check Register",
                        .counted = &API,
                        .genericShift = 1575,
                        .rowBand = false,
                        .exportAbove = true,
                        .page = registerPage},
                       registerColumns(), registerBands(*this)) {
        // These are the files the line functions read without opening them. A file newly read
        // there must be added here too.
        for (auto* file : {&Access.GLTRANS, &Access.LIMLIST, &Access.APINVPMT, &Access.APINV, &Access.APVENDOR})
            Files().Add(*file);
    }

protected:
    // The copy lets the parameter line and Body work from one format, whatever is read into GLL
    // afterwards.
    void Prepare() override { chosen = GLL.record(); }

    // The register's vendor line after the format's description.
    std::vector<std::string> MoreParameterLines() override {
        std::string vendors = RegisterVendorLine(chosen);
        // No entry at all, rather than an empty one, when the format covers all vendors.
        if (vendors.empty()) return {};
        return {std::move(vendors)};
    }

    void Body() override {
        std::vector<RegisterCheck> checks = SelectRegisterChecks(chosen);
        OrderRegisterChecks(checks);
        // The line is copied before the band prints because the fields read the member, not the
        // argument. Totals go to their own member, leaving the last check's line as it was.
        ReadRegisterLines(checks, [this](const RegisterLine& l) {
            (l.band == RegisterBand::Totals ? totals : line) = l;
            PrintBand(bandName(l.band));
        });
    }
};

}  // namespace

}  // namespace vlmap::checkrun

// Each call builds a new report object, which lives until Run returns, so no line or total carries
// over from an earlier run.
void PrintAPCkRegister() { vlmap::checkrun::CheckRegister().Run(); }
