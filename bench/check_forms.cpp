// Printing 2,000 magnetic laser checks (code "Magnetic": a 9085 sheet of a
// face with its bank block, captions and MICR line over two full stubs) to
// the pass PDF through PrintAPLaser, beside straight cairo drawing the same
// sheet's text, rules, boxes and MICR glyph polygons 2,000 times into a PDF
// file, in the same run. Items per second are sheets per second; the ratio
// of the pair is the figure to watch. The same 2,000 rows also print through
// PrintAPCheckFM on a user-designed layout of a face with its MICR line and a
// stub of the fifteen lines, to the spool folder's PDF, beside PrintAPLaser.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <cairo/cairo-pdf.h>

#include "runtime/date.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "support/check_sheet.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/laser_forms.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/po_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/formmaker/form_maker_start.h"
#include "vlmap/formmaker/print_ap_check_fm.h"

namespace {

const int kSheets = bench::sized(2000, 20);

// One check: a full stub of 15 lines over 15 invoices, as a big run has them.
void fillRow(int n) {
    APCP.CLEAR();
    const std::string number = std::to_string(1000 + n);
    APCP.CheckNumber = number;
    APCP.LongCheckNumber = std::string(6 - number.size(), '0') + number;
    APCP.CheckDate = rt::DATE(12, 14, 2026);
    APCP.BankLine1 = "First Prairie Bank";
    APCP.BankLine2 = "200 Main Street";
    APCP.BankLine3 = "Springfield, IL 62701";
    APCP.MICRLine = "C" + APCP.LongCheckNumber.str() + "C A123456780A9999999C";
    APCP.Type = "T";
    APCP.VendorName = "(" + std::to_string(n) + ") Vendor " + std::to_string(n) + " Supply";
    APCP.VendorPrintName = "Vendor " + std::to_string(n) + " Supply";
    APCP.Address1 = "1400 Quarry Road";
    APCP.Address2 = "Peoria, IL 61602";
    APCP.AccountString = "Account: 55-" + std::to_string(n);
    APCP.AmountInWords = "One Thousand Four Hundred Seventy and 00/100 Dollars";
    rt::Text<30>* invoices[] = {&APCP.Invoice1, &APCP.Invoice2, &APCP.Invoice3, &APCP.Invoice4, &APCP.Invoice5,
                                &APCP.Invoice6, &APCP.Invoice7, &APCP.Invoice8, &APCP.Invoice9, &APCP.Invoice10,
                                &APCP.Invoice11, &APCP.Invoice12, &APCP.Invoice13, &APCP.Invoice14, &APCP.Invoice15};
    rt::Dec<15, 2>* gross[] = {&APCP.Gross1, &APCP.Gross2, &APCP.Gross3, &APCP.Gross4, &APCP.Gross5,
                               &APCP.Gross6, &APCP.Gross7, &APCP.Gross8, &APCP.Gross9, &APCP.Gross10,
                               &APCP.Gross11, &APCP.Gross12, &APCP.Gross13, &APCP.Gross14, &APCP.Gross15};
    for (int i = 0; i < 15; ++i) {
        *invoices[i] = "INV-" + std::to_string(n * 100 + i);
        *gross[i] = rt::Decimal::fromText("98.00");
    }
    APCP.TotalGross = APCP.TotalNetAmount = rt::Decimal::fromText("1470.00");
}

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-check-forms") {
        APPDATAFOLDER = (folder() / "AppData").string();
        SYS.CREATE();
        APCP.CREATE();
        SYS.OPEN();
        SYS.CLEAR();
        SYS.PrintCheckNumbers = 1;
        SYS.LaserPrintHeight = 0;
        SYS.ADD();
        SYS.CLOSE();
        APCP.OPEN();
        for (int n = 1; n <= kSheets; ++n) {
            fillRow(n);
            if (APCP.ADD() != 0) throw std::runtime_error("a check-print row could not be added");
        }
        APCP.CLOSE();
        // The form-maker check's joined files and those its files' relations open.
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&JCH, &JCC, &APV, &ARS, &PRDD, &CON, &PHO, &EXP,
                                                                    &NOTE, &APH, &POM, &POD, &API, &APIB, &APD, &APDB,
                                                                    &APDPB, &APDP, &APIP, &APB})
            f->CREATE();
        std::filesystem::create_directories(folder() / "Forms");
        std::ofstream(folder() / "Forms" / "check.vlmform") << checkLayout();
    }

    // A face with its bank block, payee, amount, words and MICR line over a
    // stub of the fifteen invoice lines.
    static std::string checkLayout() {
        std::string text = R"(VLMFORM 1
TYPE "PrintAPCheckFM"
NAME "Bench checks"
MARGINS 250 250 250 250
BAND DETAIL HEIGHT 10000 PAGEBREAK
  FIELD 0 0 4000 200 "APCP:BankLine1" STYLE BOLD
  FIELD 0 200 4000 200 "APCP:BankLine2"
  FIELD 0 400 4000 200 "APCP:BankLine3"
  FIELD 6000 0 1900 200 "APCP:CheckNumber" ALIGN RIGHT
  FIELD 5800 800 1500 200 "APCP:CheckDate" PICTURE "@d2"
  LABEL 0 1200 1200 200 "PAY TO THE ORDER OF"
  FIELD 1300 1200 4500 200 "APCP:VendorPrintName"
  BOX 6000 1150 1900 300 BORDER 10
  FIELD 6000 1200 1900 200 "APCP:TotalNetAmount" PICTURE "@n-15.2" ALIGN RIGHT
  FIELD 0 1500 7900 200 "APCP:AmountInWords"
  FIELD 300 1900 3500 200 "APCP:Address1"
  FIELD 300 2100 3500 200 "APCP:Address2"
  LINE 4500 2500 3400 0
  FIELD 2937 2800 5000 200 "APCP:MICRLine" FONT "Brintell MICR" SIZE 12 ALIGN RIGHT
  FIELD 0 3600 5000 200 "APCP:VendorName" STYLE BOLD
)";
        for (int n = 1; n <= 15; ++n) {
            const std::string y = std::to_string(3800 + 200 * n), i = std::to_string(n);
            text += "  FIELD 0 " + y + " 2000 200 \"APCP:Invoice" + i + "\"\n";
            text += "  FIELD 6000 " + y + " 1900 200 \"APCP:Gross" + i + "\" PICTURE \"@n-15.2\" ALIGN RIGHT\n";
        }
        return text;
    }
};

void BM_PrintAPLaserMagnetic(benchmark::State& state) {
    bench::company<Company>().use();
    vlmap::CheckFormatCode = "Magnetic";
    vlmap::PrintPass = "Checks";
    PREVIEWCHECKS = 1;
    const std::string pdf = (bench::company<Company>().folder() / "AppData" / "Brintell" / "Checks.pdf").string();
    for (auto _ : state) {
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        script.window("Generating Report");
        script.window("Print Preview").press("?Close");
        script.window("Generating PDF");
        vlmap::PrintAPLaser();
        if (!script.finished() || !std::filesystem::exists(pdf)) state.SkipWithError("the checks' PDF was not written");
    }
    state.SetItemsProcessed(state.iterations() * kSheets);
}
BENCHMARK(BM_PrintAPLaserMagnetic)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintAPCheckFM(benchmark::State& state) {
    bench::company<Company>().use();
    PREVIEWPOSTINGREPORTS = 0;
    DATAPATH = bench::company<Company>().folder().string();  // whose Forms folder layouts open from
    const std::filesystem::path forms = bench::company<Company>().folder() / "Forms";
    const std::filesystem::path spool = bench::company<Company>().folder() / "Spool";
    for (auto _ : state) {
        std::filesystem::remove_all(spool);
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        vlmap::formmaker::startFormMaker((forms / "check.vlmform").string(), vlmap::PrintAPCheckFM);
        if (!script.finished() || GLOBALRESPONSE != 1 || !std::filesystem::exists(spool))
            state.SkipWithError("the checks were not printed");
    }
    state.SetItemsProcessed(state.iterations() * kSheets);
}
BENCHMARK(BM_PrintAPCheckFM)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StraightCairo(benchmark::State& state) {
    bench::company<Company>().use();
    const rt::PageDrawing sheet = bench::magneticSheet();
    const std::string out = (bench::company<Company>().folder() / "straight.pdf").string();
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(out.c_str(), 612, 792);
        cairo_t* cr = cairo_create(surface);
        for (int n = 0; n < kSheets; ++n) {
            bench::drawPage(cr, sheet);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    state.SetItemsProcessed(state.iterations() * kSheets);
}
BENCHMARK(BM_StraightCairo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
