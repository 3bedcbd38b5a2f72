/*
 * Lets the body registered for this choice act on one invoice buffer, then keeps or undoes the new
 * location according to GLOBALRESPONSE.
 */
#include "vlmap/invoices/remit_to_standin.h"

#include <string>

#include "classlib/requests.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/standin/registry.h"

namespace vlmap {

void ChangeRemitToLocation() {
    const bool batch = DECIMALVARIABLE.value().isZero();
    // Bound by reference, so the restore below writes to the buffer itself.
    uint32_t& remitTo = batch ? APIB.RemitToID : API.RemitToID;
    const uint32_t before = remitTo;
    suite::standIn("ChangeRemitToLocation", batch ? "APINVB" : "APINV", {{"RemitToID", std::to_string(before)}});
    // Any response but completed counts as a cancel, even if the body already changed the field.
    if (GLOBALRESPONSE != cl::RequestCompleted) remitTo = before;
}

}  // namespace vlmap
