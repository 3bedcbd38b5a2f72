/*
 * Sets up a second checking account that prints on a user-designed layout, and prints sample
 * checks on it. Seeding stores the account with the layout's path, writes the layout file when
 * there is none, and gives the company record a stub line count that suits it. The demo run then
 * writes the sample rows on that account, fills the company globals the layout prints, and starts
 * the form maker as a procedure under an empty script. Seeding has to come first, since the sample
 * rows need the account's bank row.
 */
#include "host/demo_formmaker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/company.h"
#include "host/demo_check_forms.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/formmaker/form_maker_start.h"
#include "vlmap/formmaker/print_ap_check_fm.h"
#include "vlmap/frame/company_record.h"

namespace host {

namespace {

// Kept apart from account 1000, whose bank prints on another check format.
constexpr const char* kChecking = "1010";

// The shipped layout: a check face on the top of a letter sheet, its MICR
// line in the E-13B font ending 5/16 inch from the sheet's right edge, and a
// stub with the first invoice lines below.
constexpr const char* kLayout = R"(VLMFORM 1
; The demo company's check on plain stock with the magnetic line.
TYPE "PrintAPCheckFM"
NAME "Demo form-maker check"
MARGINS 250 250 250 250
BAND DETAIL HEIGHT 10000 PAGEBREAK
  FIELD 0 0 4000 220 "CompanyName" SIZE 12 STYLE BOLD
  FIELD 0 220 4000 200 "CompanyAddress1"
  FIELD 0 420 4000 200 "CLIP(CompanyCity) & ', ' & CompanyState & ' ' & CompanyZipCode"
  FIELD 4200 0 2500 200 "APCP:BankLine1"
  FIELD 4200 200 2500 200 "APCP:BankLine2"
  FIELD 4200 400 2500 200 "APCP:BankLine3"
  FIELD 6800 0 1100 220 "APCP:CheckNumber" SIZE 12 STYLE BOLD ALIGN RIGHT
  LABEL 5000 800 800 200 "DATE"
  FIELD 5800 800 1500 200 "APCP:CheckDate" PICTURE "@d2"
  LABEL 0 1200 1200 200 "PAY TO THE" SIZE 8
  LABEL 0 1350 1200 200 "ORDER OF" SIZE 8
  FIELD 1300 1250 4500 200 "APCP:VendorPrintName"
  BOX 6000 1200 1900 300 BORDER 10
  FIELD 6050 1250 1800 200 "APCP:TotalNetAmount" PICTURE "@n-15.2" ALIGN RIGHT
  FIELD 0 1650 7900 200 "APCP:AmountInWords"
  FIELD 300 1950 3500 200 "APCP:VendorPrintName"
  FIELD 300 2150 3500 200 "APCP:Address1"
  FIELD 300 2350 3500 200 "APCP:Address2"
  LINE 4500 2500 3400 0
  LABEL 4500 2520 3400 200 "AUTHORIZED SIGNATURE" SIZE 7 ALIGN CENTER
  FIELD 2937 2800 5000 200 "APCP:MICRLine" FONT "Brintell MICR" SIZE 12 ALIGN RIGHT
  FIELD 0 3600 5000 200 "APCP:VendorName" STYLE BOLD
  FIELD 6000 3600 1900 200 "APCP:CheckNumber" ALIGN RIGHT
  LABEL 0 3900 1500 200 "Invoice" STYLE BOLD
  LABEL 1600 3900 3000 200 "Description" STYLE BOLD
  LABEL 6000 3900 1900 200 "Amount" STYLE BOLD ALIGN RIGHT
  FIELD 0 4100 1500 200 "APCP:Invoice1"
  FIELD 1600 4100 4000 200 "APCP:Description1"
  FIELD 6000 4100 1900 200 "APCP:NetAmount1" PICTURE "@n-15.2B" ALIGN RIGHT
  FIELD 0 4300 1500 200 "APCP:Invoice2"
  FIELD 1600 4300 4000 200 "APCP:Description2"
  FIELD 6000 4300 1900 200 "APCP:NetAmount2" PICTURE "@n-15.2B" ALIGN RIGHT
  LINE 6000 4550 1900 0
  FIELD 6000 4600 1900 200 "APCP:TotalNetAmount" PICTURE "@n-15.2" ALIGN RIGHT STYLE BOLD
)";

// This is the path in the form the suite uses, with backslashes; it goes through mapPath before
// the host's file system sees it.
std::string layoutPath() { return rt::CLIP(DATAPATH().str()) + "\\Forms\\Check.vlmform"; }

// Takes no arguments because it is handed over as the procedure's entry point, so the layout path
// is worked out again here.
void printCheck() { vlmap::formmaker::startFormMaker(layoutPath(), vlmap::PrintAPCheckFM); }

}  // namespace

void seedDemoFormMaker() {
    // Made up; 3x(0+0+1) + 7x(7+0+5) + (1+0+2) = 90 passes the check digit.
    seedDemoCheckingAccount({kChecking, "Payroll Checking", "Lakeshore Savings Bank", "41 Harbor Avenue", "Peoria",
                             "61602", "071000152", "4455667", "FormMaker", layoutPath()});
    // The account above gets the suite's form of the path, while the file itself is reached by the
    // mapped one.
    const std::string file = rt::mapPath(layoutPath());
    // Opening a file for writing does not create its folders, so they must be there first.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // An existing file is never overwritten, so changes made to the layout survive another
    // seeding. It also means that an edit to kLayout shows only once the old file is gone. Binary
    // mode writes the line ends exactly as they stand in the text.
    if (!std::filesystem::exists(file)) std::ofstream(file, std::ios::binary) << kLayout;
    // The layout's stub holds two invoice lines; a check with more sends the
    // rest to its continuation sheet.
    if (!openOrCreate(SYS)) return;
    // Only a count of zero is replaced, so a number the company has set stays. The record must be
    // read before the PUT, which writes back the whole buffer.
    if (vlmap::ReadCompanyRecord() && SYS.FormMakerStubLines == 0) {
        SYS.FormMakerStubLines = 2;
        if (SYS.PUT() != 0) std::fprintf(stderr, "cannot set the form-maker stub lines: %s\n", rt::ERROR().c_str());
    }
    SYS.CLOSE();
}

int runFormMakerDemo(const std::vector<std::string>& commandLine) {
    std::printf("\nPrinting checks on the second checking account's user-designed layout:\n");
    // Fails when account 1010 has no bank row, since the rows take their bank block from it.
    if (!seedDemoCheckRows(kChecking)) {
        std::fprintf(stderr, "the check-print rows could not be written\n");
        return 1;
    }
    // The layout names these globals in its fields, so they are set before the print starts; the
    // name comes from the open company and the address is made up.
    vlmap::CompanyName = COMPANYNAME().str();
    vlmap::CompanyAddress1 = "12 Keel Street";
    vlmap::CompanyCity = "Bloomington";
    vlmap::CompanyState = "IL";
    vlmap::CompanyZipCode = "61701";
    vlmap::CompanyPhone = "(309) 555-0142";
    PREVIEWPOSTINGREPORTS = 0;
    // Nothing is read into the script, so it holds no answer for a window that might open.
    Script script;
    const Procedure procedure{"PrintAPCheckFM", printCheck, 0, "print the checks on the account's layout"};
    const int code = runUnder(procedure, script, commandLine);
    // A run that ends with 0 is not enough: the response must also be 1 for the checks to count as
    // printed.
    if (code != 0 || GLOBALRESPONSE != 1) {
        std::fprintf(stderr, "the form-maker check did not print\n");
        // Keeps the run's own code when it has one; a run that ended with 0 but did not print
        // answers 1, so the caller never takes it for success.
        return code ? code : 1;
    }
    std::printf("Checks pass on format FormMaker, layout %s: printed to %s\n", rt::mapPath(layoutPath()).c_str(),
                rt::mapPath(rt::CLIP(DATAPATH().str()) + "/Spool").c_str());
    return 0;
}

}  // namespace host
