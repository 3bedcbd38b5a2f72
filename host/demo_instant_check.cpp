#include "host/demo_instant_check.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/demo_check_forms.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/amount_in_words.h"

namespace host {

namespace {

// Buffers of the demo's own, so that the printing leaves the form's alone.
thread_local rt::File<APINVBRecord> Invoices(APINVBDeclaration(), "DEMOCHECKINVOICES", "DCKI");
thread_local rt::File<APVENDORRecord> Vendors(APVENDORDeclaration(), "DEMOCHECKVENDORS", "DCKV");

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

// The check-print row of an instant check, as the print driver has it
// built: the invoice of REPORTFILTER paid from the account in ACCOUNTFIELD.
// The driver prints it on the account's stock and files its PDF.
void buildInstantCheck(const suite::Question&) {
    if (!openAll({&Invoices, &Vendors, &GLBK})) return;
    Invoices.InvoiceID = uint32_t(std::stoul(rt::CLIP(REPORTFILTER.str())));
    GLBK.Account = ACCOUNTFIELD;
    if (Invoices.GET(Invoices.key("KEYINVOICEID")) == 0 && GLBK.GET(GLBK.key("KEYACCOUNT")) == 0) {
        Vendors.VendorID = Invoices.VendorID;
        if (Vendors.GET(Vendors.key("KEYVENDORID")) != 0) Vendors.CLEAR();
        APCP.SET();
        while (APCP.NEXT() == 0) APCP.DELETE();
        fillCheckHead(rt::CLIP(Invoices.CheckNo.str()), GLBK, Vendors);
        APCP.CheckDate = Invoices.PaidDate;
        APCP.Type = "T";
        APCP.Invoice1 = Invoices.InvoiceNo;
        APCP.Description1 = Invoices.Description.str();
        APCP.TotalNetAmount = APCP.TotalGross = APCP.NetAmount1 = APCP.Gross1 = Invoices.Payments.value();
        APCP.AmountInWords = vlmap::AmountInWords(Invoices.Payments.value(), true);
        APCP.ADD();
    }
    closeAll({&GLBK, &Vendors, &Invoices});
}

}  // namespace

int runInstantCheckDemo(const std::vector<std::string>& commandLine) {
    std::printf("\nAn instant check printed from a hand-check invoice under the script:\n%s\n", kScript);
    suite::ThreadStandIn building("CreateAPCPrint", buildInstantCheck);
    Script script;
    readScript(kScript, script);
    const int code = runUnder(*findProcedure("BrowseAPBatch"), script, commandLine);
    if (code != 0) return code;
    const std::string printedPdf = rt::mapPath(vlmap::checkpdf::checkFile("1001", false));
    if (!std::filesystem::exists(printedPdf)) {
        std::fprintf(stderr, "the instant check wrote no PDF\n");
        return 1;
    }
    std::printf("instant check 1001 printed: %s\n", printedPdf.c_str());
    return 0;
}

}  // namespace host
