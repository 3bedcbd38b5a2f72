#include "host/demo_vendor_forms.h"

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/services.h"
#include "vlmap/vendors/vendor_change_note.h"
#include "vlmap/vendors/vendor_save.h"

namespace host {

namespace {

constexpr uint32_t kVendor = 1021;  // the vendor whose forms the demo fills

int lastYear() { return rt::YEAR(rt::TODAY()) - 1; }

// The vendors that have an invoice with a date.
std::map<uint32_t, bool> datedVendors() {
    std::map<uint32_t, bool> dated;
    API.SET();
    while (API.NEXT() == 0)
        if (API.InvoiceDate != 0) dated[API.VendorID] = true;
    return dated;
}

// --- The procedures as the vendor form runs them -----------------------------

// "Setup Electronic Funds Transfer": the vendor's first account, or a new one.
void eftOfDemoVendor() {
    Access.APVENDOR.Open();
    Access.PRDDEP.Open();
    APV.VendorID = kVendor;
    if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0) {
        PRDD.CLEAR();
        PRDD.VendorID = kVendor;
        const bool found = Access.PRDDEP.TryFetch(PRDD.key("KEYVENDORID")) == 0 && PRDD.VendorID == kVendor;
        if (!found) PRDD.CLEAR();
        GLOBALREQUEST = found ? cl::ChangeRecord : cl::InsertRecord;
        UpdatePRDDepVendor();
    }
    Access.PRDDEP.Close();
    Access.APVENDOR.Close();
}

// The remit-to list's Insert.
void remitToOfDemoVendor() {
    Access.ARSHIPTO.Open();
    ARS.CLEAR();
    GLOBALREPORTLIMIT = kVendor;
    GLOBALREQUEST = cl::InsertRecord;
    UpdateRemitTo();
    Access.ARSHIPTO.Close();
}

// The vendor saved with its newest remit-to address as the default: the
// save asks whether the unpaid invoices follow.
void defaultRemitToOfDemoVendor() {
    Access.APVENDOR.Open();
    Access.ARSHIPTO.Open();
    uint32_t newest = 0;
    ARS.CLEAR();
    ARS.VendorID = kVendor;
    const rt::KeyRef byVendor = ARS.key("KEYVENDORID");
    ARS.SET(byVendor, byVendor);
    while (ARS.NEXT() == 0 && ARS.VendorID == kVendor) newest = ARS.RecordID;
    APV.VendorID = kVendor;
    if (newest != 0 && Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0) {
        vlmap::VendorForm form;
        form.request = cl::ChangeRecord;
        form.holdAtOpen = APV.HoldPayment;
        form.atOpen = APV;
        APV.DefaultRemitTo = std::to_string(newest);
        if (vlmap::SaveVendor(form).proceed) {
            vlmap::EndVendorSave(APV.PUT() == 0);
            GLOBALRESPONSE = cl::RequestCompleted;
        }
    }
    Access.ARSHIPTO.Close();
    Access.APVENDOR.Close();
}

// "Hold" on the vendor's first open invoice.
void holdOnDemoInvoice() {
    Access.APINV.Open();
    API.CLEAR();
    API.VendorID = kVendor;
    const rt::KeyRef byVendor = API.key("KEYVENDORID");
    API.SET(byVendor, byVendor);
    while (API.NEXT() == 0 && API.VendorID == kVendor) {
        if (API.PayStatusFlag.str() != "O" || API.HoldPayment == 1) continue;
        vlmap::HoldPaymentResponse = "0";
        vlmap::HoldPaymentReason = "";
        HoldPayment();
        if (rt::CLIP(vlmap::HoldPaymentResponse.str()) == "1") {
            API.HoldPayment = 1;
            API.HoldReason = vlmap::HoldPaymentReason;
            Access.APINV.Update();
        }
        break;
    }
    Access.APINV.Close();
}

const char* const kEftScript = R"(window "EFT Settings"
type ?PRDD:BankName "First Prairie Bank"
type ?PRDD:Routing "011000015"
type ?PRDD:Account "4471200938"
press ?OK
)";

const char* const kRemitToScript = R"(window "Adding a Remit To Address"
type ?ARS:Name "remittance lockbox"
type ?ARS:Address1 "po box 4410"
type ?ARS:City "chicago"
type ?ARS:State "IL"
type ?ARS:Zip "60680"
press ?OK
)";

const char* const kDefaultScript = R"(answer 1 "Confirm Changing Remit-To Address"
)";

const char* const kHoldScript = R"(window "Placing a Payment Hold"
type ?HoldReason "waiting for lien waiver"
press ?OK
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

void seedDemoVendorForms() {
    if (!openAll({&APV, &API, &PRDD, &ARS})) return;
    if (datedVendors().empty()) {
        const rt::Date recent = rt::TODAY() - 20;
        const rt::Date idle = rt::DATE(6, 15, lastYear() - 1);
        uint32_t number = 0;
        API.SET();
        while (API.NEXT() == 0) number = std::max(number, API.InvoiceID);
        int active = 0;
        APV.SET(APV.key("KEYVENDORID"));
        while (APV.NEXT() == 0) {
            if (APV.Active == 0) continue;
            ++active;
            const bool isIdle = active % 4 == 0 && APV.VendorID != kVendor;
            API.CLEAR();
            API.InvoiceID = ++number;
            API.VendorID = APV.VendorID;
            API.InvoiceNo = "D-" + std::to_string(number);
            API.InvoiceDate = isIdle ? idle : recent;
            API.PaidDate = isIdle ? idle + 30 : 0;
            API.PayStatusFlag = isIdle ? "P" : "O";
            API.ApprovedAmount = rt::Decimal(125 * int(number));
            API.ADD();
        }
    }
    closeAll({&ARS, &PRDD, &API, &APV});
}

int runVendorFormsDemo(const std::vector<std::string>& commandLine) {
    if (ranBefore()) {
        std::printf("\nThe vendor forms' demo ran in this company before:\n");
        printResults();
        return 0;
    }
    const Procedure eft{"UpdatePRDDepVendor", eftOfDemoVendor, 0, "EFT of a demo vendor"};
    const Procedure remitTo{"UpdateRemitTo", remitToOfDemoVendor, 0, "a remit-to address of a demo vendor"};
    const Procedure byDefault{"UpdateAPVendor", defaultRemitToOfDemoVendor, 0, "the default remit-to saved"};
    const Procedure hold{"HoldPayment", holdOnDemoInvoice, 0, "an invoice of a demo vendor held"};
    const Procedure deactivate = *findProcedure("DeactivateVendors");
    const std::string vendor = std::to_string(kVendor);
    int code = runStep(("EFT settings of vendor " + vendor).c_str(), kEftScript, eft, commandLine);
    if (code == 0) code = runStep("A remit-to address added", kRemitToScript, remitTo, commandLine);
    if (code == 0) code = runStep("The address made the default, saved", kDefaultScript, byDefault, commandLine);
    if (code == 0) code = runStep("A payment hold with its reason", kHoldScript, hold, commandLine);
    const std::vector<uint32_t> active = activeVendors();
    if (code == 0) code = runStep("Deactivating idle vendors", deactivateScript(), deactivate, commandLine);
    if (code == 0) {
        printResults();
        printDeactivated(active);
    }
    return code;
}

}  // namespace host
