/*
 * Prints the GST/PST liability report by province and feeds the same figures to its export.
 * SelectGstPst delivers the finished rows and totals, and Body walks the provinces: receivables
 * and their total, payables and their total, then the net due, with a grand total at the end. The
 * bands are laid out once, in the constructor, over the variables of GstVars; Body changes those
 * variables and then prints a band by name. Setting the values before PrintBand is therefore
 * essential, or a band shows the previous row.
 */
#include "vlmap/reports/gst_report.h"

#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/reports/gst_rows.h"

namespace vlmap::reports {

namespace {

// Shared by the headings and the bands, so a column moves as a whole. Amounts are right-aligned in
// 900 units: Amount ends at 3800 + 900 = 4700, 100 before GST starts. Province starts at 6700 and,
// 800 wide, ends at 7500, where the rules end too.
constexpr int kInvoiceX = 2150, kDateX = 3100, kAmountX = 3800, kGstX = 4800, kPstX = 5750, kProvinceX = 6700;
constexpr int kAmountWidth = 900;
constexpr const char* kAmount = "n-21_.2";
// The labels of a province's totals, before its name.
const std::string kTotalAr = "Total AR for ", kTotalAp = "Total AP for ", kNetDue = "Net Due for ";

// The values the bands read while printing. The bands hold on to these members, so new values are
// assigned into them and the object must outlive the bands.
struct GstVars {
    GstLine line;
    GstProvince province;
    // Holds 35 characters: "Total AR for " takes 13, leaving 22 for the province. The export joins
    // its own label and does not use this field.
    rt::Text<35> totalString;
    GstAmount totalGst, totalPst;
};

// The position in this list is the column number the export uses: 1 is the invoice number, 3 to 5
// are the amounts. Inserting a column shifts the numbers in the bands' exported lists and calls
// for a matching entry in lineTexts.
std::vector<ReportColumn> gstColumns() {
    return {{.heading = "Customer / Vendor", .exported = "Customer/Vendor", .x = 0, .width = 2100},
            {.heading = "Invoice #", .x = kInvoiceX, .width = 900},
            {.heading = "Invoice Date", .x = kDateX, .width = 650},
            {.heading = "Amount", .x = kAmountX, .width = kAmountWidth, .right = true},
            {.heading = "GST Amount", .x = kGstX, .width = kAmountWidth, .right = true},
            {.heading = "PST Amount", .x = kPstX, .width = kAmountWidth, .right = true},
            {.heading = "Province", .x = kProvinceX, .width = 800}};
}

// The value is taken by reference because the bands are built before there is anything to print;
// pass a member that lasts, not a temporary.
rt::ReportControl amount(const GstAmount& value, int x, int y) {
    return rt::field(value, kAmount).at(x, y, kAmountWidth).right();
}

// An invoice's band; the payables' names stand slightly in.
rt::ReportBand invoiceBand(const char* name, GstVars& v, int indent) {
    // The name gives up in width what it is indented, so it ends at the same place in both
    // ledgers: 0 + 2100 for receivables, 100 + 2000 for payables, each 50 short of the invoice
    // number.
    return {.name = name,
            .height = 167,
            .controls = {rt::field(v.line.name).at(indent, 0, kInvoiceX - 50 - indent),
                         rt::field(v.line.invoiceNo).at(kInvoiceX, 0, 900), rt::field(v.line.date, "d1").at(kDateX, 0, 650),
                         amount(v.line.amount, kAmountX, 0), amount(v.line.gst, kGstX, 0),
                         amount(v.line.pst, kPstX, 0), rt::field(v.line.province).at(kProvinceX, 0, 800)}};
}

// A ledger's total of the province: a rule, the label under the invoice
// number, the sums; in the export the label under the invoice number and
// the sums under theirs.
FormatBand ledgerTotalBand(const char* name, const std::string& label, GstVars& v, const GstAmount& sum,
                           const GstAmount& gst, const GstAmount& pst) {
    // The export lambdas keep references to the label and the sums and run only when the band is
    // printed. The label must therefore be a lasting string such as kTotalAr; a literal passed
    // here would become a temporary that is gone by then.
    return {.band = {.name = name,
                     .height = 250,
                     .controls = {rt::line().at(kAmountX, 10, 7500 - kAmountX, 0),
                                  rt::field(v.totalString, "s35").at(kInvoiceX, 40, 1600).bold(),
                                  amount(sum, kAmountX, 40), amount(gst, kGstX, 40), amount(pst, kPstX, 40)}},
            .exported = {{1, [label, &v] { return label + v.province.name; }},
                         {3, [&sum] { return ExportAmount(sum); }},
                         {4, [&gst] { return ExportAmount(gst); }},
                         {5, [&pst] { return ExportAmount(pst); }}}};
}

// The band names are the link to Body, which prints by name; a name changed here must be changed
// there.
std::vector<FormatBand> gstBands(GstVars& v) {
    std::vector<FormatBand> bands;
    bands.push_back({.band = invoiceBand("ARINVOICE", v, 0)});
    bands.push_back(ledgerTotalBand("ARINVOICETOTAL", kTotalAr, v, v.province.arAmount, v.province.arGst,
                                    v.province.arPst));
    bands.push_back({.band = invoiceBand("APINVOICE", v, 100)});
    bands.push_back(ledgerTotalBand("APINVOICETOTAL", kTotalAp, v, v.province.apAmount, v.province.apGst,
                                    v.province.apPst));
    // Only GST and PST are netted, so the Amount column stays empty and the label may run across
    // it: from 2700, 2000 wide, it ends at 4700, just before the GST column.
    bands.push_back(
        {.band = {.name = "PROVINCETOTAL",
                  .height = 292,
                  .controls = {rt::field(v.totalString, "s35").at(kDateX - 400, 40, kGstX - kDateX + 300).bold(),
                               amount(v.province.netGst, kGstX, 40), amount(v.province.netPst, kPstX, 40),
                               rt::line().at(0, 250, 7500, 0)}},
         .exported = {{2, [&v] { return kNetDue + v.province.name; }},
                      {4, [&v] { return ExportAmount(v.province.netGst); }},
                      {5, [&v] { return ExportAmount(v.province.netPst); }}}});
    bands.push_back({.band = {.name = "GRANDTOTAL",
                              .height = 250,
                              .controls = {rt::line().at(kAmountX, 10, 7500 - kAmountX, 0),
                                           rt::caption("Total Net Due").at(kDateX - 400, 40, 1500).bold(),
                                           amount(v.totalGst, kGstX, 40), amount(v.totalPst, kPstX, 40)}},
                     .exported = {{2, [] { return std::string("Total Net Due:"); }},
                                  {4, [&v] { return ExportAmount(v.totalGst); }},
                                  {5, [&v] { return ExportAmount(v.totalPst); }}}});
    return bands;
}

// One text for each of the seven columns, in the order of gstColumns.
std::vector<std::string> lineTexts(const GstLine& l) {
    return {l.name,
            l.invoiceNo,
            ExportDate(l.date),
            ExportAmount(l.amount),
            ExportAmount(l.gst),
            ExportAmount(l.pst),
            l.province};
}

// The customers' or vendors' parameter line: all, a range (one number when
// its ends are equal), or the list's numbers (one number alone).
std::string selectionLine(const std::string& one, const std::string& many, std::uint8_t selection,
                          std::uint32_t from, std::uint32_t to, const char* list) {
    // Selection 1 is a range: 5 to 5 gives "Customer: 5", and 5 to 9 gives "Customers from 5 to
    // 9".
    if (selection == 1)
        return from == to ? one + ": " + std::to_string(from)
                          : many + " from " + std::to_string(from) + " to " + std::to_string(to);
    // 2 is the list; any other value reads as all.
    if (selection != 2) return "All " + many;
    const std::vector<std::uint32_t> numbers = ListNumbers("APLimits", APL.LimitID, list);
    // A list of just 12 gives "Vendor 12", and 12 with 15 gives "Vendors: 12 15". An empty list
    // leaves the heading alone, "Vendors:".
    if (numbers.size() == 1) return one + " " + std::to_string(numbers.front());
    std::string line = many + ":";
    for (std::uint32_t n : numbers) line += " " + std::to_string(n);
    return CutParameterLine(line);
}

// GstVars is a base, and the first one, because bases are constructed in the order they are
// declared: the variables exist before gstBands(*this) ties the bands to them, and are destroyed
// after FormatReport. As a member they would not yet be constructed at that point.
class GstPstReport : private GstVars, public FormatReport {
public:
    GstPstReport()
        : FormatReport({.road = {.procedure = "PrintGSTPST",
                                 .emptyNotice = EmptyNotice::DisplayTexts,
                                 .pdfName = "\\GST PST Liability Report.pdf",
                                 .exports = true},
                        .format = APLimitsFormat(),
                        .title = "GST / PST Liability Report",
                        .parameters = ParameterLines::Own,
                        .rowBand = false},
                       gstColumns(), gstBands(*this)) {
        for (cl::FileManager* file :
             {&Access.LIMLIST, &Access.APINV, &Access.APVENDOR, &Access.ARINV, &Access.ARTCODE, &Access.ARCUST})
            Files().Add(*file);
    }

protected:
    std::vector<std::string> MoreParameterLines() override {
        // The customer numbers are kept in decimal fields, so they are turned into whole numbers
        // for the text; the vendor numbers need no such step.
        auto customer = [](const GstAmount& n) { return static_cast<std::uint32_t>(n.value().toInt()); };
        std::vector<std::string> lines{"Report Title: " + rt::CLIP(APL.ReportTitle.str())};
        // Without selected dates the report carries no date line at all.
        if (APL.SelectedDates == 1)
            lines.push_back("Invoice Dates: " + rt::CLIP(rt::FORMAT(APL.DateFrom, "@d01")) + " to " +
                            rt::CLIP(rt::FORMAT(APL.DateTo, "@d01")));
        lines.push_back(selectionLine("Customer", "Customers", GstPstFields::customerSelection(),
                                      customer(GstPstFields::customerFrom()), customer(GstPstFields::customerTo()),
                                      "CustomerID"));
        lines.push_back(selectionLine("Vendor", "Vendors", APL.SelectedVendors, APL.VendorFrom, APL.VendorTo,
                                      "VendorID"));
        return lines;
    }

    void Body() override {
        const GstPstRun run = SelectGstPst();
        for (const GstProvince& p : run.provinces) {
            // Copied into the member first, since the total bands read their sums from it and
            // printLines compares each row with its name.
            province = p;
            printLines(run.receivables, "ARINVOICE");
            printLedgerTotal(kTotalAr, "ARINVOICETOTAL");
            printLines(run.payables, "APINVOICE");
            printLedgerTotal(kTotalAp, "APINVOICETOTAL");
            totalString = kNetDue + p.name;
            PrintBand("PROVINCETOTAL");
            AddExportLine({""});
        }
        // With no provinces nothing is printed and no export row is added, so an empty selection
        // does not end in a lone grand total.
        if (run.provinces.empty()) return;
        totalGst = run.totalGst;
        totalPst = run.totalPst;
        PrintBand("GRANDTOTAL");
        AddExportLine({""});
    }

private:
    void printLines(const std::vector<GstLine>& lines, const char* band) {
        for (const GstLine& l : lines) {
            // The whole ledger is gone through once for each province, keeping the rows whose
            // province name matches exactly. The rows thus need no sorting by province, and they
            // keep the order SelectGstPst gave them.
            if (l.province != province.name) continue;
            line = l;
            PrintBand(band, lineTexts(l));
        }
    }

    void printLedgerTotal(const std::string& label, const char* band) {
        // The label is set before its band prints. The total appears even when the province had no
        // rows in this ledger, and an empty export row follows it.
        totalString = label + province.name;
        PrintBand(band);
        AddExportLine({""});
    }
};

}  // namespace

}  // namespace vlmap::reports

void PrintGSTPST() { vlmap::reports::GstPstReport().Run(); }
