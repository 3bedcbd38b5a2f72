// The procedures of invoice entry exported by name.

#include "classlib/requests.h"
#include "vlmap/vendors/change_remit_to_location.h"
#include "suite/data/invoice_files.h"
#include "vlmap/invoices/date_change_limits.h"
#include "vlmap/invoices/invoice_payment_rows.h"
#include "vlmap/invoices/reconcile_po_detail.h"
#include "vlmap/invoices/serial_numbers.h"
#include "vlmap/invoices/select_trade_sub.h"
#include "vlmap/invoices/update_ap_inv.h"
#include "vlmap/invoices/update_ap_ret_invoice.h"
#include "vlmap/invoices/update_ap_sub_invoice.h"
#include "vlmap/procedures.h"

namespace {
// The third value is the request the procedure serves: ReconcilePODetail changes an existing line
// and its window turns away inserts and deletes, UpdateAPSubInvoice inserts, and 0 stands where no
// request applies.
constexpr suite::ExportedProcedure exported[] = {
    {"ReconcilePODetail", ReconcilePODetail, cl::ChangeRecord, "what this invoice bills on a purchase-order line",
     "Reconciling Purchase Order Detail"},
    {"EditSerialNo", EditSerialNo, 0, "enter one serial number", "Inserting a Serial Number"},
    {"SelectTradeSub", SelectTradeSub, 0, "ask which type of invoice to enter", "Invoice Type"},
    {"ChangeRemitToLocation", ChangeRemitToLocation, 0, "choose where an invoice's payment is sent",
     "Remit To Location"},
    {"DateChangeLimits", DateChangeLimits, 0, "move the dates of the invoices in the tagged batches",
     "Invoice Date Change"},
    {"UpdateAPSubInvoice", UpdateAPSubInvoice, cl::InsertRecord,
     "a subcontract invoice of the batch in APBATCH: billed on its job and cost code, paid by hand check or card",
     "Adding a Subcontract Invoice"},
};
// RebuildInvoicePaymentRows needs the invoice as an argument, so its row wraps it in a lambda that
// passes the APIB buffer. Having no captures, the lambda fits the same argument-free shape as the
// other rows.
constexpr suite::ExportedProcedure unlisted[] = {
    {"UpdateAPInv", UpdateAPInv, cl::InsertRecord, "a trade invoice of the batch in APBATCH", "Trade Invoice Entry"},
    {"UpdateAPRetInvoice", UpdateAPRetInvoice, cl::InsertRecord,
     "a retention payment invoice of the batch in APBATCH", "Retention Payment Invoice Entry"},
    {"RebuildInvoicePaymentRows", [] { vlmap::RebuildInvoicePaymentRows(APIB); }, 0,
     "the payment rows of the batch invoice in the APINVB buffer, rebuilt as its save rebuilds them"},
};
}  // namespace

// The qualified names define variables already declared in namespace vlmap; without that
// declaration these lines would not compile. The arrays have static storage, so they last for the
// whole run.
const suite::ProcedureTable vlmap::invoiceProcedures = exported;
const suite::ProcedureTable vlmap::unlistedInvoiceProcedures = unlisted;
