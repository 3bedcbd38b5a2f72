// 3,000 vendors' 1099-MISC printed on blank paper (Copy B and Copy 2 drawn
// whole side by side, two vendors a sheet: 1,500 pages) through the whole
// report run to a PDF file: the settings read, the tagged vendors and their
// history read and ordered, each form laid out and placed, the pages written
// and converted. Beside it, in the same run, straight cairo draws the same
// sheet, as the report engine lays it out, 1,500 times into a PDF file; the
// ratio of the pair is the figure to watch.

#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <cairo/cairo-pdf.h>
#include <sqlite3.h>

#include "kits/pdf/document.h"
#include "runtime/report/report.h"
#include "runtime/report/page_file.h"
#include "runtime/store/collation.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "support/check_sheet.h"
#include "support/module_company.h"
#include "support/preview_pdf.h"
#include "support/size.h"
#include "vlmap/tax1099/laser_forms.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace {

const int kVendors = bench::sized(3000, 30);
constexpr int kYear = 2025;

class Company : public bench::ModuleCompany {
public:
    // Vendor 1 gets federal ID 12-3450001 and a history amount of 150001, which is 1,500.01 in
    // cents; formSheet repeats these values. Even-numbered vendors also carry 10000 in Box1. Each
    // history amount lies above the Minimum1099 of 60000.
    Company() : ModuleCompany("vlm-bench-misc-forms") {
        sqlite3* db = openDatabase();
        bench::check(rt::registerCollations(db), db);
        bench::exec(db, "BEGIN;" + bench::numbersUpTo(kVendors) +
                            "INSERT INTO APVENDOR(VendorID, VendorName, Address, City, State, Zip, FederalID, "
                            "Print1099, Print1099Box) SELECT i, 'Vendor ' || i || ' Supply', i || ' Quarry Road', "
                            "'Peoria', 'IL', '61602', '12-34' || (50000 + i), 1, 7 FROM n;" +
                            bench::numbersUpTo(kVendors) +
                            "INSERT INTO APHIST(RecordID, VendorID, Year, Amount, Box1) SELECT i, i, " +
                            std::to_string(kYear) +
                            ", 150000 + i, CASE WHEN i % 2 = 0 THEN 10000 ELSE 0 END FROM n;"
                            "INSERT INTO SYSTEMS(COMPANYNAME, ADDRESS1, City, State, ZipCode, PHONE, FEDTAXID, "
                            "Minimum1099) VALUES ('Harbour Builders', '12 Quay Street', 'Portland', 'OR', '97201', "
                            "'503-555-0199', '12-3456789', 60000);"
                            "INSERT INTO APLIMITS(LimitID, Report, ReportTitle, ReportFormat, NameFrom, Overpayments, "
                            "InvoicePrintOrder) VALUES (1, '1099 Limits', 'Limit for Printing 1099s', 'OR', "
                            "'OR-778899', 1, 'N');"
                            "INSERT INTO GLLIMITS(LimitID, ReportTitle) VALUES (1, 'Register');"
                            "COMMIT;");
        sqlite3_close(db);
    }
};

Company& company() { return bench::company<Company>(); }

// Prints all vendors in each pass, then checks the page count once after the loop, where reading
// the PDF back is not timed.
void MiscForms_Vlmap(benchmark::State& state) {
    company().use();
    const std::string pdf = (company().folder() / "misc.pdf").string();
    GLO.PRINTPREVIEW = 1;
    // Must be the year the history rows were stored under, hence the shared constant.
    vlmap::tax1099::ModYear = kYear;
    vlmap::tax1099::ModAlignment = 0;
    for (auto _ : state) {
        // The tags are rebuilt for each pass, inside the timed loop. Freeing the queue first keeps
        // one pass's tags from adding to the next's.
        TAGQUE.free();
        for (int i = 1; i <= kVendors; ++i) {
            TAGQUE.TAGQUE = static_cast<uint32_t>(i);
            TAGQUE.add();
        }
        REPORTFILTER = "1";
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        // The script expects the report window, answers 1 to the blank paper message and has the
        // preview saved to the PDF. It must be set up before the print call that raises these.
        bench::previewToPdf(script.window("Generating Report").answer(1, "Please load the printer with blank paper"), pdf);
        Print1099MiscLaser();
        if (!script.finished() || GLOBALRESPONSE != 1) state.SkipWithError("the forms did not print to their PDF");
    }
    kits::pdf::Document document;
    // Two vendors share a sheet, so the count is rounded up: 3000 vendors make 1500 pages, and an
    // odd 31 would make 16.
    if (document.read(pdf) != kits::pdf::kOk || document.pageCount() != (kVendors + 1) / 2)
        state.SkipWithError("the PDF does not hold a page for each two vendors");
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
}

// One sheet of two vendors' copies as the report engine lays it out.
rt::PageDrawing formSheet() {
    // The texts are filled in by hand with vendor 1's stored data, so this sheet has the same kind
    // of content as the printed forms. The amount goes in box 7, as the vendors' Print1099Box
    // says.
    vlmap::tax1099::FormTexts t;
    t.companyName = "Harbour Builders";
    t.payerOne = "12 Quay Street";
    t.payerTwo = "Portland, OR 97201";
    t.phone = "503-555-0199";
    t.payerID = "12-3456789";
    t.recipientID = "12-3450001";
    t.vendorName = "Vendor 1 Supply";
    t.recipientOne = "1 Quarry Road";
    t.recipientThree = "Peoria, IL 61602";
    t.state = "OR";
    t.stateNumber = "OR-778899";
    t.boxes.Year = kYear;
    t.boxes.Box7 = rt::Decimal::fromText("1500.01");
    // The area is in thousandths of an inch: 8500 by 11000 is the 612 by 792 point page that the
    // straight cairo side opens.
    rt::Report report(rt::ReportLayout{.area = {0, 0, 8500, 11000}, .bands = vlmap::tax1099::MiscLaserBands(t)});
    // Printed twice because a sheet holds two vendors; here both halves show the same one.
    report.print("PREFORMATTEDDETAIL");
    report.print("PREFORMATTEDDETAIL");
    // The page has to be ended before it can be fetched from the page queue below.
    report.endPage();
    if (!report.pageQueue().get(1)) throw std::runtime_error("the sheet made no page");
    // FILENAME belongs to the queue record that get(1) just fetched. The drawing is read into
    // memory before the report goes out of scope.
    return rt::readPageFile(report.pageQueue().FILENAME);
}

void MiscForms_StraightCairo(benchmark::State& state) {
    company().use();
    // Laid out once before the timed loop, so the passes measure only cairo's drawing and the
    // writing of the PDF, not the report engine.
    const rt::PageDrawing sheet = formSheet();
    const std::string out = (company().folder() / "straight.pdf").string();
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(out.c_str(), 612, 792);
        cairo_t* cr = cairo_create(surface);
        // The same rounding up as in the page check above, so both sides produce equally many
        // pages.
        for (int n = 0; n < (kVendors + 1) / 2; ++n) {
            bench::drawPage(cr, sheet);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        // Finishing completes the PDF file, so this cost is counted in each pass.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    // Counted in vendors, not sheets, to match the rate of MiscForms_Vlmap.
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
}

// Both run exactly three passes instead of letting the library pick a count from the time taken.
BENCHMARK(MiscForms_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MiscForms_StraightCairo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
