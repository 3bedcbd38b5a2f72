// A check run of 2,000 checks printed through the print driver, inside the
// run's transaction: the builder composes each check from its payment,
// invoice and vendor rows, the magnetic laser form prints the pass, the pass
// PDF is written and cut into 2,000 check files. Beside it, in the same run,
// straight cairo draws the same magnetic sheet 2,000 times into a PDF file;
// the ratio of the pair is the figure to watch. The cut alone runs over
// passes of 500, 1,000 and 2,000 pages, where its time should grow in line
// with the pages.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/collation.h"
#include "runtime/store/transaction.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "support/check_sheet.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/print_ap_checks.h"
#include "vlmap/checkrun/services.h"

namespace {

const int kChecks = bench::sized(2000, 20);

using bench::exec;

class Company : public bench::ModuleCompany {
public:
    Company() : ModuleCompany("vlm-bench-check-print-run") {
        APPDATAFOLDER = (folder() / "AppData").string();
        sqlite3* db = openDatabase();
        bench::check(rt::registerCollations(db), db);
        exec(db, "BEGIN;"
                 "INSERT INTO SYSTEMS(COMPANYNAME, ADDRESS1, City, State, ZipCode, PHONE, PrintCheckNumbers, "
                 "CheckFormat) VALUES ('Harbor Ridge Builders', '12 Keel Street', 'Bloomington', 'IL', '61701', "
                 "'(309) 555-0142', 1, 'Magnetic');"
                 "INSERT INTO GLBANK(Account, BankName, Address1, City, State, Zip, BankAccount, ABARouting, "
                 "CheckFormat) VALUES ('1000', 'First Prairie Bank', '200 Main Street', 'Springfield', 'IL', "
                 "'62701', '9999999', '123456780', 'Magnetic');" +
                     bench::numbersUpTo(kChecks) +
                     "INSERT INTO APVENDOR(VendorID, VendorName, Address, City, State, Zip, Active) SELECT i, "
                     "'Vendor ' || i || ' Supply', '1400 Quarry Road', 'Peoria', 'IL', '61602', 1 FROM n;" +
                     bench::numbersUpTo(kChecks) +
                     "INSERT INTO APINV(InvoiceID, VendorID, Type, InvoiceNo, InvoiceDate, Description, "
                     "ApprovedAmount, PendingPayments) SELECT i, i, 'T', 'INV-' || i, 81000, 'Materials', 147000, "
                     "147000 FROM n;" +
                     bench::numbersUpTo(kChecks) +
                     "INSERT INTO APINVPMT(RecordID, InvoiceID, Posted, HandCheck, CheckNumber, CheckingAccount, "
                     "AmountPaid) SELECT i, i, 10 + i, 0, '', '1000', 147000 FROM n;"
                     "COMMIT;");
        sqlite3_close(db);
    }
};

// The run as the check-run window hands it to the driver: one check a
// vendor, each with its payment's group mark, on the magnetic stock.
void prepareRun() {
    vlmap::PayQueue.free();
    for (int i = 1; i <= kChecks; ++i) {
        vlmap::PayQueue.PAYVENDORID = uint32_t(i);
        vlmap::PayQueue.PAYVENDORNAME = "Vendor " + std::to_string(i) + " Supply";
        vlmap::PayQueue.PAYAMOUNT = rt::Decimal::fromText("1470.00");
        vlmap::PayQueue.PAYAPIPID = 10 + i;
        vlmap::PayQueue.PAYTYPE = "T";
        vlmap::PayQueue.PAYEFT = 0;
        vlmap::PayQueue.add();
    }
    DECIMALVARIABLE = 0;
    ACCOUNTFIELD = "1000";
    vlmap::CheckFormatCode = "Magnetic";
    vlmap::PrintPass = "All";
    vlmap::CHECKDATE = rt::DATE(12, 14, 2026);
    vlmap::FIRSTCHECK = rt::Decimal(1001);
    vlmap::CheckSortOrder = 'N';
}

void BM_CheckRunPrint(benchmark::State& state) {
    bench::company<Company>().use();
    PREVIEWCHECKS = 1;
    for (auto _ : state) {
        state.PauseTiming();
        prepareRun();
        state.ResumeTiming();
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        script.window("Generating Report");
        script.window("Print Preview").press("?Close");
        script.window("Generating PDF");
        // The run prints inside its transaction over the files it writes.
        const bool opened = APIP.OPEN() == 0 && APCP.OPEN() == 0 && APCH.OPEN() == 0;
        if (!opened || !rt::LOGOUT(5, {APIP, APCP, APCH})) state.SkipWithError("the run's transaction did not start");
        PrintAPChecks();
        rt::COMMIT();
        APCH.CLOSE();
        APCP.CLOSE();
        APIP.CLOSE();
        if (!script.finished() || vlmap::CheckPdfQueue.records() != std::size_t(kChecks))
            state.SkipWithError("the run's check files were not all written");
    }
    state.SetItemsProcessed(state.iterations() * kChecks);
}
BENCHMARK(BM_CheckRunPrint)->Unit(benchmark::kMillisecond)->Iterations(3);

// `pages` magnetic sheets drawn by cairo alone into `file`.
void drawSheets(const rt::PageDrawing& sheet, const std::string& file, int pages) {
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    for (int n = 0; n < pages; ++n) {
        bench::drawPage(cr, sheet);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// The first check as the run's builder makes it, laid out on its sheet.
const rt::PageDrawing& runSheet() {
    static const rt::PageDrawing sheet = [] {
        bench::company<Company>().use();
        prepareRun();
        CreateAPCPrint();
        return bench::magneticSheet();
    }();
    return sheet;
}

void BM_StraightCairo(benchmark::State& state) {
    const rt::PageDrawing& sheet = runSheet();
    const std::string out = (bench::company<Company>().folder() / "straight.pdf").string();
    for (auto _ : state) drawSheets(sheet, out, kChecks);
    state.SetItemsProcessed(state.iterations() * kChecks);
}
BENCHMARK(BM_StraightCairo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The cut of a pass of `pages` pages into its check files.
void BM_SplitPassPdf(benchmark::State& state) {
    const int pages = int(state.range(0));
    const rt::PageDrawing& sheet = runSheet();
    bench::company<Company>().use();
    vlmap::checkpdf::makeFolder();
    const std::string pass = vlmap::checkpdf::passFile(false);
    drawSheets(sheet, rt::mapPath(pass), pages);
    APCP.OPEN();
    APCP.EMPTY();
    for (int n = 1; n <= pages; ++n) {
        APCP.CLEAR();
        APCP.CheckNumber = std::to_string(1000 + n);
        APCP.ADD();
    }
    vlmap::FormRowPages.clear();
    for (int n = 1; n <= pages; ++n) vlmap::FormRowPages.push_back({n, n});
    for (auto _ : state) {
        vlmap::CheckPdfQueue.free();
        vlmap::checkprint::splitPassPdf(pass, false);
        if (vlmap::CheckPdfQueue.records() != std::size_t(pages)) state.SkipWithError("the cut missed pages");
    }
    APCP.CLOSE();
    state.SetItemsProcessed(state.iterations() * pages);
    state.SetComplexityN(pages);
}
BENCHMARK(BM_SplitPassPdf)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Complexity(benchmark::oN);

}  // namespace
