/*
 * Plays subcontract invoicing through the batch browse by script, then reads the files back to
 * show the outcome. runSubInvoiceDemo seeds the records its script leans on and enters two
 * invoices, printDemoSubInvoices lists them with their payment rows, and postDemoSubInvoices posts
 * the batch by a second script and prints the journal. They hand nothing to one another but the
 * company's files, so entry has to come before listing and posting. Data passes through shared
 * record buffers such as APV and APIB, opened for each function's own reads and writes and closed
 * in reverse order.
 */
#include "host/demo_sub_invoice.h"

#include <cstdio>
#include <string>

#include "host/company.h"
#include "host/demo_books.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/picture.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vlmap/batches/services.h"

namespace host {

namespace {

// The scripts never name this number: they pick the batch by its description "Subcontracts", so
// that text has to stay the same in the seeding and in both scripts.
constexpr uint16_t kBatch = 8;
constexpr uint32_t kVendor = 1300;

// The subcontract bills to date 45,000.00 of 120,000.00 (30,000.00 billed
// before): 15,000.00 with 1,500.00 retention, 250.00 backcharged to job
// 1002 and the 2 % surcharge accepted. The second bills 5,000.00 paid by
// check 2001.
constexpr const char* kScript = R"(window "Accounts Payable Invoices"
choose ?BatchList "Subcontracts"
press ?Insert
window "Invoice Type"
press ?Subcontract
window "Adding a Subcontract Invoice"
type ?APIB:JobID "1001"
type ?APIB:CostCode "0600"
answer 1 "general liability insurance will expire"
answer 2 "workers comp insurance expired"
answer 1 "Important Vendor Note"
type ?APIB:InvoiceNo "RF-101"
type ?BilledToDate "45000"
choose ?Sheet 2
choose ?APIB:BackChargeAccountType "Job"
type ?BackChargeJob "1002"
type ?BackChargeCostCode "0500S"
type ?APIB:BackCharged "250"
press ?OK
answer 1 "general liability insurance will expire"
answer 1 "Important Vendor Note"
window "Accounts Payable Invoices"
press ?Insert
window "Invoice Type"
press ?Subcontract
window "Adding a Subcontract Invoice"
type ?APIB:JobID "1001"
type ?APIB:CostCode "0600"
answer 1 "general liability insurance will expire"
answer 1 "workers comp insurance expired"
answer 1 "Important Vendor Note"
type ?APIB:InvoiceNo "RF-102"
type ?ThisInvoiceAmount "5000"
press ?PayHandCheck
type ?APIB:CheckNo "2001"
press ?PrintCheck
answer 2 "Print Check?"
answer 2 "Indicate Number of Copies"
window SwapPaperWindowAP
press ?Continue
window "Printing Report"
window "Generating PDF"
window "Printing Report"
window "Generating PDF"
window SwapPaperWindowAP
press ?Continue
answer 1 "Remember Check Number?"
answer 1 "Print Lien Waiver?"
window "Print Lien Waiver Forms"
press ?CLOSE
window "Adding a Subcontract Invoice"
press ?OK
answer 1 "general liability insurance will expire"
answer 1 "Important Vendor Note"
answer 1 "Remember to Post This Invoice!"
window "Accounts Payable Invoices"
press ?CHANGEDATES
window "Invoice Date Change"
press ?ChangeType:Add
type ?Days "30"
press ?OK
answer 1 "Process Complete"
window "Accounts Payable Invoices"
press ?Close
)";

// Batch 8 posted: its invoices' dates moved on lie in an open period.
constexpr const char* kPostingScript = R"(window "Accounts Payable Invoices"
choose ?BatchList "Subcontracts"
press ?DASTAG
press ?POST
press ?Close
)";

// Adds a ledger account unless the number is on file; one that is found keeps its description and
// type. GLM has to be open already. The account is set twice because CLEAR also wipes the number
// used for the lookup.
void addAccount(const char* account, const char* description, const char* type) {
    GLM.Account = account;
    if (GLM.GET(GLM.key("KEYACCOUNT")) == 0) return;
    GLM.CLEAR();
    GLM.Account = account;
    GLM.Description = description;
    GLM.AccountType = type;
    GLM.ADD();
}

}  // namespace

void seedDemoSubInvoices() {
    if (!openAll({&APB, &JCH, &JCC, &GLM, &APV, &EXP, &NOTE, &APIPB, &APLW, &APIB, &API})) return;
    for (const char* job : {"1001", "1002"}) {  // the subcontract's job and the backcharged one, active
        JCH.JobID = job;
        // Only a job that is found and inactive is rewritten; a job not on file is passed over,
        // not made.
        if (JCH.GET(JCH.key("KEYJOBID")) == 0 && JCH.Active == 0) {
            JCH.Active = 1;
            JCH.PUT();
        }
    }
    APB.BatchID = kBatch;
    if (APB.GET(APB.key("KEYBATCHID")) != 0) {
        APB.CLEAR();
        APB.BatchID = kBatch;
        APB.Description = "Subcontracts";
        APB.CheckingAccount = "1000";
        APB.ADD();
    }
    addAccount("2150", "Subcontracts Payable", "L");
    JCC.JobID = "1001";
    // The lookup goes by job and EntryMask, which joins cost code and cost type: "0600" and "S"
    // give "0600S". After the CLEAR all of these are set again for the new row.
    JCC.EntryMask = "0600S";
    if (JCC.GET(JCC.key("KEYJOBCODETYPE")) != 0) {
        JCC.CLEAR();
        JCC.JobID = "1001";
        JCC.CostCode = "0600";
        JCC.CostType = "S";
        JCC.EntryMask = "0600S";
        JCC.Description = "Framing";
        JCC.OriginalBudget = rt::Decimal::fromText("115000.00");
        JCC.OriginalContract = rt::Decimal::fromText("110000.00");
        JCC.CurrentBudget = rt::Decimal::fromText("120000.00");
        // The first invoice's figures rest on this amount and the rate below: 45,000.00 billed to
        // date less 30,000.00 leaves 15,000.00, and 10 % of that is the 1,500.00 retention.
        JCC.CostToDate = rt::Decimal::fromText("30000.00");
        JCC.RetentionRate = rt::Decimal::fromText("10");
        JCC.VendorNo = kVendor;
        JCC.ADD();
    }
    APV.VendorID = kVendor;
    if (APV.GET(APV.key("KEYVENDORID")) != 0) {
        const rt::Date today = rt::TODAY();
        APV.CLEAR();
        APV.VendorID = kVendor;
        APV.VendorName = "Ridgeline Framing";
        APV.Address = "400 Mill Rd";
        APV.City = "Springfield";
        APV.State = "IL";
        APV.Type = "S";
        APV.Active = 1;
        APV.DueType = "N";
        APV.DueDays = 30;
        APV.SPAccount = "2150";
        APV.WCompFile = 1;
        // Twenty days past, while LiabExpire lies twenty days ahead: the script answers one
        // message for insurance that has expired and another for insurance that will expire.
        // Moving either date across today would put the messages out of step with the script.
        APV.WCompExpire = today - 20;
        APV.WCompSurcharge = rt::Decimal::fromText("2");
        APV.LiabFile = 1;
        APV.LiabExpire = today + 20;
        APV.WarnAdvance = 1;
        APV.WarnInvoice = 1;
        APV.PrintLienWaiver = 1;
        APV.ADD();
        // Written only along with a new vendor, so a repeated run adds no second note. The
        // script's "Important Vendor Note" answers count on the vendor having one.
        NOTE.CLEAR();
        NOTE.VendorID = kVendor;
        NOTE.RemindType = 1;
        NOTE.Heading = "Lien waivers";
        NOTE.Note = "Send a lien waiver with every check.";
        NOTE.Date = today;
        NOTE.ADD();
    }
    closeAll({&API, &APIB, &APLW, &APIPB, &NOTE, &EXP, &APV, &GLM, &JCC, &JCH, &APB});
}

// Seeding comes before the script, which chooses the batch, job, cost code and backcharged job by
// values that have to be on file by then.
int runSubInvoiceDemo(const std::vector<std::string>& commandLine) {
    std::printf("\nEntering two subcontract invoices in batch %u under the script:\n%s\n", unsigned(kBatch), kScript);
    seedDemoSubInvoices();
    Script script;
    readScript(kScript, script);
    // The copies printed are counted from the call log.
    suite::clearCallLog();
    // The result of findProcedure is dereferenced at once, so the name has to be one it knows.
    const int code = runUnder(*findProcedure("BrowseAPBatch"), script, commandLine);
    int copies = 0;
    // Each comparison adds 1 or 0, which leaves the number of PrintAPChecks calls logged since the
    // log was cleared.
    for (const suite::Call& call : suite::callLog()) copies += call.procedure == "PrintAPChecks";
    if (code == 0) std::printf("instant check 2001: %d copies printed\n", copies);
    return code;
}

// Walks APIB from its start and filters by type only, not by batch, so a subcontract invoice in
// another batch is listed too. Nothing is printed when either file cannot be opened.
void printDemoSubInvoices() {
    if (!openAll({&APIB, &APIPB})) return;
    APIB.SET();
    while (APIB.NEXT() == 0) {
        if (APIB.Type != "S") continue;
        std::printf("subcontract invoice %s of %s: job %s %s, vendor %u, approved %s, retention %s, backcharged %s, "
                    "surcharge %s, checks printed %d\n",
                    APIB.InvoiceNo.str().c_str(), rt::FORMAT(static_cast<long long>(APIB.InvoiceDate), "@d2").c_str(),
                    APIB.JobID.str().c_str(), APIB.CostCode.str().c_str(),
                    unsigned(APIB.VendorID), APIB.ApprovedAmount.value().toText().c_str(),
                    APIB.Retention.value().toText().c_str(), APIB.BackCharged.value().toText().c_str(),
                    APIB.WCSurchargeAmount.value().toText().c_str(), int(APIB.CheckPrintCount));
        // The id is copied out of the APIB buffer before the payment rows are read. The callback
        // takes no parameter: it prints whichever row stands in APIPB when it is called.
        const uint32_t invoice = APIB.InvoiceID;
        vlmap::ReadInvoiceRows(APIPB, invoice, [] {
            std::printf("  payment: check %s from %s, paid %s, discount %s\n", APIPB.CheckNumber.str().c_str(),
                        APIPB.CheckingAccount.str().c_str(), APIPB.AmountPaid.value().toText().c_str(),
                        APIPB.Discount.value().toText().c_str());
            return true;
        });
    }
    closeAll({&APIPB, &APIB});
}

// The answer is the script's code alone. If SYS or GLT cannot be opened after a good run, the
// listing is dropped and 0 is still answered.
int postDemoSubInvoices(const std::vector<std::string>& commandLine) {
    std::printf("\nPosting batch %u under the script:\n%s\n", unsigned(kBatch), kPostingScript);
    Script script;
    readScript(kPostingScript, script);
    const int code = runUnder(*findProcedure("BrowseAPBatch"), script, commandLine);
    if (code != 0 || !openAll({&SYS, &GLT})) return code;
    // Asked right after the script, so that the last journal is the one this posting made.
    // readJournal then calls back with each line in the GLT buffer.
    const int32_t journal = lastJournal();
    std::printf("ledger lines of journal %d:\n", int(journal));
    readJournal(journal, [] {
        std::printf("  %-5s %s %10s period %-4s check %-6s %s\n", GLT.Account.str().c_str(),
                    GLT.DebitCredit.str().c_str(), GLT.Amount.value().toText(2).c_str(), GLT.FPLabel.str().c_str(),
                    GLT.CheckNo.str().c_str(), rt::CLIP(GLT.Description.str()).c_str());
    });
    closeAll({&GLT, &SYS});
    return code;
}

}  // namespace host
