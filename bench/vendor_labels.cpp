// 30,000 vendors printed on Avery 5160 labels (1,000 sheets of 30) through
// the whole report run to a PDF file: the format read, the selection, each
// label laid out and placed, the pages written and converted. Beside it, in
// the same run, straight cairo draws the same four lines of each label at
// the same places into a PDF file; the ratio of the pair is the figure to
// watch.

#include <string>

#include <benchmark/benchmark.h>
#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>
#include <sqlite3.h>

#include "kits/pdf/document.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/collation.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "support/module_company.h"
#include "support/preview_pdf.h"
#include "support/size.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/vendorlists/vendor_list_format.h"
#include "vlmap/vendorlists/vendor_list_reports.h"

namespace {

const int kVendors = bench::sized(30000, 300);

class Company : public bench::ModuleCompany {
public:
    Company() : ModuleCompany("vlm-bench-vendor-labels") {
        sqlite3* db = openDatabase();
        bench::check(rt::registerCollations(db), db);
        bench::exec(db, "BEGIN;" + bench::numbersUpTo(kVendors) +
                            "INSERT INTO APVENDOR(VendorID, VendorName, Address, Address2, City, State, Zip, Type, "
                            "Active) SELECT i, 'Vendor ' || i || ' Supply', i || ' Quarry Road', "
                            "CASE WHEN i % 3 = 0 THEN 'Suite ' || i ELSE '' END, 'Peoria', 'IL', '61602', 'V', 1 "
                            "FROM n;"
                            "INSERT INTO APLIMITS(LimitID, Report, ReportTitle, ReportFormat, LabelFormat, PrintOrder, "
                            "InvoiceType) VALUES (1, 'Vendor List', 'Labels', 'Ma', '5160', 'I', 'B');"
                            "COMMIT;");
        sqlite3_close(db);
    }
};

Company& company() { return bench::company<Company>(); }

void Labels_Vlmap(benchmark::State& state) {
    company().use();
    const std::string pdf = (company().folder() / "labels.pdf").string();
    GLO.PRINTPREVIEW = 1;
    for (auto _ : state) {
        DECIMALVARIABLE = rt::Decimal(1);
        vlmap::vendorlists::VendorUDLimitFlag = 0;
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        bench::previewToPdf(script.window("Generating Report"), pdf);
        Avery5160();
        if (!script.finished() || GLOBALRESPONSE != 1) state.SkipWithError("the labels did not print to their PDF");
    }
    kits::pdf::Document document;
    if (document.read(pdf) != kits::pdf::kOk || document.pageCount() != (kVendors + 29) / 30)
        state.SkipWithError("the PDF does not hold a page for each 30 labels");
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
}

// The same lines at the same places: the name, the address, the second
// address closing up when blank, and the city line, Arial 10 as Liberation
// Sans, in cells of 2750 x 1000 from (250, 500).
void Labels_StraightCairo(benchmark::State& state) {
    const std::string out = (company().folder() / "straight.pdf").string();
    const double unit = 72.0 / 1000;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(out.c_str(), 612, 792);
        cairo_t* cr = cairo_create(surface);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        for (int i = 1; i <= kVendors; ++i) {
            const int slot = (i - 1) % 30;
            const double x = (250 + 2750 * (slot % 3) + 177) * unit, top = (500 + 1000 * (slot / 3)) * unit;
            const std::string lines[] = {"Vendor " + std::to_string(i) + " Supply",
                                         std::to_string(i) + " Quarry Road",
                                         i % 3 == 0 ? "Suite " + std::to_string(i) : "", "Peoria, IL  61602"};
            int y = 167;
            for (const std::string& line : lines) {
                if (line.empty()) continue;
                cairo_move_to(cr, x, top + y * unit + 9);
                cairo_show_text(cr, line.c_str());
                y += 156;
            }
            if (slot == 29 || i == kVendors) cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
}

BENCHMARK(Labels_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Labels_StraightCairo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
