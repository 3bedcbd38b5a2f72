#include "host/demo_voids.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "host/company.h"
#include "host/demo_books.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "runtime/text.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/voids/invoice_void_tags.h"
#include "vlmap/voids/services.h"

namespace host {
namespace {

// The invoice is found by its number, tagged, and voided.
constexpr const char* kInvoiceVoidScript = R"(window "Automatic A/P Invoice Voiding"
type ?SEARCHSTRING "%s"
press ?DASTAG
press ?POST
window "Voiding Options"
type ?GLTRANSDESC "Entered twice"
press ?PLACECOPYINBATCH
press ?Proceed
window "Accounts Payable Invoices"
press ?Close
window "Automatic A/P Invoice Voiding"
press ?Close
)";

// The first invoice of the list (by vendor name and number) that may be
// voided and whose lines carry its whole amount, below the list's first
// row: the search starts from the row after the current, first one. Blank
// when none.
std::string invoiceToVoid() {
    std::vector<std::tuple<std::string, std::string, bool>> listed;
    if (!openAll({&API, &APD, &APV})) return "";
    for (uint32_t id : vlmap::VoidableInvoiceIds()) {
        API.InvoiceID = id;
        if (API.GET(API.key("KEYINVOICEID")) != 0) continue;
        rt::Decimal lines;
        int count = 0;
        vlmap::ReadInvoiceRows(APD, id, [&] {
            lines += APD.TotalAmount.value();
            ++count;
            return true;
        });
        APV.VendorID = API.VendorID;
        const std::string name = APV.GET(APV.key("KEYVENDORID")) == 0 ? APV.VendorName.str() : "";
        listed.emplace_back(name, rt::CLIP(API.InvoiceNo.str()), count > 0 && lines == API.ApprovedAmount.value());
    }
    closeAll({&APV, &APD, &API});
    std::sort(listed.begin(), listed.end());
    for (std::size_t row = 1; row < listed.size(); ++row)
        if (std::get<2>(listed[row])) return std::get<1>(listed[row]);
    return "";
}

void printInvoice(const char* what) {
    std::printf("  %-9s invoice %u \"%s\" of vendor %u: amount %s, status %s, voided by or voiding %u, reason \"%s\"\n",
                what, unsigned(API.InvoiceID), API.InvoiceNo.str().c_str(), unsigned(API.VendorID),
                API.ApprovedAmount.value().toText(2).c_str(), API.PayStatusFlag.str().c_str(),
                unsigned(API.VoidInvoiceID), API.VoidReason.str().c_str());
}

// Each voided invoice with the invoice that reverses it, and the unposted
// copies of the batches.
void printVoids() {
    if (!openAll({&API, &API1, &APIB})) return;
    std::printf("voided invoices:\n");
    API.SET();
    while (API.NEXT() == 0) {
        if (API.VoidInvoiceID == 0 || API.VoidInvoiceID < API.InvoiceID) continue;
        printInvoice("original");
        const uint32_t reversing = API.VoidInvoiceID;
        API1.InvoiceID = reversing;
        if (API1.GET(API1.key("KEYINVOICEID")) == 0)
            std::printf("  reversing invoice %u \"%s\": amount %s, status %s, voids %u\n", unsigned(API1.InvoiceID),
                        API1.InvoiceNo.str().c_str(), API1.ApprovedAmount.value().toText(2).c_str(),
                        API1.PayStatusFlag.str().c_str(), unsigned(API1.VoidInvoiceID));
    }
    std::printf("unposted invoices in the batches:\n");
    APIB.SET();
    while (APIB.NEXT() == 0)
        std::printf("  batch %s: invoice \"%s\" of vendor %u, amount %s\n", APIB.BatchNo.str().c_str(),
                    APIB.InvoiceNo.str().c_str(), unsigned(APIB.VendorID),
                    APIB.ApprovedAmount.value().toText(2).c_str());
    closeAll({&APIB, &API1, &API});
}

}  // namespace

void seedDemoVoids() {
    if (!openAll({&SYS})) return;
    if (vlmap::ReadCompanyRecord() && SYS.CurrentFiscalPeriod.value().isZero()) {
        SYS.CurrentFiscalPeriod = rt::Decimal(demoPeriod(rt::TODAY()));
        SYS.PUT();
    }
    closeAll({&SYS});
}

int runInvoiceVoidDemo(const std::vector<std::string>& commandLine) {
    const std::string number = invoiceToVoid();
    if (number.empty()) {
        std::printf("\nNo posted invoice may be voided.\n");
        return 0;
    }
    char text[1024];
    std::snprintf(text, sizeof text, kInvoiceVoidScript, number.c_str());
    std::printf("\nVoiding invoice %s in BrowseAPInvoiceVoid under the script:\n%s\n", number.c_str(), text);
    Script script;
    readScript(text, script);
    const int code = runUnder(*findProcedure("BrowseAPInvoiceVoid"), script, commandLine);
    if (code == 0) printVoids();
    return code;
}

}  // namespace host
