#include "host/demo_check_run.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/company.h"
#include "host/demo_books.h"
#include "host/demo_report_pdf.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/payments/pay_types.h"

namespace host {

namespace {

constexpr const char* kChecking = "1000";

enum : uint32_t {
    kSteel = 2301,     // twenty invoices: more stub lines than the stub holds
    kMasonry = 2302,   // lien waivers on its job payments
    kGlass = 2309,     // paid by EFT
    kElectric = 2310,  // paid by EFT
};

struct DemoRunVendor {
    uint32_t id;
    const char* name;
    const char* address;
    const char* city;
};

constexpr DemoRunVendor kRunVendors[] = {
    {kSteel, "Prairie Steel Supply", "410 Foundry Road", "Peoria"},
    {kMasonry, "Cornerstone Masonry", "77 Quarry Lane", "Decatur"},
    {2303, "Bluestem Landscaping", "9 Meadow Drive", "Normal"},
    {2304, "Capitol Drywall", "1200 State Street", "Springfield"},
    {2305, "Heartland Insulation", "33 Mill Road", "Champaign"},
    {2306, "Ironwood Millwork", "5 Timber Court", "Bloomington"},
    {2307, "Riverbend Paving", "800 Levee Road", "Pekin"},
    {2308, "Two Rivers Painting", "61 Canal Street", "Ottawa"},
    {kGlass, "Lakeside Glass", "14 Harbor Way", "Chicago"},
    {kElectric, "Metro Electric", "250 Grid Avenue", "Joliet"},
};

struct DemoRunPayment {
    uint32_t vendor;
    const char* number;
    const char* amount;
    const char* job;
};

constexpr DemoRunPayment kRunPayments[] = {
    {kMasonry, "CM-1101", "3400.00", "1001"}, {kMasonry, "CM-1102", "1250.00", "1002"},
    {2303, "BL-77", "860.00", ""},            {2304, "CD-2290", "4125.50", "1001"},
    {2305, "HI-514", "1980.00", ""},          {2306, "IM-3003", "2740.25", "1003"},
    {2307, "RP-118", "6300.00", ""},          {2308, "TR-4471", "1575.00", "1002"},
    {kGlass, "LG-9020", "2210.00", ""},       {kElectric, "ME-6612", "3890.40", "1003"},
};

bool eftVendor(uint32_t vendor) { return vendor == kGlass || vendor == kElectric; }

// The jobs' materials, which the run's job invoices are billed to.
constexpr const char* kMaterials = "0100M";

// A posted invoice of one line, on the job when it names one.
books::Invoice runInvoice(uint32_t id, uint32_t vendor, const std::string& number, const rt::Decimal& amount,
                          const std::string& job) {
    const std::string total = amount.toText(2);
    return {.id = id,
            .vendor = vendor,
            .number = number,
            .date = daysBack(20),
            .due = rt::TODAY() + 10,
            .amount = total,
            .job = job,
            .description = "Materials and labour",
            .apAccount = "2000",
            .spAccount = "2100",
            .lines = {job.empty() ? books::Line{.amount = total, .account = "5000"}
                                  : books::Line{.amount = total, .job = job, .costCode = kMaterials}}};
}

void addRunVendor(const DemoRunVendor& v) {
    APV.CLEAR();
    APV.VendorID = v.id;
    APV.VendorName = v.name;
    APV.Address = v.address;
    APV.City = v.city;
    APV.State = "IL";
    APV.Zip = "61701";
    APV.Active = 1;
    APV.Type = "V";
    APV.PrintLienWaiver = v.id == kMasonry ? 1 : 0;
    if (APV.ADD() != 0 || !eftVendor(v.id)) return;
    PRDD.CLEAR();
    PRDD.VendorID = v.id;
    PRDD.BankName = "Lakeshore Savings Bank";
    PRDD.Routing = "071000013";
    PRDD.Account = v.id == kGlass ? "5520019" : "5520027";
    PRDD.Type = "C";
    PRDD.PreNoteStatus = 1;
    PRDD.ADD();
}

// The run's company: the checking account as the default, the current
// period, one copy of each check.
bool prepareCompany() {
    if (!openAll({&SYS})) return false;
    if (vlmap::ReadCompanyRecord()) {
        SYS.CheckingAccount = kChecking;
        SYS.CurrentFiscalPeriod = rt::Decimal(demoPeriod(rt::TODAY()));
        SYS.CheckCopies = 1;
        SYS.PUT();
    }
    SYS.CLOSE();
    return true;
}

// The checking account's balance to draw on, in the last fiscal period
// (where the run reads the account's balance): brought in from before the
// demo's books, so it is declared as the account's opening balance there.
bool openChecking() {
    if (!openAll({&GLF})) return false;
    GLF.CLEAR();
    const bool found = GLF.SET(GLF.key("KEYFISCALPERIODDOWN")) == 0 && GLF.NEXT() == 0;
    const uint16_t period = GLF.FiscalPeriod;
    GLF.CLOSE();
    if (!found) return false;
    try {
        books::openingBalance(kChecking, period, rt::Decimal(250000));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot open the checking account: %s\n", e.what());
        return false;
    }
    std::printf("checking account %s holds 250,000.00 to draw on in period %u, its opening balance declared in %s\n",
                kChecking, unsigned(period), books::kOpeningBalancesFile);
    return true;
}

// The run's invoices, posted, each selected for payment in full.
bool seedCheckRun() {
    if (!openAll({&APV, &PRDD})) return false;
    for (const DemoRunVendor& v : kRunVendors) addRunVendor(v);
    closeAll({&PRDD, &APV});
    std::vector<books::Invoice> invoices;
    uint32_t id = 71001;
    for (int n = 1; n <= 20; ++n)
        invoices.push_back(runInvoice(id++, kSteel, "PS-" + std::to_string(5000 + n), rt::Decimal(100 + 15 * n), ""));
    for (const DemoRunPayment& p : kRunPayments)
        invoices.push_back(runInvoice(id++, p.vendor, p.number, rt::Decimal::fromText(p.amount), p.job));
    try {
        for (const char* job : {"1001", "1002", "1003"}) books::costCode(job, kMaterials, "Materials");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot add the jobs' materials: %s\n", e.what());
        return false;
    }
    if (!openChecking() || !postDemoInvoices(invoices) || !openAll({&API, &APD, &APIP, &APDP})) return false;
    bool paid = true;
    for (const books::Invoice& invoice : invoices)
        paid = payInFull(invoice.id, eftVendor(invoice.vendor) ? vlmap::PayByEft : vlmap::PayByCheck) && paid;
    closeAll({&APDP, &APIP, &APD, &API});
    return paid && prepareCompany();
}

// The pages of the file filed in the IMAGES row in the buffer; 0 when it
// cannot be read.
int filedPages() {
    EXTRACTIMAGEFILE();
    const std::string file = rt::CLIP(PDFFILENAME.str());
    return file.empty() ? 0 : PdfPages(file);
}

// Each check and voucher the run posted (the checking account's lines of the
// last journal), and each PDF filed with a ledger line.
void printPosted() {
    if (!openAll({&SYS, &GLT, &IMG, &APLW})) return;
    const int32_t journal = lastJournal();
    std::printf("checks and vouchers posted in journal %d:\n", int(journal));
    readJournal(journal, [] {
        if (rt::CLIP(GLT.Account.str()) == kChecking)
            std::printf("  %-8s %s %12s  %s\n", GLT.CheckNo.str().c_str(), GLT.DebitCredit.str().c_str(),
                        GLT.Amount.value().toText(2).c_str(), rt::CLIP(GLT.Description.str()).c_str());
    });
    // A check's file is filed with each of its ledger lines: shown once,
    // with its pages (the check, then any stub continuation sheets).
    std::printf("check files filed:\n");
    std::string last;
    IMG.SET();
    while (IMG.NEXT() == 0) {
        const std::string file = rt::CLIP(IMG.FileName.str());
        if (rt::CLIP(IMG.Type.str()) != "GLTrans" || file == last) continue;
        const int pages = filedPages();
        std::printf("  %s: %d page%s\n", rt::CLIP(IMG.Caption.str()).c_str(), pages, pages == 1 ? "" : "s");
        last = file;
    }
    std::printf("lien waiver rows of the run:\n");
    APLW.SET();
    while (APLW.NEXT() == 0)
        if (APLW.CurrentRun == 1)
            std::printf("  vendor %u check %s job %s: %s\n", unsigned(APLW.VendorID),
                        rt::CLIP(APLW.CheckNumber.str()).c_str(), rt::CLIP(APLW.JobID.str()).c_str(),
                        APLW.Amount.value().toText(2).c_str());
    closeAll({&APLW, &IMG, &GLT, &SYS});
}

constexpr const char* kCheckRunScript = R"(window "Check Printing"
press ?OKBUTTON
window "Swap Paper"
press ?CONTINUE
window "Printing Report"
window "Generating PDF"
window "Electronic Funds Transfer Vouchers"
choose ?VOUCHERPAPER 2
press ?CONTINUE
window "Printing Report"
window "Generating PDF"
answer 1 "Check Printing"
window "Swap Paper"
press ?CONTINUE
window "Generating Report"
window "Print Preview"
press ?Close
window "Generating PDF"
window "Storing Check Images ..."
answer 2 "Print Lien Waivers"
)";

}  // namespace

bool prepareDemoCheckRun() { return openChecking() && prepareCompany(); }

int runCheckRunDemo(const std::vector<std::string>& commandLine) {
    if (!seedCheckRun()) return 1;
    std::printf("\nPrinting and posting the check run from CheckOptions under the script:\n%s\n", kCheckRunScript);
    Script script;
    readScript(kCheckRunScript, script);
    const int code = runUnder(*findProcedure("CheckOptions"), script, commandLine);
    if (code == 0) printPosted();
    return code;
}

}  // namespace host
