/*
 * Plays the vendor form twice by script, once to add a vendor through the entry wizard and once to
 * change an existing one, then reads back what the form saved. seedDemoVendorForm fills an empty
 * company with defaults, accounts, lists and invoices and has to come before runVendorFormDemo.
 * Both runs of the form work on the global APV record and are told by a request whether to insert
 * or to change. The new vendor's name doubles as the mark that the demo has already been played in
 * this company.
 */
#include "host/demo_vendor_form.h"

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/demo_books.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/vendors/services.h"

namespace host {

namespace {

constexpr uint32_t kChangedVendor = 1014;  // Birch Lumber Co.

// Blank due terms stand for a company not yet set up: once they are filled in, none of these
// settings is touched. The company record has to exist, as it is updated with PUT and not added.
void seedCompanyDefaults() {
    if (!vlmap::ReadCompanyRecord() || !rt::CLIP(SYS.DefaultDueTerms.str()).empty()) return;
    SYS.DefaultDueTerms = "Net 30";
    SYS.DefaultDueType = "N";
    SYS.DefaultDueDays = 30;
    SYS.DefaultDiscountTerms = "2% 10 Days";
    SYS.DefaultDiscountType = "N";
    SYS.DefaultDiscountDays = 10;
    SYS.DefaultDiscountRate = 2;
    SYS.APAccount = "2000";
    SYS.SPAccount = "2010";
    SYS.VendorChangeNotes = 1;
    SYS.DuplicateVendorCheck = 1;
    SYS.PUT();
}

// The first two are the accounts named as APAccount and SPAccount in the company record, and 5100
// is the one the seeded invoice lines are charged to. GLM has to be open.
void seedAccounts() {
    const std::pair<const char*, const char*> accounts[] = {
        {"2000", "Accounts Payable"}, {"2010", "Subcontracts Payable"}, {"5100", "Materials"}, {"5200", "Equipment Rental"}};
    for (const auto& [account, description] : accounts) {
        GLM.CLEAR();
        GLM.Account = account;
        GLM.Description = description;
        GLM.ADD();
    }
}

void seedVendorLists() {
    for (const char* value : {"Lumber", "Concrete", "Electrical", "Equipment"}) {
        DPL.CLEAR();
        DPL.FieldName = "APV Classification";
        DPL.Value = value;
        DPL.ADD();
    }
    USD.CLEAR();
    // Another name for the USD buffer, so File and the labels set through USD end up in the same
    // row.
    USERDEFRecord& labels = USD;
    labels.File = "APVendor";
    USD.U1 = "Union Local";
    USD.U2 = "Prequalified";
    USD.U3 = "Safety Rating";
    USD.ADD();
}

// The suite's contact row of each vendor that has one, and a few invoices
// entered and posted as the module posts them: three open, one paid by
// hand check.
void seedVendorRows() {
    std::vector<books::Invoice> invoices;
    // Runs on across the vendors and is not restarted, which keeps invoice and check numbers
    // apart. A vendor not on file is skipped before it uses up a number.
    uint32_t number = 0;
    for (uint32_t vendor : {uint32_t(1007), kChangedVendor, uint32_t(1021)}) {
        APV.VendorID = vendor;
        // The fetch also fills the APV buffer that the contact row below is copied from.
        if (APV.GET(APV.key("KEYVENDORID")) != 0) continue;
        CMM.CLEAR();
        CMM.EntityType = "V";
        CMM.EntityID = vendor;
        CMM.Name = APV.VendorName;
        CMM.Address1 = APV.Address;
        CMM.City = APV.City;
        CMM.State = APV.State;
        CMM.Zip = APV.Zip;
        CMM.ADD();
        for (const char* status : {"O", "O", "O", "P"}) {
            // The count goes up here, so the lines below already see the new value. Invoice 1 gets
            // 60 - 5 = 55 days back and 250.00, invoice 4 gets 40 days and 1,000.00, and invoice
            // 12, the last when all three vendors exist, gets 0 days and 3,000.00. A longer list
            // would make the days negative.
            const rt::Date date = daysBack(60 - 5 * int(++number));
            const std::string amount = rt::Decimal(250 * number).toText(2);
            const bool paid = std::string(status) == "P";
            invoices.push_back({.vendor = vendor,
                                .number = "B-" + std::to_string(vendor) + "-" + std::to_string(number),
                                .date = date,
                                .due = date + 30,
                                .amount = amount,
                                .description = "Building materials",
                                .lines = {{.amount = amount, .account = "5100"}},
                                .paidBy = paid ? std::optional<books::HandCheck>({std::to_string(3000 + number), date, "1000"})
                                               : std::nullopt,
                                .more = [status](InvoiceFields& invoice) { invoice.PayStatusFlag = status; }});
        }
    }
    postDemoInvoices(invoices);
}

// A new vendor entered step by step, then the wizard turned off again.
const char* const kAddScript = R"(window "Adding a Vendor"
press ?EntryWizard
type ?APV:VendorName "Oak Ridge Concrete"
type ?APV:Address "400 Quarry Rd"
type ?APV:City "Peoria"
type ?APV:State "IL"
type ?APV:Zip "61602"
press ?Next
type ?APV:FederalID "36-4101234"
press ?Next
press ?Next
press ?Next
press ?Next
press ?Next
press ?Next
press ?Next
press ?Next
press ?OK
press ?EntryWizard
press ?Cancel
)";

// A vendor moved, and its payments held.
const char* const kChangeScript = R"(window "Changing a Vendor"
type ?APV:Address "77 Industrial Pkwy"
choose ?CurrentTab "Miscellaneous"
press ?APV:HoldPayment
press ?OK
)";

// The vendor form on the vendor the demo changes.
void changeDemoVendor() { changeVendorOnForm(kChangedVendor); }

// Whether the demo's new vendor is in the company (the demo ran there before).
bool newVendorAdded() {
    // Looks the vendor up by the very name typed in kAddScript, so the two have to be changed
    // together. Answers false as well when the file cannot be opened.
    if (!openAll({&APV})) return false;
    APV.CLEAR();
    APV.VendorName = "Oak Ridge Concrete";
    const bool added = APV.GET(APV.key("KEYVENDORNAME")) == 0;
    APV.CLOSE();
    return added;
}

void printResults() {
    if (!openAll({&APV, &API, &NOTE})) return;
    APV.CLEAR();
    APV.VendorName = "Oak Ridge Concrete";
    if (APV.GET(APV.key("KEYVENDORNAME")) == 0) std::printf("new vendor: %u %s\n", unsigned(APV.VendorID), APV.VendorName.str().c_str());
    NOTE.CLEAR();
    NOTE.VendorID = kChangedVendor;
    const rt::KeyRef notes = NOTE.key("KEYVENDORID");
    // Positions at the vendor's first note. NEXT would read on into other vendors' notes, which is
    // why the loop below also checks the vendor.
    NOTE.SET(notes, notes);
    while (NOTE.NEXT() == 0 && NOTE.VendorID == kChangedVendor)
        if (rt::CLIP(NOTE.Heading.str()) == "Changes to Vendor") std::printf("note \"Changes to Vendor\":\n%s\n", NOTE.Note.str().c_str());
    int held = 0;
    // Reads all invoices from the start and adds 1 for each that belongs to the changed vendor and
    // is on hold.
    API.SET();
    while (API.NEXT() == 0) held += API.VendorID == kChangedVendor && API.HoldPayment == 1;
    std::printf("invoices of vendor %u put on hold: %d\n", unsigned(kChangedVendor), held);
    closeAll({&NOTE, &API, &APV});
}

}  // namespace

void seedDemoVendorForm() {
    // The vendor form's files, made where missing.
    rt::FileBase& receivables = Access.ARDETPRT.File();  // the form opens it, reading none of its fields
    if (!openAll({&SYS, &GLM, &DPL, &USD, &CMM, &API, &APV, &APH, &POM, &ARS, &PHO, &CON, &EXP, &ARC, &PRE, &PRDD, &JCH, &receivables})) return;
    // Seeding ends by posting invoices, so a company that has any is left alone, whether they come
    // from an earlier call or from elsewhere. The accounts go in before the invoices that name
    // them.
    if (API.RECORDS() == 0) {
        seedCompanyDefaults();
        seedAccounts();
        seedVendorLists();
        seedVendorRows();
    }
    closeAll({&receivables, &JCH, &PRDD, &PRE, &ARC, &EXP, &CON, &PHO, &ARS, &POM, &APH, &APV, &API, &CMM, &USD, &DPL, &GLM, &SYS});
}

int runVendorFormDemo(const std::vector<std::string>& commandLine) {
    // Playing the script again would enter a second vendor of the same name, so an earlier run is
    // only reported and counts as success.
    if (newVendorAdded()) {
        std::printf("\nThe vendor form's demo ran in this company before:\n");
        printResults();
        return 0;
    }
    std::printf("\nAdding a vendor through the wizard:\n%s\n", kAddScript);
    Script add;
    readScript(kAddScript, add);
    // A copy, so that setting the request to insert does not alter the entry findProcedure points
    // to.
    Procedure form = *findProcedure("UpdateAPVendor");
    form.request = cl::InsertRecord;
    int code = runUnder(form, add, commandLine);
    std::printf("\nChanging vendor %u:\n%s\n", unsigned(kChangedVendor), kChangeScript);
    Script change;
    readScript(kChangeScript, change);
    // Runs changeDemoVendor instead of the form itself, because the record has to be fetched
    // before the form opens on it. It is played only when the adding run answered 0.
    const Procedure changing{"UpdateAPVendor", changeDemoVendor, cl::ChangeRecord, "change a demo vendor"};
    if (code == 0) code = runUnder(changing, change, commandLine);
    if (code == 0) printResults();
    return code;
}

// Opens the form on one vendor for change. When the id is not on file the form is not shown and
// GLOBALREQUEST stays as it was; the file is closed either way.
void changeVendorOnForm(uint32_t vendorId) {
    Access.APVENDOR.Open();
    APV.VendorID = vendorId;
    if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0) {
        // Set directly before the call, as the form takes from it that the record in APV is to be
        // changed.
        GLOBALREQUEST = cl::ChangeRecord;
        UpdateAPVendor();
    }
    Access.APVENDOR.Close();
}

}  // namespace host
