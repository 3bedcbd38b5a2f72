/*
 * Adds up what invoices bill on a purchase order's lines, to tell how much quantity and tax is
 * left. Quantities are summed when a POQuantities is built and then answered from billed_, so rows
 * changed later are not seen by that object. The tax functions walk the rows through the shared
 * POD and POR buffers instead, and leave those changed for the caller.
 */
#include "vlmap/invoices/po_quantities.h"

#include "runtime/store/view.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "vlmap/batches/services.h"

namespace vlmap {

POQuantities::POQuantities(uint32_t order, uint32_t exceptInvoice) {
    // What the invoices in a batch bill on each of the order's lines, added
    // up per line by the store in one read along the order's lines, less
    // what `exceptInvoice` itself bills on them.
    addBilled(order, 0, false);
    if (exceptInvoice != 0) addBilled(order, exceptInvoice, true);
}

void POQuantities::addBilled(uint32_t order, uint32_t invoice, bool less) {
    rt::View rows(POD);
    // Inner joins drop lines nobody bills and rows whose invoice is not in APIB1, so such lines
    // get no entry in billed_.
    rows.join(POR, POR.key("KEYDETAILID"), {"POD:DetailID"}, rt::View::Join::Inner)
        .join(APIB1, APIB1.key("KEYINVOICEID"), {"POR:InvoiceID"}, rt::View::Join::Inner)
        .order(POD.key("KEYPOID"))
        .range("POD:POID", rt::FilterValue(rt::Decimal(order)));
    if (invoice != 0) rows.range("POR:InvoiceID", rt::FilterValue(rt::Decimal(invoice)));
    std::vector<rt::View::Group> lines;
    if (rows.OPEN() != 0) return;
    rows.SUM({"POR:QtyInvoiced"}, {"POR:DetailID"}, lines);
    rows.CLOSE();
    for (const rt::View::Group& line : lines) {
        // A line met for the first time starts from zero. If 6 are billed on it and 4 of those by
        // the excepted invoice, the second pass leaves 2.
        rt::Decimal& billed = billed_[uint32_t(line.by[0])];
        if (less) billed -= line.sums[0];
        else billed += line.sums[0];
    }
}

rt::Decimal POQuantities::NotReceived(const PODETAILRecord& line) const {
    // With 10 ordered, 3 in QtyInvoiced and 2 in billed_, 5 are left. The result is not held at
    // zero, so a line billed beyond its order gives a negative quantity.
    rt::Decimal left = line.QtyOrdered.value() - line.QtyInvoiced.value();
    if (auto billed = billed_.find(line.DetailID); billed != billed_.end()) left -= billed->second;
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

// POM must hold the line's order, whose tax is the starting amount. Pass a copy and never POD
// itself, since the walk overwrites POD and the comparison with the line's id would fail.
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
    // The line gets the rest only when every other taxable line already has tax on this invoice.
    // With 30.00 on the order and 12.00 and 10.00 on the others, 8.00 remains; if one of them has
    // none, the answer is zero.
    return allHold ? remaining : rt::Decimal();
}

}  // namespace vlmap
