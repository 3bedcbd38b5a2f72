/*
 * Enters paid, taxed invoices for vendors in several places and prints the sales tax report by
 * state from its browse. seedDemoTaxReport puts the report format on file and has to run before
 * runTaxReportDemo, which posts the invoices, plays the browse's script and picks the grand totals
 * out of the export in RXQUEUE.
 */
#include "host/demo_tax_report.h"

#include <cstdio>
#include <exception>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/reports/tax_formats.h"

namespace host {

namespace {

// One vendor to add and the one invoice to pay for it; the amounts are text, turned into decimals
// later on.
struct TaxedVendor {
    std::uint32_t id;
    const char* name;
    const char* state;
    const char* amount;
    const char* tax;
    const char* number = nullptr;  // none: "TX-" and the state
};
// The Ontario vendor's name and invoice number are longer than the reports'
// columns and not plain ASCII: each report cuts them by characters.
constexpr TaxedVendor kTaxed[] = {
    {9101, "Pacific Tile", "CA", "1080.00", "80.00"},
    {9102, "Sierra Scaffold", "NV", "2150.00", "150.00"},
    {9103, "\u00c9rabli\u00e8re Levage \u6953\u8449\u8d77\u91cd \U0001d49c\U0001d49e Hoists of the North Shore", "ON",
     "565.00", "65.00", "\u00c9CHAFAUDAGES-\u00c9T\u00c9-2022-N\u00ba-0001"}};
// Has to match the id of the "ON" row above, since it decides which invoice gets its tax split.
constexpr std::uint32_t kOntarioVendor = 9103;

// The vendors in three more places, and a paid, taxed invoice of each
// (the last also of a demo vendor in Illinois).
bool payTaxedInvoices() {
    if (!openAll({&APV})) return false;
    for (const TaxedVendor& v : kTaxed) {
        APV.CLEAR();
        APV.VendorID = v.id;
        APV.VendorName = v.name;
        APV.State = v.state;
        APV.Active = 1;
        APV.DefaultAccount = "5900";
        // A vendor that cannot be added is reported and the loop goes on; only a failed posting
        // makes the function answer false.
        if (APV.ADD() != 0) std::fprintf(stderr, "the vendor %s could not be added: %s\n", v.name, rt::ERROR().c_str());
    }
    closeAll({&APV});
    std::vector<books::Invoice> invoices;
    // Counts up with each invoice: the three vendors of the table get checks 9001 to 9003 and
    // vendor 1007 gets 9004.
    int check = 9001;
    const rt::Date today = rt::TODAY();
    auto taxed = [&](std::uint32_t vendor, const std::string& number, const std::string& amount, const char* tax) {
        // The inner lambda is kept in the invoice and called after this one has returned, so it
        // holds its own copies of the text and the flag, not references to locals that are gone by
        // then.
        const std::string taxText = tax;
        const bool ontario = vendor == kOntarioVendor;
        invoices.push_back({.vendor = vendor, .number = number, .date = today, .due = today, .amount = amount,
                            .description = "Taxed materials",
                            .lines = {{.amount = amount, .account = "5900"}},
                            .paidBy = books::HandCheck{std::to_string(check++), today, "1000"},
                            .more = [taxText, ontario](InvoiceFields& i) {
                                i.Tax = rt::Decimal::fromText(taxText);
                                // The Ontario tax is GST and PST of the province.
                                if (!ontario) return;
                                // 25.00 and 40.00 add up to the row's tax of 65.00; if that tax
                                // changes, these have to change with it.
                                i.VATaxAmount = rt::Decimal::fromText("25.00");
                                i.PSTAmount = rt::Decimal::fromText("40.00");
                                i.PSTProvince = "ON";
                            }});
    };
    for (const TaxedVendor& v : kTaxed)
        taxed(v.id, v.number ? v.number : std::string("TX-") + v.state, v.amount, v.tax);
    taxed(1007, "TX-IL", "432.00", "32.00");
    try {
        books::postInvoices(90, invoices);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the taxed invoices could not be posted: %s\n", e.what());
        return false;
    }
    return true;
}

}  // namespace

void seedDemoTaxReport() {
    if (!openAll({&APL})) return;
    APL.CLEAR();
    // Called before the title and layout are set, so that they stand over the defaults.
    vlmap::reports::SetTaxDefaults();
    APL.ReportTitle = "Tax paid by state";
    APL.Orientation = "P";
    APL.ColorBars = 1;
    if (APL.ADD() != 0) std::fprintf(stderr, "the tax format could not be added: %s\n", rt::ERROR().c_str());
    closeAll({&APL});
}

int runTaxReportDemo(const std::vector<std::string>& commandLine) {
    if (!payTaxedInvoices()) return 1;
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/Sales Tax Report by State.pdf";
    if (const int code = RunReportPdf("BrowseAPTaxReportLimits", PrintToPdfLines("Sales Tax Report by State", pdf),
                                      pdf, "sales tax report by state", commandLine))
        return code;
    // The label is four tabs and twelve letters and blanks, 16 characters in all, so substr(16)
    // leaves the figures with the tab before them.
    for (std::size_t i = 1; RXQUEUE.get(i); ++i)
        if (RXQUEUE.RXLINE.str().starts_with("\t\t\t\tGrand Totals"))
            std::printf("  grand totals (amount, tax):%s\n", RXQUEUE.RXLINE.str().substr(16).c_str());
    return 0;
}

}  // namespace host
