/*
 * Lays down the demo company's rows by calling one seeding function after another in a fixed
 * order. No result is checked between the calls.
 */
#include "host/demo_company.h"

#include "host/company.h"
#include "host/demo_batch_import.h"
#include "host/demo_batch_posting.h"
#include "host/demo_check_forms.h"
#include "host/demo_check_register.h"
#include "host/demo_formmaker.h"
#include "host/demo_gst_report.h"
#include "host/demo_invoices.h"
#include "host/demo_po_invoice.h"
#include "host/demo_proof_list.h"
#include "host/demo_retention_invoice.h"
#include "host/demo_tax_report.h"
#include "host/demo_vendor_form.h"
#include "host/demo_vendor_forms.h"
#include "host/demo_vendor_lists.h"
#include "host/demo_voids.h"

namespace host {

void seedDemoCompany() {
    seedDemoLedger();
    seedDemoJobs();
    seedDemoVendors();
    seedDemoVendorForm();
    // This step and the next both go through seedDemoCheckingAccount, which keeps the check and
    // voucher numbers an account already has.
    seedDemoCheckForms();
    seedDemoFormMaker();
    seedDemoVendorForms();
    seedDemoVendorLists();
    seedDemoBatchImport();
    seedDemoBatchPosting();
    seedDemoPurchaseOrder();
    seedDemoInvoices();
    seedDemoRetentionInvoice();
    seedDemoVoids();
    // The format names account 1000, whose bank the check forms step has set up by now.
    seedDemoCheckRegister();
    seedDemoProofList();
    seedDemoTaxReport();
    seedDemoGstReport();
}

}  // namespace host
