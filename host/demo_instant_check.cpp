#include "host/demo_instant_check.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/files.h"
#include "vlmap/checkrun/services.h"

namespace host {

namespace {

// CC-302 of the import, of one line, becomes a hand-check invoice paid by
// check 1001 from account 1000, whose check is printed. (The demo's payment
// change later pays an invoice of two lines.)
constexpr const char* kScript = R"(window "Accounts Payable Invoices"
choose ?BatchList 1
choose ?Browse:2 "CC-302"
press ?Change
window "Changing a Trade Invoice"
press ?PayHandCheck
type ?APIB:CheckingAccount 1000
type ?APIB:CheckNo 1001
press ?PrintCheck
answer 2 "Print Check?"
answer 1 "Indicate Number of Copies"
window SwapPaperWindowAP
press ?Continue
window "Printing Report"
window "Generating PDF"
window SwapPaperWindowAP
press ?Continue
answer 1 "Remember Check Number?"
window "Changing a Trade Invoice"
press ?OK
answer 1 "Remember to Post This Invoice!"
window "Accounts Payable Invoices"
press ?Close
)";

}  // namespace

int runInstantCheckDemo(const std::vector<std::string>& commandLine) {
    std::printf("\nAn instant check printed from a hand-check invoice under the script:\n%s\n", kScript);
    Script script;
    readScript(kScript, script);
    const int code = runUnder(*findProcedure("BrowseAPBatch"), script, commandLine);
    if (code != 0) return code;
    // The check went to paper; its image, which carries the bank's numbers
    // and is filed nowhere, is not left in the check-image folder.
    const std::string image = rt::mapPath(vlmap::checkpdf::checkFile("1001", false));
    if (std::filesystem::exists(image)) {
        std::fprintf(stderr, "the instant check left its image behind: %s\n", image.c_str());
        return 1;
    }
    std::printf("instant check 1001 printed; no image of it left behind\n");
    return 0;
}

}  // namespace host
