#include "host/demo_vendor_lists.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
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
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/services.h"

namespace host {

namespace {

constexpr uint32_t kVendor = 1021;  // the vendor the demo's forms work on
constexpr const char* kAttached = "certificate-of-insurance.pdf";
constexpr const char* kSearched = "L-2";  // the prefix the invoice search looks for

int thisYear() { return rt::YEAR(rt::TODAY()); }

std::string attachedFile() {
    return (std::filesystem::path(rt::CLIP(DATAPATH().str())) / "demo-files" / kAttached).string();
}

void seedPurchaseOrders() {
    for (uint32_t n = 1; n <= 3; ++n) {
        POM.CLEAR();
        POM.POID = 9000 + n;
        POM.VendorID = kVendor;
        POM.PONumber = "PO-" + std::to_string(4400 + n);
        POM.IssueDate = rt::DATE(3 * n, 10, thisYear() - 1);
        POM.DefaultJob = "1001";
        POM.POAmount = rt::Decimal(2500 * int(n));
        POM.AmountReconciled = rt::Decimal(1000 * int(n - 1));
        POM.ADD();
    }
}

void seedCustomerAndEmployee() {
    ARC.CLEAR();
    ARC.CustomerID = 501;
    ARC.CustomerName = "Lakeview School District";
    ARC.Address1 = "800 Lake Shore Dr";
    ARC.City = "Peoria";
    ARC.State = "IL";
    ARC.Zip = "61603";
    ARC.ADD();
    PRE.CLEAR();
    PRE.EmployeeID = 12;
    PRE.LastName = "Ortiz";
    PRE.FirstName = "Maria";
    PRE.Address1 = "41 Cedar Ln";
    PRE.City = "Peoria";
    PRE.State = "IL";
    PRE.Zip = "61604";
    PRE.ADD();
    for (const char* account : {"220014471", "220098812"}) {
        PRDD.CLEAR();
        PRDD.EmployeeID = 12;
        PRDD.BankName = "First Prairie Bank";
        PRDD.Routing = "011000015";
        PRDD.Account = account;
        PRDD.ADD();
    }
}

void seedHistoryAndInvoices() {
    for (int back : {1, 2}) {
        APH.CLEAR();
        APH.VendorID = kVendor;
        APH.Year = uint16_t(thisYear() - back);
        APH.Amount = rt::Decimal(18400 - 2100 * back);
        APH.ADD();
    }
    // Twenty invoices before the vendor's recent ones, entered and posted: a
    // held one, the rest paid by hand check as they came; then one entered
    // twice and voided.
    const int count = 20;
    std::vector<books::Invoice> history;
    for (int k = 0; k < count; ++k) {
        const rt::Date date = daysBack(14 * (count - k) + 30);
        const std::string amount = rt::Decimal::fromUnits(84000 + 1250 * k, 2).toText(2);
        const bool held = k == count - 1;
        history.push_back({.vendor = kVendor,
                           .number = "L-" + std::to_string(2000 + k),
                           .date = date,
                           .amount = amount,
                           .description = k % 2 ? "Framing lumber" : "Hardware and fasteners",
                           .lines = {{.amount = amount, .account = "5000"}},
                           .paidBy = held ? std::nullopt
                                          : std::optional<books::HandCheck>({std::to_string(4100 + k), date, "1000"}),
                           .more = [held](InvoiceFields& invoice) {
                               invoice.HoldPayment = held ? 1 : 0;
                               invoice.HoldReason = held ? "Disputed quantity" : "";
                           }});
    }
    history.push_back({.vendor = kVendor,
                       .number = "L-3100",
                       .date = daysBack(300),
                       .amount = "640.00",
                       .description = "Entered twice",
                       .lines = {{.amount = "640.00", .account = "5000"}}});
    try {
        const std::vector<uint32_t> posted = books::postInvoices(kSeedBatch, history);
        books::voidInvoices({posted.back()}, "Entered twice");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot post the vendor's invoices: %s\n", e.what());
    }
}

bool ranBefore(std::string& caption) {
    if (!openAll({&IMG})) return false;
    const rt::KeyRef key = IMG.key("KEYTYPENUMERICID");
    IMG.CLEAR();
    IMG.Type = "APVendor";
    IMG.NumericID = kVendor;
    bool found = false;
    if (IMG.SET(key, key) == 0)
        while (!found && IMG.NEXT() == 0 && IMG.Type.str() == "APVendor" && IMG.NumericID == kVendor)
            found = rt::CLIP(IMG.FileName.str()) == attachedFile();
    if (found) caption = rt::CLIP(IMG.Caption.str());
    IMG.CLOSE();
    return found;
}

// The vendor form on the demo's vendor.
void changeDemoVendor() { changeVendorOnForm(kVendor); }

std::string formScript() {
    return "window \"Changing a Vendor\"\n"
           "choose ?CurrentTab \"Attachments\"\n"
           "press ?InsertImage\n"
           "file \"" + attachedFile() + "\"\n"
           "choose ?CurrentTab \"Invoice History\"\n"
           "choose ?SearchType \"Invoice #\"\n"
           "type ?SearchText \"" + kSearched + "\"\n"
           "press ?ViewInvoice\n"
           "press ?Cancel\n";
}

// The invoice the form showed last, by its number.
void printInvoiceFound() {
    if (!suite::wasCalled("OVVIEWAPINV") || !openAll({&API})) return;
    API.InvoiceID = uint32_t(std::stoul(suite::lastCall("OVVIEWAPINV").input("API:InvoiceID")));
    if (API.GET(API.key("KEYINVOICEID")) == 0)
        std::printf("invoice found by \"Invoice #\" %s: %s, %s\n", kSearched, API.InvoiceNo.str().c_str(),
                    API.Description.str().c_str());
    API.CLOSE();
}

}  // namespace

void seedDemoVendorLists() {
    if (!openAll({&APV, &API, &POM, &ARC, &PRE, &PRDD, &APH})) return;
    POM.CLEAR();
    POM.VendorID = kVendor;
    const bool seeded = POM.SET(POM.key("KEYVENDORID"), POM.key("KEYVENDORID")) == 0 && POM.NEXT() == 0 &&
                        POM.VendorID == kVendor;
    if (!seeded) {
        seedPurchaseOrders();
        seedCustomerAndEmployee();
        seedHistoryAndInvoices();
        std::filesystem::create_directories(std::filesystem::path(attachedFile()).parent_path());
        std::ofstream(attachedFile(), std::ios::binary) << "%PDF-1.4\n% certificate of insurance, Harbor Mutual\n%%EOF\n";
    }
    closeAll({&APH, &PRDD, &PRE, &ARC, &POM, &API, &APV});
}

int runVendorListsDemo(const std::vector<std::string>& commandLine) {
    std::string caption;
    if (ranBefore(caption)) {
        std::printf("\nThe vendor lists' demo ran in this company before: vendor %u has the attachment \"%s\"\n",
                    unsigned(kVendor), caption.c_str());
        return 0;
    }
    const std::string text = formScript();
    std::printf("\nThe vendor form's attachments and invoice search on vendor %u:\n%s\n", unsigned(kVendor),
                text.c_str());
    Script script;
    readScript(text, script);
    const Procedure form{"UpdateAPVendor", changeDemoVendor, cl::ChangeRecord, "change a demo vendor"};
    const int code = runUnder(form, script, commandLine);
    if (code != 0) return code;
    if (ranBefore(caption)) std::printf("attachment of vendor %u: \"%s\"\n", unsigned(kVendor), caption.c_str());
    printInvoiceFound();
    return code;
}

}  // namespace host
