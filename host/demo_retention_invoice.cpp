/*
 * Enters a retention payment invoice on one subcontract, posts its batch, and prints the
 * contract's invoices with the journal totals. The seeding prepares the job and its cost code
 * first; the run then plays two scripts in turn, the entry form and the batch browse, and the
 * second starts only when the first answered 0. The invoice file itself records that the demo has
 * run: once a type "R" invoice of the job is found, the result is only shown.
 */
#include "host/demo_retention_invoice.h"

#include <cstdio>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/decimal.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/invoices/services.h"

namespace host {

namespace {

// The entry script below repeats this job and the cost code as plain text, so a change here has to
// be made there too.
constexpr const char* kJob = "1001";
constexpr const char* kCostCode = "0300S";
constexpr uint32_t kSubcontractor = 1028;

// The earlier invoices of the contract with their retention, and the
// journals' totals.
void printContract() {
    if (!openAll({&API, &GLT})) return;
    std::printf("invoices of job %s, cost code %s:\n", kJob, kCostCode);
    // Set without a key, so the whole file is read and the job and cost code are compared row by
    // row.
    API.SET();
    while (API.NEXT() == 0)
        if (API.JobID == kJob && API.CostCode == kCostCode)
            std::printf("  %-8s type %s retention %8s billed %8s to be posted %8s pay status %s\n",
                        API.InvoiceNo.str().c_str(), API.Type.str().c_str(), API.Retention.value().toText().c_str(),
                        API.RetentionBillingsApplied.value().toText().c_str(),
                        API.RetentionToBePosted.value().toText().c_str(), API.PayStatusFlag.str().c_str());
    // These add up the whole of GLT, not just this contract; a row that is not marked "D" counts
    // as a credit.
    rt::Decimal debits, credits;
    GLT.SET();
    while (GLT.NEXT() == 0) (GLT.DebitCredit == "D" ? debits : credits) += GLT.Amount.value();
    std::printf("all journals: debits %s, credits %s\n", debits.toText(2).c_str(), credits.toText(2).c_str());
    closeAll({&GLT, &API});
}

// A retention payment invoice of the contract was posted.
bool releasedBefore() {
    if (!openAll({&API})) return false;
    bool found = false;
    API.SET();
    while (API.NEXT() == 0 && !found) found = API.Type == "R" && API.JobID == kJob;
    API.CLOSE();
    return found;
}

// UpdateAPRetInvoice as the batch browse runs it for a new invoice of
// batch 1.
void enterInBatch1() {
    Access.APBATCH.Open();
    APB.BatchID = 1;
    // The form opens only when batch 1 is found, with its record in the buffer; the invoice buffer
    // is cleared and the insert request set just before the call.
    if (Access.APBATCH.TryFetch(APB.key("KEYBATCHID")) == 0) {
        APIB.CLEAR();
        GLOBALREQUEST = uint8_t(cl::InsertRecord);
        UpdateAPRetInvoice();
    }
    Access.APBATCH.Close();
}

// Pays 1000.00 of the retention held; answer 1 chooses the method by which it is spread over the
// earlier invoices.
constexpr const char* kEntryScript = R"(window "Adding a Retention Payment Invoice"
type ?APIB:JobID 1001
type ?APIB:CostCode 0300S
type ?APIB:InvoiceNo RET-0300
type ?ThisInvoiceAmount 1000.00
answer 1 "Select Method for Apportioning Payment"
press ?OK
)";

constexpr const char* kPostingScript = R"(window "Accounts Payable Invoices"
choose ?BatchList 1
press ?DASTAG
press ?POST
press ?Close
)";

}  // namespace

void seedDemoRetentionInvoice() {
    if (!openAll({&JCH, &JCC})) return;
    JCH.JobID = kJob;
    // A job that is missing is not added, and one already active is not written again.
    if (JCH.GET(JCH.key("KEYJOBID")) == 0 && JCH.Active == 0) {
        JCH.Active = 1;
        JCH.PUT();
    }
    JCC.JobID = kJob;
    JCC.EntryMask = kCostCode;
    // Only a cost code with no vendor gets the subcontractor; one that has a vendor keeps it and
    // its description.
    if (JCC.GET(JCC.key("KEYJOBCODETYPE")) == 0 && JCC.VendorNo == 0) {
        JCC.VendorNo = kSubcontractor;
        JCC.Description = "Electrical subcontract";
        JCC.PUT();
    }
    closeAll({&JCC, &JCH});
}

int runRetentionInvoiceDemo(const std::vector<std::string>& commandLine) {
    if (releasedBefore()) {
        std::printf("\nThe retention payment's demo ran in this company before:\n");
        printContract();
        return 0;
    }
    std::printf("\nEntering a retention payment invoice in batch 1 under the script:\n%s\n", kEntryScript);
    Script entry;
    readScript(kEntryScript, entry);
    const Procedure form{"UpdateAPRetInvoice", enterInBatch1, 0, "a new retention payment invoice in batch 1"};
    int code = runUnder(form, entry, commandLine);
    // Without a saved invoice there is nothing new to post, so the posting script is not played.
    if (code != 0) return code;
    std::printf("\nPosting batch 1 again under the script:\n%s\n", kPostingScript);
    Script posting;
    readScript(kPostingScript, posting);
    code = runUnder(*findProcedure("BrowseAPBatch"), posting, commandLine);
    if (code == 0) printContract();
    return code;
}

}  // namespace host
