#include "vlmap/invoices/po_quantities.h"

#include "runtime/store/view.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "vlmap/batches/services.h"

namespace vlmap {

POQuantities::POQuantities(uint32_t order) {
    // The order's lines with their reconciliation rows of invoices in a
    // batch, in one read along the order's lines.
    rt::View view(POD);
    view.join(POR, POR.key("KEYDETAILID"), {"POD:DetailID"}, rt::View::Join::Inner)
        .join(APIB1, APIB1.key("KEYINVOICEID"), {"POR:InvoiceID"}, rt::View::Join::Inner)
        .order(POD.key("KEYPOID"))
        .range("POD:POID", rt::FilterValue(rt::Decimal(order)))
        .project({"POD:POID", "POR:DetailID", "POR:InvoiceID", "POR:QtyInvoiced", "APIB1:InvoiceID"});
    if (view.OPEN() != 0) return;
    view.SET();
    while (view.NEXT() == 0) billed_[POR.DetailID].push_back({POR.InvoiceID, POR.QtyInvoiced});
    view.CLOSE();
}

rt::Decimal POQuantities::NotReceived(const PODETAILRecord& line, uint32_t exceptInvoice) const {
    rt::Decimal left = line.QtyOrdered.value() - line.QtyInvoiced.value();
    if (auto rows = billed_.find(line.DetailID); rows != billed_.end())
        for (const Billed& row : rows->second)
            if (row.invoice != exceptInvoice) left -= row.quantity;
    return left;
}

rt::Decimal POQuantities::TaxBilledElsewhere(uint32_t order, uint32_t invoice) {
    rt::Decimal billed;
    PODETAILRecord line;
    POD.CLEAR();
    POD.POID = order;
    ReadRowsWhile(POD, POD.key("KEYPOID"), [&] { return POD.POID == order; }, [&] {
        line = POD;
        POR.CLEAR();
        POR.DetailID = line.DetailID;
        ReadRowsWhile(POR, POR.key("KEYDETAILID"), [&] { return POR.DetailID == line.DetailID; }, [&] {
            if (POR.InvoiceID != invoice) billed += POR.TaxAmount;
            return true;
        });
        return true;
    });
    return billed;
}

rt::Decimal RemainingTaxForLine(const PODETAILRecord& line) {
    rt::Decimal remaining = POM.TaxAmount;
    bool allHold = true;
    const uint32_t order = line.POID;
    POD.CLEAR();
    POD.POID = order;
    ReadRowsWhile(POD, POD.key("KEYPOID"), [&] { return POD.POID == order; }, [&] {
        if (POD.DetailID == line.DetailID || POD.Taxable == 0) return true;
        if (POD.TaxThisInvoice.value().isZero()) allHold = false;
        remaining -= POD.TaxThisInvoice;
        return true;
    });
    return allHold ? remaining : rt::Decimal();
}

}  // namespace vlmap
