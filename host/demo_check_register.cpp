#include "host/demo_check_register.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/company.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/checkrun/ck_register_formats.h"
#include "vlmap/checkrun/ck_register_lines.h"

namespace host {

namespace {

constexpr const char* kChecking = "1000";

// The listing's Print, previewed, with "Generate PDF File" into the file named.
std::string printScript(const std::string& pdf) {
    return R"(window "Accounts Payable Check Register Listing"
press ?Print
window "Generating Report"
window "Print Preview"
press ?Extra:2
press ?Close
file ")" + pdf + R"("
answer 2 "View PDF?"
window "Generating PDF"
window "Accounts Payable Check Register Listing"
press ?Close
)";
}

}  // namespace

void seedDemoCheckRegister() {
    if (!openAll({&GLL})) return;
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
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/AP Check Register.pdf";
    const std::string text = printScript(pdf);
    std::printf("\nThe check register of account %s printed to a PDF under the script:\n%s\n", kChecking, text.c_str());
    Script script;
    readScript(text, script);
    // The register is previewed, whatever the demo user's preview setting.
    const uint8_t preview = GLO.PRINTPREVIEW;
    GLO.PRINTPREVIEW = 1;
    const int code = runUnder(*findProcedure("BrowseAPCheckRegisterLimits"), script, commandLine);
    GLO.PRINTPREVIEW = preview;
    if (code != 0) return code;
    if (!std::filesystem::exists(rt::mapPath(pdf))) {
        std::fprintf(stderr, "the check register wrote no PDF\n");
        return 1;
    }
    std::printf("check register printed: %s\n", rt::mapPath(pdf).c_str());
    return 0;
}

}  // namespace host
