/*
 * Adds two overdue invoices and a set of aging report formats, then prints the formats that name a
 * PDF and shows the totals of each. The list from demoFormats drives both halves: addFormats
 * stores a record for each entry and answers the numbers in the same order, and runAgingDemo pairs
 * them again by index. Settings reach the report through the globals APL and UNIVERSALREPORT, and
 * its figures come back in RXQUEUE.
 */
#include "host/demo_aging.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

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
    // dueIn is counted from today and the invoice is dated 30 days before it is due. With -15 the
    // invoice is 45 days old and 15 days overdue; with -120 it is 150 days old and 120 days
    // overdue.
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
    // The reason for the dispute is written to the posted record, so the file is read until the
    // invoice turns up. marked becomes true only after a successful PUT; an invoice that is not
    // found therefore ends the demo.
    while (!marked && API.NEXT() == 0)
        if (API.InvoiceNo == "AG-DISPUTED") {
            API.DisuptedReason = "Short delivery";
            marked = API.PUT() == 0;
        }
    closeAll({&API});
    return marked;
}

// The formats the demo prints, each into its own PDF: the standard report
// silently, the others through the previewer's "Generate PDF File".
struct DemoFormat {
    const char* title;
    const char* code;
    std::function<void()> shape;
    // Null for a format that is added to the company but not printed; what is then null too and
    // must not be used.
    const char* pdf;   // the file in the demo company
    const char* what;  // the report's name in the demo's output
};

const std::vector<DemoFormat>& demoFormats() {
    static const std::vector<DemoFormat> formats{
        {"Aging by job, paid included", "St",
         [] {
             APL.SeparateByJob = 1;
             APL.PayStatusPaid = 1;
         },
         "Aging Report.pdf", "standard aging report"},
        {"Aging, landscape with insurance", "St",
         [] {
             APL.Orientation = "L";
             APL.ColorBars = 1;
             APL.BarColor = 14155735;
             APL.SelectedInvoices = 1;
         },
         nullptr, nullptr},
        {"Aging detail", "De", [] {}, "Aging Detail.pdf", "detailed aging report"},
        {"Aging summary by job", "Su", [] { APL.SeparateByJob = 1; }, "Aging Summary.pdf", "aging summary report"},
        {"Aging totals", "To", [] {}, "Aging Totals.pdf", "aging totals report"},
        {"Aged open payables, shaded, insured", "Ag",
         [] {
             APL.ColorBars = 1;
             APL.BarColor = 14155735;
             APL.SelectedInvoices = 1;
         },
         "Aged Open Payables.pdf", "aged open payables report"},
    };
    return formats;
}

// Adds the demo's aging formats; answers their numbers, 0 for one not added.
std::vector<std::uint32_t> addFormats() {
    std::vector<std::uint32_t> added;
    if (!openAll({&APL})) return added;
    for (const DemoFormat& f : demoFormats()) {
        APL.CLEAR();
        APL.Report = "Posted Invoice Analysis";
        APL.ReportTitle = f.title;
        APL.ReportFormat = f.code;
        APL.PayStatusOpen = APL.PayStatusReady = 1;
        APL.InvoicePrintOrder = "P";
        APL.CostCodeTo = "A";
        APL.Orientation = "P";
        // Runs after the common settings, so a format can override them: the landscape one
        // replaces the orientation "P" with "L".
        f.shape();
        const int code = APL.ADD();
        if (code != 0) std::fprintf(stderr, "the format %s could not be added: %s\n", f.title, rt::ERROR().c_str());
        // A failed format still takes its place as 0, which keeps the numbers in step with
        // demoFormats. An empty list means the file could not be opened.
        added.push_back(code == 0 ? APL.LimitID : 0);
    }
    closeAll({&APL});
    return added;
}

// The run's gross and net due as the export's grand block holds them.
void printGrandTotals() {
    // Answers the cell after `at` tabs: for "a", "b", "c" and at 1 it drops "a" and gives "b". A
    // row with fewer tabs gives its last cell, a missing row an empty string.
    auto cell = [](std::size_t row, std::size_t at) {
        if (!RXQUEUE.get(row)) return std::string();
        std::string line = RXQUEUE.RXLINE.str();
        for (std::size_t i = 0; i < at && line.find('\t') != std::string::npos; ++i) line.erase(0, line.find('\t') + 1);
        return line.substr(0, line.find('\t'));
    };
    auto last = [](std::size_t row) {
        // For a row without a tab rfind gives npos, and npos + 1 wraps to 0, so the whole line is
        // answered.
        return RXQUEUE.get(row) ? RXQUEUE.RXLINE.str().substr(RXQUEUE.RXLINE.str().rfind('\t') + 1) : std::string();
    };
    for (std::size_t i = 2; RXQUEUE.get(i); ++i) {
        // Copied because each later get, also those inside cell and last, replaces the current row
        // of RXQUEUE.
        const std::string line = RXQUEUE.RXLINE.str();
        if (line.starts_with("Grand Totals:")) {  // the aged report's two rows
            std::printf("  grand totals: gross due %s, net due %s\n", cell(i, 3).c_str(), cell(i + 1, 3).c_str());
            return;
        }
        if (!line.starts_with("\tGrand Totals this Report:")) continue;
        // The AGING ANALYSIS block: its gross due on the row above its title, its net due below.
        std::size_t net = i + 1;
        while (RXQUEUE.get(net) && RXQUEUE.RXLINE.str().find("Net Due:") == std::string::npos) ++net;
        // When no net due row follows, net has passed the end of the queue and its figure prints
        // empty.
        std::printf("  grand totals: gross due %s, net due %s\n", last(i - 1).c_str(), last(net).c_str());
        return;
    }
}

// Prints format `id` through the print server into `pdf`: silently for the
// standard report, else through the previewer's "Generate PDF File".
int printFormat(std::uint32_t id, const DemoFormat& f, const std::vector<std::string>& commandLine) {
    if (!LoadFormat(id)) return 1;
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/" + f.pdf;
    const bool silent = std::string(f.code) == "St";
    // The switch and the script must agree: the silent run shows no Print Preview window, so its
    // script neither waits for one nor supplies a file name. The switch is cleared again after the
    // run, whatever its code.
    UNIVERSALREPORT = silent ? 1 : 0;
    const std::string script = silent ? std::string("window \"Generating Report\"\nwindow \"Generating PDF\"\n")
                                      : "window \"Generating Report\"\nwindow \"Print Preview\"\npress ?Extra:2\n"
                                        "press ?Close\nfile \"" + pdf + "\"\nanswer 2 \"View PDF?\"\n"
                                        "window \"Generating PDF\"\n";
    const int code = RunReportPdf("PrintAPAgingServer", script, pdf, f.what, commandLine);
    UNIVERSALREPORT = 0;
    if (code == 0) printGrandTotals();
    return code;
}

}  // namespace

int runAgingDemo(const std::vector<std::string>& commandLine) {
    if (!postHeldAndDisputed()) return 1;
    const std::vector<std::uint32_t> formats = addFormats();
    if (formats.size() != demoFormats().size()) return 1;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const DemoFormat& f = demoFormats()[i];
        if (!f.pdf) continue;
        // A format that could not be added stops the demo only here, when it was to be printed;
        // one without a PDF has been passed over by then.
        if (formats[i] == 0) return 1;
        if (const int code = printFormat(formats[i], f, commandLine); code != 0) return code;
    }
    return 0;
}

}  // namespace host
