#pragma once
// What the other subsystems use of invoice entry: the values the invoice
// forms hand over and remember, the vendor's terms and warnings, the pay
// type's rules, the instant check with its log line, the payment rows of a
// saved invoice and their check, the paper-swap and vendor information
// windows, the invoice line form, purchase-order reconciliation and the
// spreading of the invoice's taxes. The invoice forms and the two batch
// windows below are declared here too; a subsystem below this one opens them
// by name (vlmap::RunProcedure).
// Other subsystems include this header, not the folder's others.

#include "vlmap/invoices/date_change_limits.h"
#include "vlmap/invoices/instant_check.h"
#include "vlmap/invoices/instant_check_log.h"
#include "vlmap/invoices/invoice_payment_rows.h"
#include "vlmap/invoices/invoice_payment_rows_check.h"
#include "vlmap/invoices/invoice_tax.h"
#include "vlmap/invoices/invoice_terms.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/pay_type.h"
#include "vlmap/invoices/po_quantities.h"
#include "vlmap/invoices/po_reconciliation.h"
#include "vlmap/invoices/po_save.h"
#include "vlmap/invoices/reconcile_po_detail.h"
#include "vlmap/invoices/select_trade_sub.h"
#include "vlmap/invoices/swap_paper_window_ap.h"
#include "vlmap/invoices/update_ap_detail.h"
#include "vlmap/invoices/update_ap_inv.h"
#include "vlmap/invoices/update_ap_ret_invoice.h"
#include "vlmap/invoices/update_ap_sub_invoice.h"
#include "vlmap/invoices/vendor_entry.h"
#include "vlmap/invoices/vendor_warnings.h"
#include "vlmap/invoices/view_vendor_info.h"
