/*
 * Seeds a company with two billed customers, then prints the GST/PST report from its browse to a
 * PDF and echoes the grand total. The seeded invoices refer to the customers and tax codes by id
 * and code, so the seed has to run before the report. The total is taken from RXQUEUE once the
 * browse has finished, not from the PDF.
 */
#include "host/demo_gst_report.h"

#include <cstdio>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/receivable_files.h"
#include "suite/data/report_files.h"
#include "vlmap/reports/gst_formats.h"

namespace host {

namespace {

// A refused row is only written to stderr, and the seeding goes on with the next one.
void report(int status, const char* what) {
    if (status != 0) std::fprintf(stderr, "the %s could not be added: %s\n", what, rt::ERROR().c_str());
}

}  // namespace

void seedDemoGstReport() {
    if (!openAll({&APL, &ARC, &ART, &ARI})) return;
    APL.CLEAR();
    // The defaults go into the cleared record first, so that the title, orientation and color bars
    // set below have the last word.
    vlmap::reports::SetGstPstDefaults();
    APL.ReportTitle = "GST and PST by province";
    APL.Orientation = "P";
    APL.ColorBars = 1;
    report(APL.ADD(), "GST/PST format");
    for (auto [id, name] : {std::pair{601u, "Lakeshore Condos"}, {602u, "Ridgeview Homes"}}) {
        ARC.CLEAR();
        ARC.CustomerID = id;
        ARC.CustomerName = name;
        report(ARC.ADD(), "customer");
    }
    struct Code {
        const char* code;
        const char* province;
        std::uint8_t gstPst;
    };
    for (const Code& c : {Code{"ON-HST", "ON", 1}, Code{"BC-GST", "BC", 1}, Code{"EXEMPT", "ON", 0}}) {
        ART.CLEAR();
        ART.TaxCode = c.code;
        ART.Province = c.province;
        ART.GSTPST = c.gstPst;
        report(ART.ADD(), "tax code");
    }
    struct Billed {
        std::uint32_t customer;
        const char* number;
        const char* code;
        const char* gst;
        const char* pst;
        const char* amount;
    };
    const rt::Date today = rt::TODAY();
    // Amount includes both taxes: 11752.00 is 10400.00 plus GST 520.00 (5%) and PST 832.00 (8%).
    for (const Billed& b : {Billed{601, "AR-1001", "ON-HST", "520.00", "832.00", "11752.00"},
                            Billed{602, "AR-1002", "BC-GST", "150.00", "210.00", "3360.00"},
                            Billed{602, "AR-1003", "EXEMPT", "0", "0", "800.00"}}) {
        ARI.CLEAR();
        ARI.CustomerID = b.customer;
        ARI.InvoiceNo = b.number;
        ARI.InvoiceDate = today;
        ARI.TaxCode = b.code;
        ARI.GSTAmount = rt::Decimal::fromText(b.gst);
        ARI.PSTAmount = rt::Decimal::fromText(b.pst);
        ARI.Amount = rt::Decimal::fromText(b.amount);
        report(ARI.ADD(), "receivable invoice");
    }
    closeAll({&APL, &ARC, &ART, &ARI});
}

int runGstReportDemo(const std::vector<std::string>& commandLine) {
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/GST PST Liability Report.pdf";
    if (const int code = RunReportPdf("BrowseGSTPSTLimits", PrintToPdfLines("GST / PST Reporting", pdf), pdf,
                                      "GST/PST liability report", commandLine))
        return code;
    const std::string grand = "\t\tTotal Net Due:\t\t";
    // Rows count from 1, and the first get that fails ends the scan; the label is cut off, so only
    // the amounts are printed.
    for (std::size_t i = 1; RXQUEUE.get(i); ++i)
        if (RXQUEUE.RXLINE.str().starts_with(grand))
            std::printf("  total net due (GST, PST): %s\n", RXQUEUE.RXLINE.str().substr(grand.size()).c_str());
    return 0;
}

}  // namespace host
