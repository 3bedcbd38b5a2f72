#include "host/demo_vendor_forms.h"

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/demo_books.h"
#include "host/demo_vendor_form.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/services.h"
#include "vlmap/vendors/vendor_change_note.h"

namespace host {

namespace {

constexpr uint32_t kVendor = 1021;  // the vendor whose forms the demo fills

int lastYear() { return rt::YEAR(rt::TODAY()) - 1; }

// The invoices this demo seeds are numbered "D-1", "D-2", ...
constexpr const char* kNumberPrefix = "D-";

bool invoicesSeeded() {
    API.SET();
    while (API.NEXT() == 0)
        if (API.InvoiceNo.str().rfind(kNumberPrefix, 0) == 0) return true;
    return false;
}

// The vendor form on the demo's vendor.
void changeDemoVendor() { changeVendorOnForm(kVendor); }

// The EFT account, a remit-to address made the default, a payment hold
// with its reason, all on the vendor form; the save pushes the new default
// to the unpaid invoices.
const char* const kFormScript = R"(window "Changing a Vendor"
choose ?CurrentTab "Miscellaneous"
press ?EFT
window "EFT Settings"
type ?PRDD:BankName "First Prairie Bank"
type ?PRDD:Routing "011000015"
type ?PRDD:Account "4471200938"
press ?OK
window "Changing a Vendor"
choose ?CurrentTab "Remit To"
press ?Insert:5
window "Adding a Remit To Address"
type ?ARS:Name "remittance lockbox"
type ?ARS:Address1 "po box 4410"
type ?ARS:City "chicago"
type ?ARS:State "IL"
type ?ARS:Zip "60680"
press ?OK
window "Changing a Vendor"
choose ?List:5 1
press ?RemitToDefault
choose ?CurrentTab "Invoice History"
choose ?Sheet2 "Open and Ready to Pay Only"
choose ?Browse:2 1
press ?PlaceHold
window "Placing a Payment Hold"
type ?HoldReason "waiting for lien waiver"
press ?OK
window "Changing a Vendor"
press ?OK
answer 1 "Confirm Changing Remit-To Address"
)";

std::string deactivateScript() {
    return "window \"Deactivate Vendors\"\n"
           "type ?Cutoff \"1/1/" + std::to_string(lastYear()) + "\"\n"
           "click ?List row 1 column 1\n"
           "press ?Deactivate\n"
           "answer 1 \"Process Complete\"\n";
}

int runStep(const char* title, const std::string& text, const Procedure& procedure,
            const std::vector<std::string>& commandLine) {
    std::printf("\n%s:\n%s\n", title, text.c_str());
    Script script;
    readScript(text, script);
    return runUnder(procedure, script, commandLine);
}

bool ranBefore() {
    if (!openAll({&PRDD})) return false;
    PRDD.CLEAR();
    PRDD.VendorID = kVendor;
    const bool found = PRDD.GET(PRDD.key("KEYVENDORID")) == 0;
    PRDD.CLOSE();
    return found;
}

// The active vendors' numbers.
std::vector<uint32_t> activeVendors() {
    std::vector<uint32_t> active;
    if (!openAll({&APV})) return active;
    APV.SET(APV.key("KEYVENDORID"));
    while (APV.NEXT() == 0)
        if (APV.Active == 1) active.push_back(APV.VendorID);
    APV.CLOSE();
    return active;
}

void printDeactivated(const std::vector<uint32_t>& before) {
    if (!openAll({&APV})) return;
    std::printf("vendors deactivated:\n");
    for (uint32_t vendor : before) {
        APV.VendorID = vendor;
        if (APV.GET(APV.key("KEYVENDORID")) == 0 && APV.Active == 0)
            std::printf("  %u %s\n", unsigned(vendor), APV.VendorName.str().c_str());
    }
    APV.CLOSE();
}

void printResults() {
    if (!openAll({&APV, &API, &PRDD, &ARS})) return;
    PRDD.CLEAR();
    PRDD.VendorID = kVendor;
    if (PRDD.GET(PRDD.key("KEYVENDORID")) == 0)
        std::printf("EFT account of vendor %u: %s, routing %s, account %s\n", unsigned(kVendor),
                    PRDD.BankName.str().c_str(), PRDD.Routing.str().c_str(),
                    vlmap::MaskedFederalID(PRDD.Account.str()).c_str());
    APV.VendorID = kVendor;
    if (APV.GET(APV.key("KEYVENDORID")) == 0) {
        ARS.RecordID = uint32_t(std::strtoul(rt::CLIP(APV.DefaultRemitTo.str()).c_str(), nullptr, 10));
        if (ARS.GET(ARS.key("KEYRECORDID")) == 0)
            std::printf("default remit-to: %s, %s, %s %s %s\n", ARS.Name.str().c_str(), ARS.Address1.str().c_str(),
                        ARS.City.str().c_str(), ARS.State.str().c_str(), ARS.Zip.str().c_str());
    }
    API.SET();
    int pushed = 0;
    while (API.NEXT() == 0) {
        if (API.VendorID != kVendor) continue;
        if (API.HoldPayment == 1)
            std::printf("held invoice %s: \"%s\"\n", API.InvoiceNo.str().c_str(), API.HoldReason.str().c_str());
        pushed += API.PayStatusFlag.str() != "P" && API.RemitToID != 0 &&
                  std::to_string(API.RemitToID) == rt::CLIP(APV.DefaultRemitTo.str());
    }
    std::printf("unpaid invoices of vendor %u remitted to the default address: %d\n", unsigned(kVendor), pushed);
    closeAll({&ARS, &PRDD, &API, &APV});
}

}  // namespace

// An invoice for each active vendor, entered and posted: every fourth
// vendor's (not the demo's own) dated two years back and paid by hand check
// a month later, which leaves the vendor idle; the others' recent and open.
void seedDemoVendorForms() {
    if (!openAll({&APV, &API, &PRDD, &ARS})) return;
    if (!invoicesSeeded()) {
        const rt::Date recent = daysBack(20);
        const rt::Date idle = rt::DATE(6, 15, lastYear() - 1);
        std::vector<books::Invoice> invoices;
        APV.SET(APV.key("KEYVENDORID"));
        while (APV.NEXT() == 0) {
            if (APV.Active == 0) continue;
            const int number = int(invoices.size()) + 1;
            const bool isIdle = number % 4 == 0 && APV.VendorID != kVendor;
            const std::string amount = rt::Decimal(125 * number).toText(2);
            invoices.push_back(
                {.vendor = APV.VendorID,
                 .number = kNumberPrefix + std::to_string(number),
                 .date = isIdle ? idle : recent,
                 .due = (isIdle ? idle : recent) + 30,
                 .amount = amount,
                 .description = "Supplies",
                 .lines = {{.amount = amount, .account = "5000"}},
                 .paidBy = isIdle ? std::optional<books::HandCheck>({std::to_string(3500 + number), idle + 30, "1000"})
                                  : std::nullopt});
        }
        postDemoInvoices(invoices);
    }
    closeAll({&ARS, &PRDD, &API, &APV});
}

int runVendorFormsDemo(const std::vector<std::string>& commandLine) {
    if (ranBefore()) {
        std::printf("\nThe vendor forms' demo ran in this company before:\n");
        printResults();
        return 0;
    }
    const Procedure form{"UpdateAPVendor", changeDemoVendor, cl::ChangeRecord, "change a demo vendor"};
    const Procedure deactivate = *findProcedure("DeactivateVendors");
    int code = runStep(("The vendor form on vendor " + std::to_string(kVendor)).c_str(), kFormScript, form,
                       commandLine);
    const std::vector<uint32_t> active = activeVendors();
    if (code == 0) code = runStep("Deactivating idle vendors", deactivateScript(), deactivate, commandLine);
    if (code == 0) {
        printResults();
        printDeactivated(active);
    }
    return code;
}

}  // namespace host
