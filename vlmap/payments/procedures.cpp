// The procedures payment selection exports by name.

#include "classlib/requests.h"
#include "vlmap/payments/ap_pay_select.h"
#include "vlmap/payments/services.h"
#include "vlmap/payments/update_ap_pay_select.h"
#include "vlmap/procedures.h"

namespace {
// Each entry ties the name a procedure is asked for by to the function that runs. The third field
// is 0 except for UpdateAPPaySelect, which carries cl::ChangeRecord. A new procedure needs its own
// entry here as well as its function.
constexpr suite::ExportedProcedure exported[] = {
    {"GetHandcheckInfo", GetHandcheckInfo, 0, "the number, date and account of a hand check or card payment",
     "Hand Payment Information"},
    {"GetCoPayee", GetCoPayee, 0, "the co-payee named on a check beside the vendor", "Assign Co-Payee"},
    {"VendorPreNotification", VendorPreNotification, 0,
     "pay an invoice by a check with an EFT pre-notification, or by EFT",
     "Pre Notification Message"},
    {"UpdateAPPaySelect", UpdateAPPaySelect, cl::ChangeRecord,
     "an invoice's payment options: hold, remit-to, check stub and its pending payment",
     "Selecting an Invoice for Payment"},
    {"APPaySelect", APPaySelect, 0, "choose the open invoices the next check run pays, and how",
     "Invoice Payment Selection"},
};
}  // namespace

// The array above is private to its unnamed namespace, so other files reach the entries through
// this table.
const suite::ProcedureTable vlmap::paymentProcedures = exported;
