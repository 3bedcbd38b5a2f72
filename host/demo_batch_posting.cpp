#include "host/demo_batch_posting.h"

#include <cstdio>
#include <tuple>

#include "classlib/file_manager.h"
#include "host/company.h"
#include "host/demo_books.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/company_record.h"

namespace host {

namespace {

constexpr const char* kAccounts[][3] = {
    {"1000", "Operating checking", "A"},   {"1090", "Company Visa card", "V"},
    {"1200", "Accounts receivable", "A"},  {"1250", "Retention receivable", "A"},
    {"2000", "Accounts payable", "L"},     {"2100", "Subcontracts payable", "L"},
    {"2200", "Retention payable", "L"},    {"3900", "Current earnings", "Q"},
    {"4000", "Job income", "I"},           {"4900", "Discounts taken", "I"},
    {"5000", "Materials", "E"},
    {"5150", "Labor costs", "E"},          {"5200", "Equipment costs", "E"},
    {"5300", "Subcontract costs", "E"},    {"5500", "Burden costs", "E"},
    {"5900", "Other expenses", "E"},       {"9999", "Missing accounts", "A"}};

// The company's control accounts, set where blank (every one of them: no
// posting of the demo meets the missing-accounts account), and its current
// period.
void setControlAccounts() {
    if (!vlmap::ReadCompanyRecord()) return;
    const auto setIfBlank = [](rt::Text<12>& field, const char* account) {
        if (field.str().empty()) field = account;
    };
    setIfBlank(SYS.APAccount, "2000");
    setIfBlank(SYS.SPAccount, "2100");
    setIfBlank(SYS.RetentionPayableAccount, "2200");
    setIfBlank(SYS.SubcontractCostAccount, "5300");
    setIfBlank(SYS.MaterialCostAccount, "5000");
    setIfBlank(SYS.GeneralCostAccount, "5900");
    setIfBlank(SYS.DiscountAccount, "4900");
    setIfBlank(SYS.LaborCostAccount, "5150");
    setIfBlank(SYS.EquipmentCostAccount, "5200");
    setIfBlank(SYS.BurdenCostAccount, "5500");
    setIfBlank(SYS.ARAccount, "1200");
    setIfBlank(SYS.RetentionReceivableAccount, "1250");
    setIfBlank(SYS.JobIncomeAccount, "4000");
    setIfBlank(SYS.CurrentEarningsAccount, "3900");
    setIfBlank(SYS.MissingAccount, "9999");
    if (SYS.POPrompt.str().empty()) SYS.POPrompt = "N";
    if (SYS.CurrentFiscalPeriod.value().isZero()) SYS.CurrentFiscalPeriod = rt::Decimal(demoPeriod(rt::TODAY()));
    SYS.PUT();
}

// The invoices the last journal posted and the journal's totals.
void printPosted() {
    if (!openAll({&SYS, &API, &GLT})) return;
    const int32_t journal = lastJournal();
    std::printf("posted invoices:\n");
    API.SET();
    while (API.NEXT() == 0)
        if (API.PostedJournalNo == journal)
            std::printf("  %-8s id %u vendor %u type %s %10s period %s journal %d\n", API.InvoiceNo.str().c_str(),
                    unsigned(API.InvoiceID), unsigned(API.VendorID), API.Type.str().c_str(),
                    API.ApprovedAmount.value().toText().c_str(), API.FPPostedLabel.str().c_str(),
                    int(API.PostedJournalNo));
    rt::Decimal debits, credits;
    readJournal(journal, [&] { (GLT.DebitCredit == "D" ? debits : credits) += GLT.Amount.value(); });
    std::printf("journal %d: debits %s, credits %s\n", int(journal), debits.toText(2).c_str(),
                credits.toText(2).c_str());
    closeAll({&GLT, &API, &SYS});
}

// Batch 1 was posted when it has a posting date.
bool postedBefore() {
    if (!openAll({&APB})) return false;
    APB.BatchID = 1;
    const bool posted = APB.GET(APB.key("KeyBatchID")) == 0 && APB.DateLastPosting != 0;
    APB.CLOSE();
    return posted;
}

constexpr const char* kPostingScript = R"(window "Accounts Payable Invoices"
choose ?BatchList 1
press ?DASTAG
press ?POST
press ?Close
)";

}  // namespace

void seedDemoLedger() {
    // The browses and the postings open most of the company's files: every
    // missing one is made, empty.
    for (cl::FileManager* manager : suite::data::fileManagers()) manager->File().CREATE();
    if (!openAll({&GLM, &SYS})) return;
    for (const auto& [account, description, type] : kAccounts) {
        GLM.Account = account;
        if (GLM.GET(GLM.key("KEYACCOUNT")) == 0) continue;
        GLM.CLEAR();
        GLM.Account = account;
        GLM.Description = description;
        GLM.AccountType = type;
        GLM.ADD();
    }
    GLM.CLOSE();
    try {
        books::addPeriods(demoPeriods());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot add the demo's fiscal periods: %s\n", e.what());
    }
    setControlAccounts();
    closeAll({&SYS});
}

void seedDemoBatchPosting() {
    if (!openAll({&APB})) return;
    APB.BatchID = 1;
    if (APB.GET(APB.key("KeyBatchID")) == 0 && APB.SortID == 0) {
        APB.SortID = 1;
        APB.UserID = "DMO";
        APB.DefaultInvoiceType = "T";
        APB.PUT();
    }
    APB.BatchID = 2;
    if (APB.GET(APB.key("KeyBatchID")) != 0) {
        APB.CLEAR();
        APB.BatchID = 2;
        APB.SortID = 2;
        APB.UserID = "DMO";
        APB.Description = "Monthly rent";
        APB.DefaultInvoiceType = "T";
        APB.Repeating = 1;
        APB.FrequencyType = 1;
        APB.Frequency2 = 1;
        APB.ADD();
    }
    APB.CLOSE();
}

int runBatchPostingDemo(const std::vector<std::string>& commandLine) {
    if (postedBefore()) {
        std::printf("\nThe posting's demo ran in this company before:\n");
        printPosted();
        return 0;
    }
    std::printf("\nPosting batch 1 from the batch browse under the script:\n%s\n", kPostingScript);
    Script script;
    readScript(kPostingScript, script);
    const int code = runUnder(*findProcedure("BrowseAPBatch"), script, commandLine);
    if (code == 0) printPosted();
    return code;
}

}  // namespace host
