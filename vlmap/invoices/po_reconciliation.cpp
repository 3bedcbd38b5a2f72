/*
 * Works on purchase-order lines through shared buffers: the invoice in APIB, the order in POM and
 * one line at a time in POD. An order is accepted, then taken into the invoice, and its lines are
 * later billed in full or cleared. What is billed stands in the lines' own fields and is saved
 * line by line, while totals are only set in the APIB buffer. Each entry point opens the files it
 * needs, and touches no line when they do not open.
 */
#include "vlmap/invoices/po_reconciliation.h"

#include <string>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/po_quantities.h"

namespace vlmap {

namespace {

void failed(const std::string& step) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + step); }

// Walks the order's lines by KEYPOID, leaving each in POD for the callback, which answers false to
// stop the walk.
template <class Each>
void readOrderLines(uint32_t order, Each each) {
    POD.CLEAR();
    POD.POID = order;
    ReadRowsWhile(POD, POD.key("KEYPOID"), [&] { return POD.POID == order; }, each);
}

// A blank item, or one not on file, counts as not serialised. The read moves the INM buffer but
// not POD, so a walk over the lines can go on.
bool serialisedItem(const rt::Text<15>& item) {
    if (item.empty()) return false;
    INM.ItemID = item;
    return INM.GET(INM.key("KEYITEMID")) == 0 && INM.Serialized != 0;
}

bool stockLine() { return POD.DetailType == "Inventory" || serialisedItem(POD.ItemID); }

// Reads through APIB1, so the invoice being entered stays untouched in APIB.
bool anotherInvoiceCarries(uint32_t order) {
    APIB1.SET();
    while (RowRead(APIB1.NEXT()))
        if (APIB1.InvoiceID != APIB.InvoiceID && APIB1.POID == order) return true;
    return false;
}

rt::Decimal price(double unitPrice) { return rt::Decimal::fromDouble(unitPrice, 15); }

}  // namespace

bool AcceptPurchaseOrder(uint32_t order) {
    ProcedureFiles files{Access.POMASTER, Access.APIBALIAS};
    if (!files.Open()) return false;
    POM.POID = order;
    // Without this, the status of whatever order the buffer held before would decide about an
    // order that is not on file.
    if (POM.GET(POM.key("KEYPOID")) != 0) POM.CLEAR();
    bool accepted = true;
    if (POM.ReconcileStatus == 2) {
        rt::BEEP();
        rt::MESSAGE("This purchase order has already been fully reconciled.|Please select another purchase order.",
                    "PO Already Reconciled", rt::Icon::Exclamation);
        accepted = false;
    } else if (anotherInvoiceCarries(order)) {
        // The buttons count from 1 with No first, so 2 is Yes.
        accepted = rt::MESSAGE("This purchase order is currently being reconciled|by another invoice.  You may wish "
                               "to post that invoice|before continuing to reconcile this purchase order.||Are you "
                               "certain you wish to reconcile this purchase order|at this time?",
                               "Reconcile Purchase Order?", rt::Icon::Question, "&No|&Yes") == 2;
    }
    if (!accepted) {
        APIB.PurchaseOrderID = "";
        APIB.POID = 0;
    }
    return accepted;
}

bool OrderHasStockLines(uint32_t order) {
    ProcedureFiles files{Access.PODETAIL, Access.INMASTER};
    if (!files.Open()) return false;
    bool stock = false;
    readOrderLines(order, [&] {
        stock = stockLine();
        return !stock;
    });
    return stock;
}

bool TakePurchaseOrder() {
    ProcedureFiles files{Access.PODETAIL, Access.INMASTER};
    if (!files.Open()) return false;
    bool stock = false;
    readOrderLines(POM.POID, [&] {
        // The walk does not stop at a stock line, because the lines after it still need their
        // price.
        if (stockLine()) stock = true;
        // The line form works out its opening amount from this price, so it has to be on the line
        // before that form opens.
        POD.PriceThisInvoice = POD.UnitPrice;
        if (POD.PUT() != 0) failed(" Saving PODetail");
        return true;
    });
    APIB.VendorID = POM.VendorID;
    APIB.JobID = POM.DefaultJob;
    APIB.POID = POM.POID;
    APIB.Terms = POM.Terms.str();
    return !stock;
}

void ZapReconciliation(uint32_t order, rt::Dec<15, 2>& invoiceTotal) {
    ProcedureFiles files{Access.PODETAIL, Access.POREC};
    if (files.Open()) {
        // When no transaction can be started the lines are still written, and only the commit is
        // left out.
        const bool inTransaction = rt::LOGOUT(5, {POD, POR});
        readOrderLines(order, [&] {
            // An untouched line is neither written nor looked up in POREC. A price alone, as
            // TakePurchaseOrder sets it, is enough to count as touched.
            if (POD.QtyThisInvoice.value().isZero() && POD.PriceThisInvoice == 0 &&
                POD.PreTaxThisInvoice.value().isZero() && POD.TaxThisInvoice.value().isZero() &&
                POD.TotalThisInvoice.value().isZero())
                return true;
            POD.QtyThisInvoice = 0;
            POD.PriceThisInvoice = 0;
            POD.PreTaxThisInvoice = 0;
            POD.TaxThisInvoice = 0;
            POD.TotalThisInvoice = 0;
            if (POD.PUT() != 0) failed(" Saving PODetail");
            POR.DetailID = POD.DetailID;
            POR.InvoiceID = APIB.InvoiceID;
            // Finding no row is no error, since the invoice may not have been saved with this line
            // yet; only a failed delete is shown.
            if (POR.GET(POR.key("KEYINVOICEDETAIL")) == 0 && POR.DELETE() != 0) failed(" Deleting PORec");
            return true;
        });
        if (inTransaction && rt::COMMIT() != 0) failed(" Committing Files");
    }
    APIB.ApprovedAmount = 0;
    APIB.Tax = 0;
    APIB.NotApproved = 0;
    APIB.VATaxAmount = 0;
    APIB.PSTAmount = 0;
    invoiceTotal = 0;
}

void Mark100Percent(bool checked) {
    ProcedureFiles files{Access.PODETAIL, Access.POREC, Access.APIBALIAS, Access.SYSTEMS};
    if (!files.Open()) return;
    // The order's tax less what other invoices billed of it.
    rt::Decimal remaining = POM.TaxAmount.value() - POQuantities::TaxBilledElsewhere(APIB.POID, APIB.InvoiceID);
    // A negative rest would pass the cap below and give the first taxable line a negative tax.
    if (remaining.sign() < 0) remaining = rt::Decimal();
    rt::Decimal preTax, tax, approved;
    const rt::Decimal rate = rt::Decimal::fromDouble(POM.TaxRate, 15);
    // This invoice's own saved rows are left out, or marking it again would find its own
    // quantities already billed.
    const POQuantities quantities(APIB.POID, APIB.InvoiceID);
    const bool inTransaction = rt::LOGOUT(5, {POD});
    readOrderLines(APIB.POID, [&] {
        // A line that posted invoices billed exactly is passed over and stays out of the totals.
        // One billed beyond its order, 12 of 10, goes on and is held at quantity 0.
        if ((POD.QtyOrdered.value() - POD.QtyInvoiced.value()).isZero()) return true;
        if (checked) {
            rt::Decimal quantity = quantities.NotReceived(POD);
            if (quantity.sign() < 0) quantity = rt::Decimal();
            POD.QtyThisInvoice = quantity;
            POD.PriceThisInvoice = POD.UnitPrice;
            POD.PreTaxThisInvoice = (POD.QtyThisInvoice.value() * price(POD.UnitPrice)).rounded(2);
            rt::Decimal lineTax;
            if (POD.Taxable != 0) {
                lineTax = (POD.PreTaxThisInvoice.value() * rate / rt::Decimal(100)).rounded(2);
                // Two lines of 10.08 at 6 percent take 0.60 each; of an order tax of 1.21 that
                // leaves 0.01, and the second walk makes the first line's tax 0.61.
                if (remaining < lineTax) lineTax = remaining;
                remaining -= lineTax;
            }
            POD.TaxThisInvoice = lineTax;
            POD.TotalThisInvoice = POD.PreTaxThisInvoice.value() + lineTax;
        } else {
            POD.QtyThisInvoice = 0;
            POD.PreTaxThisInvoice = 0;
            POD.TaxThisInvoice = 0;
            POD.TotalThisInvoice = 0;
        }
        if (POD.PUT() != 0) failed(" Saving PODetail");
        preTax += POD.PreTaxThisInvoice;
        tax += POD.TaxThisInvoice;
        approved += POD.TotalThisInvoice;
        return true;
    });
    // What rounding left goes to the first taxable line this invoice bills.
    if (remaining.sign() > 0)
        readOrderLines(APIB.POID, [&] {
            // After unchecking, the whole rest is still there, but the lines just cleared have
            // quantity 0 and take none of it.
            if (POD.Taxable == 0 || POD.QtyThisInvoice.value().isZero()) return true;
            POD.TaxThisInvoice += remaining;
            POD.TotalThisInvoice += remaining;
            if (POD.PUT() != 0) failed(" Saving PODetail");
            tax += remaining;
            approved += remaining;
            return false;
        });
    if (inTransaction && rt::COMMIT() != 0) failed(" Committing Files");
    // At 0 the line form taxes a line at the order's rate.
    RemainingPOTax = 0;
    APIB.PreTaxAmount = preTax;
    APIB.Tax = tax;
    APIB.ApprovedAmount = approved;
    // The company's percent only decides whether this tax applies; the rate is the invoice's own,
    // so 200.00 at 5 percent adds 10.00.
    if (ReadCompanyRecord() && SYS.VATaxPercent != 0) {
        APIB.VATaxAmount = (rt::Decimal::fromDouble(APIB.VATaxPercent, 15) * preTax / rt::Decimal(100)).rounded(2);
        APIB.ApprovedAmount += APIB.VATaxAmount.value() + APIB.PSTAmount.value();
    }
}

}  // namespace vlmap
