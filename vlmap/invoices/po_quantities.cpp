#include "vlmap/invoices/po_quantities.h"

#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "vlmap/batches/services.h"

namespace vlmap {

bool POQuantities::inBatch(uint32_t invoice) {
    auto [at, added] = inBatch_.try_emplace(invoice, false);
    if (added) {
        APIB1.InvoiceID = invoice;
        at->second = APIB1.GET(APIB1.key("KEYINVOICEID")) == 0;
    }
    return at->second;
}

rt::Decimal POQuantities::NotReceived(const PODETAILRecord& line, uint32_t exceptInvoice) {
    rt::Decimal left = line.QtyOrdered.value() - line.QtyInvoiced.value();
    const uint32_t detail = line.DetailID;
    POR.CLEAR();
    POR.DetailID = detail;
    ReadRowsWhile(POR, POR.key("KEYDETAILID"), [&] { return POR.DetailID == detail; }, [&] {
        if (POR.InvoiceID != exceptInvoice && inBatch(POR.InvoiceID)) left -= POR.QtyInvoiced;
        return true;
    });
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
            if (POR.InvoiceID != invoice && POR.Type != "P") billed += POR.TaxAmount;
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
