/*
 * Holds the demo's steps in one ordered list and plays them until one answers other than 0. Most
 * steps are a single demo function from another header; the functions here join several calls
 * where a step needs a seeding, a second script or a printout as well. The steps work on the same
 * company, and later ones use what earlier ones entered or posted, so the list's order is part of
 * the demo.
 */
#include "host/demo_steps.h"

#include <cstdio>

#include "classlib/requests.h"
#include "host/demo_1099.h"
#include "host/demo_aging.h"
#include "host/demo_asof.h"
#include "host/demo_batch_import.h"
#include "host/demo_batch_posting.h"
#include "host/demo_cash_projection.h"
#include "host/demo_check_register.h"
#include "host/demo_check_run.h"
#include "host/demo_check_voids.h"
#include "host/demo_formmaker.h"
#include "host/demo_gst_report.h"
#include "host/demo_instant_check.h"
#include "host/demo_invoices.h"
#include "host/demo_liens.h"
#include "host/demo_pay_change.h"
#include "host/demo_pay_select.h"
#include "host/demo_po_invoice.h"
#include "host/demo_proof_list.h"
#include "host/demo_retention_invoice.h"
#include "host/demo_sub_invoice.h"
#include "host/demo_sub_status.h"
#include "host/demo_subcontracts.h"
#include "host/demo_tax_report.h"
#include "host/demo_vendor_form.h"
#include "host/demo_vendor_forms.h"
#include "host/demo_vendor_listings.h"
#include "host/demo_vendor_lists.h"
#include "host/demo_voids.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"

namespace host {
namespace {

// The vendor lookup as an invoice form runs it: the user searches for
// "lumber", takes the first vendor found and selects it.
const char* const kLookupScript = R"(window "Accounts Payable Vendors"
press ?Search
window "Search the Vendor File"
type ?SearchText "lumber"
press ?OK
window "Accounts Payable Vendors"
press ?Select
)";

int vendorLookup(const std::vector<std::string>& commandLine) {
    std::printf("\nRunning the vendor lookup under the script:\n%s\n", kLookupScript);
    Script script;
    readScript(kLookupScript, script);
    // A copy, so that asking for a selection does not change the registered procedure for later
    // steps that run the same browse.
    Procedure lookup = *findProcedure("BrowseAPVendor");
    lookup.request = cl::SelectRecord;
    int code = runUnder(lookup, script, commandLine);
    // The browse leaves the chosen vendor in the APV buffer, which is read only when the request
    // was completed; a script that ends without a choice prints nothing and still answers 0.
    if (code == 0 && GLOBALRESPONSE == cl::RequestCompleted)
        std::printf("chosen vendor: %u %s, %s, %s, %s %s\n", unsigned(APV.VendorID), APV.VendorName.str().c_str(),
                    APV.Address.str().c_str(), APV.City.str().c_str(), APV.State.str().c_str(), APV.Zip.str().c_str());
    return code;
}

// The lists are run only after the forms succeeded, and the first code other than 0 becomes the
// step's answer.
int vendorOnFile(const std::vector<std::string>& commandLine) {
    int code = runVendorFormsDemo(commandLine);
    return code == 0 ? runVendorListsDemo(commandLine) : code;
}

int postBatchOne(const std::vector<std::string>& commandLine) {
    int code = runInvoicesDemo(commandLine);
    if (code == 0) code = runBatchPostingDemo(commandLine);
    if (code != 0) return code;
    // Printed after the posting because the invoiced quantities come from posted invoices; before
    // it, the order would not yet show the invoice entered against it.
    printPurchaseOrder();
    printDemoInvoice();
    return 0;
}

int subcontractInvoices(const std::vector<std::string>& commandLine) {
    int code = runSubInvoiceDemo(commandLine);
    if (code != 0) return code;
    // Shown between entry and posting, so the printout gives the invoices as they were entered.
    printDemoSubInvoices();
    return postDemoSubInvoices(commandLine);
}

// The card payments and the check in parts are posted by the run.
int checkRun(const std::vector<std::string>& commandLine) {
    // When the seeding fails the step answers 1 and the check run is not started, since it is the
    // run that posts these payments.
    if (!seedDemoCheckVoids()) return 1;
    return runCheckRunDemo(commandLine);
}

}  // namespace

// The list is built on the first call and kept, so the reference stays valid to the end of the
// program. Moving a step can break later ones: the purchase-order invoice (6th) must be in batch 1
// before the posting (8th), the retention invoice (11th) needs that batch posted, and the proof
// list (17th) tags batches that the subcontract invoices (12th) and the void (13th) leave behind.
const std::vector<DemoStep>& demoSteps() {
    static const std::vector<DemoStep> steps = {
        {"Vendor lookup", vendorLookup},
        {"Vendor form", runVendorFormDemo},
        {"Form-maker check", runFormMakerDemo},
        {"A vendor's EFT, remit-to, hold and attachment", vendorOnFile},
        {"Invoice import", runBatchImportDemo},
        {"Purchase-order invoice", runPOInvoiceDemo},
        {"Instant check", runInstantCheckDemo},
        {"Batch posting", postBatchOne},
        {"Payment selection", runPaySelectDemo},
        {"Payment options", runPayChangeDemo},
        {"Retention invoice", runRetentionInvoiceDemo},
        {"Subcontract invoices", subcontractInvoices},
        {"Invoice void", runInvoiceVoidDemo},
        {"Check run", checkRun},
        {"Check void", runCheckVoidDemo},
        {"Check register", runCheckRegisterDemo},
        {"Proof list", runProofListDemo},
        {"Sales tax report", runTaxReportDemo},
        {"GST/PST report", runGstReportDemo},
        {"Aging reports", runAgingDemo},
        {"Co-payees and cash projection", runCashProjectionDemo},
        {"Vendor lists and labels", runVendorListingsDemo},
        {"Open as of", runAsOfDemo},
        {"Subcontract status", runSubcontractDemo},
        {"Subcontract status summary", runSubStatusDemo},
        {"1099 forms and file", run1099Demo},
        {"Lien waivers", runLienDemo},
    };
    return steps;
}

int runDemoSteps(const std::vector<std::string>& commandLine) {
    // The first failing step's code is handed back unchanged and the steps after it are not run,
    // because they would lack its records.
    for (const DemoStep& step : demoSteps())
        if (int code = step.run(commandLine); code != 0) return code;
    return 0;
}

}  // namespace host
