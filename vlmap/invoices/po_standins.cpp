/*
 * Runs two invoice-entry windows through suite::standIn and finishes their work on the shared
 * buffers. The answer comes back in GLOBALRESPONSE, and anything but RequestCompleted puts the
 * buffer's fields back as they were.
 */
#include "vlmap/invoices/po_standins.h"

#include <string>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/standin/registry.h"
#include "vlmap/invoices/invoice_values.h"

namespace vlmap {

void ReconcilePODetail() {
    const PODETAILRecord before = POD;
    suite::standIn("ReconcilePODetail", "PODETAIL",
                   {{"POD:DetailID", std::to_string(POD.DetailID)},
                    {"POM:POID", std::to_string(POM.POID)},
                    {"RemainingPOTax", RemainingPOTax.value().toText()}});
    if (GLOBALRESPONSE != cl::RequestCompleted) {
        // The cast assigns the record's fields alone, not the file object that holds them.
        static_cast<PODETAILRecord&>(POD) = before;
        return;
    }
    POD.PreTaxThisInvoice =
        (POD.QtyThisInvoice.value() * rt::Decimal::fromDouble(POD.PriceThisInvoice, 15)).rounded(2);
    rt::Decimal tax;
    // An untaxed line gets 0. A pre-tax amount of 50.00 at 8 percent gives 4.00, unless
    // RemainingPOTax is not 0 and is taken whole.
    if (POD.Taxable != 0)
        tax = !RemainingPOTax.value().isZero()
                  ? RemainingPOTax.value()
                  : (POD.PreTaxThisInvoice.value() * rt::Decimal::fromDouble(POM.TaxRate, 15) / rt::Decimal(100))
                        .rounded(2);
    POD.TaxThisInvoice = tax;
    POD.TotalThisInvoice = POD.PreTaxThisInvoice.value() + tax;
    if (POD.PUT() != 0) {
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving PODetail");
        // A failed write answers as cancelled, though the buffer keeps the new figures.
        GLOBALRESPONSE = cl::RequestCancelled;
    }
}

void ChangeRemitToLocation() {
    const bool batch = DECIMALVARIABLE.value().isZero();
    // A reference, so the restore below reaches the buffer that was chosen.
    uint32_t& remitTo = batch ? APIB.RemitToID : API.RemitToID;
    const uint32_t before = remitTo;
    suite::standIn("ChangeRemitToLocation", batch ? "APINVB" : "APINV", {{"RemitToID", std::to_string(before)}});
    if (GLOBALRESPONSE != cl::RequestCompleted) remitTo = before;
}

}  // namespace vlmap
