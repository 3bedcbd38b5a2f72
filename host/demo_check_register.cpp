/*
 * Stores a register format for checking account 1000 and prints the register's listing to a PDF.
 * The seeding must come first so that the format is on file when the scripted browse runs.
 */
#include "host/demo_check_register.h"

#include <cstdio>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/checkrun/ck_register_formats.h"
#include "vlmap/checkrun/ck_register_lines.h"

namespace host {

namespace {

constexpr const char* kChecking = "1000";

}  // namespace

void seedDemoCheckRegister() {
    if (!openAll({&GLL})) return;
    // Fields not set below stay blank or zero, not left over from another format.
    GLL.CLEAR();
    GLL.Report = vlmap::checkrun::kCheckRegisterReport;
    GLL.ReportTitle = "AP Check Register";
    GLL.UserID = USERID().str();
    GLL.AccountFrom = kChecking;
    GLL.Orientation = "P";
    GLL.ColorBars = 1;
    GLL.BarColor = vlmap::checkrun::kDefaultBarColour;
    if (GLL.ADD() != 0) std::fprintf(stderr, "the register format could not be added: %s\n", rt::ERROR().c_str());
    closeAll({&GLL});
}

int runCheckRegisterDemo(const std::vector<std::string>& commandLine) {
    // Built once, since the script lines and RunReportPdf both need the same path.
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/AP Check Register.pdf";
    return RunReportPdf("BrowseAPCheckRegisterLimits",
                        PrintToPdfLines("Accounts Payable Check Register Listing", pdf), pdf,
                        std::string("check register of account ") + kChecking, commandLine);
}

}  // namespace host
