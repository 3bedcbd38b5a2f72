#include "host/demo_aging.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"

namespace host {

namespace {

// A held invoice due a fortnight ago and a disputed one due four months ago.
bool postHeldAndDisputed() {
    const rt::Date today = rt::TODAY();
    auto invoice = [today](const char* number, int dueIn, const char* amount,
                           std::function<void(InvoiceFields&)> more) {
        return books::Invoice{.vendor = 1007, .number = number, .date = today - 30 + dueIn, .due = today + dueIn,
                              .amount = amount, .description = "Site materials",
                              .lines = {{.amount = amount, .account = "5900"}}, .more = std::move(more)};
    };
    try {
        books::postInvoices(91, {invoice("AG-HELD", -15, "640.00",
                                         [](InvoiceFields& i) {
                                             i.HoldPayment = 1;
                                             i.HoldReason = "Lien waiver missing";
                                         }),
                                 invoice("AG-DISPUTED", -120, "1275.00", [](InvoiceFields&) {})});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the aging demo's invoices could not be posted: %s\n", e.what());
        return false;
    }
    if (!openAll({&API})) return false;
    API.CLEAR();
    API.InvoiceNo = "AG-DISPUTED";
    API.VendorID = 1007;
    bool marked = false;
    API.SET();
    while (!marked && API.NEXT() == 0)
        if (API.InvoiceNo == "AG-DISPUTED") {
            API.DisuptedReason = "Short delivery";
            marked = API.PUT() == 0;
        }
    closeAll({&API});
    return marked;
}

// The demo's aging formats; answers the number of the standard one with job
// sections and paid invoices.
std::uint32_t addFormats() {
    if (!openAll({&APL})) return 0;
    auto add = [](const char* title, const std::function<void()>& shape) {
        APL.CLEAR();
        APL.Report = "Posted Invoice Analysis";
        APL.ReportTitle = title;
        APL.ReportFormat = "St";
        APL.PayStatusOpen = APL.PayStatusReady = 1;
        APL.InvoicePrintOrder = "P";
        APL.CostCodeTo = "A";
        APL.Orientation = "P";
        shape();
        if (APL.ADD() != 0) std::fprintf(stderr, "the format %s could not be added: %s\n", title, rt::ERROR().c_str());
        return APL.LimitID;
    };
    const std::uint32_t jobs = add("Aging by job, paid included", [] {
        APL.SeparateByJob = 1;
        APL.PayStatusPaid = 1;
    });
    add("Aging, landscape with insurance", [] {
        APL.Orientation = "L";
        APL.ColorBars = 1;
        APL.BarColor = 14155735;
        APL.SelectedInvoices = 1;
    });
    closeAll({&APL});
    return jobs;
}

}  // namespace

int runAgingDemo(const std::vector<std::string>& commandLine) {
    if (!postHeldAndDisputed()) return 1;
    const std::uint32_t format = addFormats();
    if (format == 0 || !openAll({&APL})) return 1;
    APL.CLEAR();
    APL.LimitID = format;
    const int read = APL.GET(APL.key("KEYLIMITID"));
    closeAll({&APL});
    if (read != 0) return 1;
    REPORTFILTER = std::to_string(format);
    UNIVERSALREPORT = 1;
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/Aging Report.pdf";
    const int code = RunReportPdf("PrintAPAgingServer", "window \"Generating Report\"\nwindow \"Generating PDF\"\n", pdf,
                                  "standard aging report", commandLine);
    UNIVERSALREPORT = 0;
    if (code != 0) return code;
    // The grand block: its gross due on the row above its title, its net due below.
    auto amountOf = [](std::size_t row) {
        return RXQUEUE.get(row) ? RXQUEUE.RXLINE.str().substr(RXQUEUE.RXLINE.str().rfind('\t') + 1) : std::string();
    };
    for (std::size_t i = 2; RXQUEUE.get(i); ++i) {
        if (!RXQUEUE.RXLINE.str().starts_with("\tGrand Totals this Report:")) continue;
        std::size_t net = i + 1;
        while (RXQUEUE.get(net) && RXQUEUE.RXLINE.str().find("Net Due:") == std::string::npos) ++net;
        std::printf("  grand totals: gross due %s, net due %s\n", amountOf(i - 1).c_str(), amountOf(net).c_str());
        break;
    }
    return 0;
}

}  // namespace host
