/*
 * Plays the entry of one trade invoice with two detail lines into batch 1 and, in a separate call,
 * prints what was posted of it. The job and cost code must be seeded before the script types them,
 * while the vendor is added by the run itself. The invoice number ties the steps together: it
 * shows whether the entry was made before and finds the posted row in API.
 */
#include "host/demo_invoices.h"

#include <cstdio>

#include "host/company.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/decimal.h"
#include "runtime/picture.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vlmap/batches/services.h"

namespace host {

namespace {

constexpr uint32_t kVendor = 1200;
// The script types this number too; the two must stay equal, or entered() and printDemoInvoice()
// miss the invoice.
constexpr const char* kInvoiceNo = "HE-2210";

// The lines come to 12 x 45.50 = 546.00 and 1 x 310.00, together 856.00. ?CalcTax is pressed after
// both are saved, so that the tax covers both: 7.25% of 856.00 is 62.06.
constexpr const char* kInvoiceScript = R"(window "Accounts Payable Invoices"
choose ?BatchList 1
press ?Insert
window "Invoice Type"
press ?Trade
window "Adding a Trade Invoice"
type ?EnteredVendor "wharf"
type ?APIB:InvoiceNo "HE-2210"
type ?APIB:Description "Lighting, second floor"
press ?Insert:3
window "Adding Invoice Detail"
choose ?APDB:DetailType "Job"
type ?APDB:JobID "1004"
type ?APDB:CostCode "0400"
type ?APDB:Quantity "12"
type ?APDB:UnitCost "45.50"
press ?OK
window "Adding a Trade Invoice"
press ?Insert:3
window "Adding Invoice Detail"
type ?APDB:Quantity "1"
type ?APDB:UnitCost "310.00"
press ?OK
window "Adding a Trade Invoice"
press ?CalcTax
press ?OK
window "Accounts Payable Invoices"
press ?Close
)";

// The vendor, active: added when the script runs, after the demo's vendor
// deactivation has passed over the vendors without invoices.
void addVendor() {
    if (!openAll({&APV})) return;
    APV.VendorID = kVendor;
    if (APV.GET(APV.key("KEYVENDORID")) != 0) {
        // CLEAR wipes the id used for the lookup as well, so it is set again.
        APV.CLEAR();
        APV.VendorID = kVendor;
        APV.VendorName = "Wharfside Electric Supply";
        APV.Address = "9 Wharf St";
        APV.City = "Springfield";
        APV.State = "IL";
        APV.Zip = "62703";
        APV.Phone = "(217) 555-4410";
        APV.Contact = "Hana Okafor";
        APV.Type = "V";
        APV.Active = 1;
        APV.DueType = "N";
        APV.DueDays = 30;
        APV.DefaultAccount = "5900";
        APV.DefaultTax = 7.25;
        APV.ADD();
    }
    // A vendor left from an earlier run may have been deactivated since; it is made active again
    // before the script looks it up.
    if (APV.Active == 0) {
        APV.Active = 1;
        APV.PUT();
    }
    APV.CLOSE();
}

// Looks in the batch file and then in the posted one, since posting moves the invoice between
// them. Files that do not open answer false, the same as an invoice not found.
bool entered() {
    if (!openAll({&APIB, &API})) return false;
    bool found = false;
    for (rt::FileBase* file : {static_cast<rt::FileBase*>(&APIB), static_cast<rt::FileBase*>(&API)}) {
        file->SET();
        while (!found && file->NEXT() == 0)
            found = (file == &APIB ? APIB.InvoiceNo.str() : API.InvoiceNo.str()) == kInvoiceNo;
    }
    closeAll({&API, &APIB});
    return found;
}

}  // namespace

void seedDemoInvoices() {
    if (!openAll({&JCH, &JCC})) return;
    JCH.JobID = "1004";
    if (JCH.GET(JCH.key("KEYJOBID")) != 0) {
        JCH.CLEAR();
        JCH.JobID = "1004";
        JCH.JobName = "Harbor View Offices";
        JCH.Active = 1;
        JCH.ADD();
    }
    JCC.JobID = "1004";
    // The lookup goes by job and EntryMask, which is cost code 0400 followed by cost type M; the
    // new row must carry the same value to be found next time.
    JCC.EntryMask = "0400M";
    if (JCC.GET(JCC.key("KEYJOBCODETYPE")) != 0) {
        JCC.CLEAR();
        JCC.JobID = "1004";
        JCC.CostCode = "0400";
        JCC.CostType = "M";
        JCC.EntryMask = "0400M";
        JCC.Description = "Electrical fixtures";
        JCC.UnitName = "EA";
        JCC.CurrentBudget = rt::Decimal::fromText("5000.00");
        JCC.ADD();
    }
    closeAll({&JCC, &JCH});
}

int runInvoicesDemo(const std::vector<std::string>& commandLine) {
    // Checked before anything is added, so a repeated run neither touches the vendor nor enters
    // the invoice twice.
    if (entered()) return 0;
    std::printf("\nEntering a trade invoice in batch 1 under the script:\n%s\n", kInvoiceScript);
    addVendor();
    Script script;
    readScript(kInvoiceScript, script);
    return runUnder(*findProcedure("BrowseAPBatch"), script, commandLine);
}

void printDemoInvoice() {
    if (!openAll({&API, &APD})) return;
    API.SET();
    while (API.NEXT() == 0) {
        if (API.InvoiceNo.str() != kInvoiceNo) continue;
        std::printf("trade invoice %s: vendor %u, lines %s, tax %s, total %s, due %s, journal %d\n", kInvoiceNo,
                    unsigned(API.VendorID), API.PreTaxAmount.value().toText().c_str(),
                    API.Tax.value().toText().c_str(), API.ApprovedAmount.value().toText().c_str(),
                    rt::FORMAT(static_cast<long long>(API.DueDate), "@d2").c_str(), int(API.PostedJournalNo));
        const uint32_t invoice = API.InvoiceID;
        APD.CLEAR();
        APD.InvoiceID = invoice;
        // The condition stops the reading at the first detail row of another invoice.
        vlmap::ReadRowsWhile(APD, APD.key("KEYINVOICEID"), [&] { return APD.InvoiceID == invoice; }, [] {
            std::printf("  %-26s %10s tax %8s\n", APD.AccountDisplay.str().c_str(), APD.Amount.value().toText().c_str(),
                        APD.TaxAmount.value().toText().c_str());
            return true;
        });
    }
    closeAll({&APD, &API});
}

}  // namespace host
