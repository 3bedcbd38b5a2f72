/*
 * Keeps the stored rows of a trade invoice in step with how its editing ends. One pair of
 * functions copies the invoice's lines and later puts that copy back; another fills the "this
 * invoice" fields of a purchase order's lines, and the last deletes an invoice with its dependent
 * rows. They work through the shared file buffers, so a call leaves those buffers changed. A
 * failed write or delete is reported in a message and not returned to the caller.
 */
#include "vlmap/invoices/update_ap_inv_closing.h"

#include <algorithm>

#include "classlib/record_copy.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/po_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/vendors/services.h"

namespace vlmap {
namespace {

void failed(const char* step) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + step); }

// Deletes the rows `find` reads into the buffer one after another.
template <class Find, class Remove>
void deleteEach(Find find, Remove remove, const char* step) {
    // Each pass must look up afresh, since the row just found is gone. Stopping at a failed delete
    // matters: the same row would otherwise be found again without end.
    while (find()) {
        if (!remove()) {
            failed(step);
            return;
        }
    }
}

// The lines of the purchase order, by number.
std::vector<uint32_t> orderLines(uint32_t purchaseOrder) {
    std::vector<uint32_t> lines;
    POD.CLEAR();
    POD.POID = purchaseOrder;
    ReadRowsWhile(POD, POD.key("KEYPOID"), [&] { return POD.POID == purchaseOrder; }, [&] {
        lines.push_back(POD.DetailID);
        return true;
    });
    return lines;
}

}  // namespace

std::vector<APDETBRecord> CopyInvoiceLines(uint32_t invoice) {
    std::vector<APDETBRecord> lines;
    ReadInvoiceRows(APDB, invoice, [&] {
        lines.push_back(APDB);
        return true;
    });
    return lines;
}

void RestoreInvoiceLines(uint32_t invoice, const std::vector<APDETBRecord>& copy) {
    auto inCopy = [&](uint32_t id) {
        return std::find_if(copy.begin(), copy.end(), [&](const APDETBRecord& l) { return l.DetailID == id; });
    };
    std::vector<uint32_t> added;
    ReadInvoiceRows(APDB, invoice, [&] {
        if (inCopy(APDB.DetailID) == copy.end()) added.push_back(APDB.DetailID);
        return true;
    });
    for (uint32_t id : added) {
        APDB.DetailID = id;
        if (APDB.GET(APDB.key("KEYDETAILID")) == 0 && APDB.DELETE() != 0) failed(" Deleting APDetB");
    }
    cl::RecordCopy onDisk(APDB);
    for (const APDETBRecord& line : copy) {
        APDB.CLEAR();
        APDB.DetailID = line.DetailID;
        if (APDB.GET(APDB.key("KEYDETAILID")) != 0) {
            static_cast<APDETBRecord&>(APDB) = line;
            if (APDB.ADD() != 0) failed(" Inserting APDetB");
            continue;
        }
        // Must be taken before the copy overwrites the buffer, or the comparison would find no
        // difference and skip the write.
        onDisk.takeFrom(APDB);
        static_cast<APDETBRecord&>(APDB) = line;
        if (!onDisk.sameAs(APDB) && APDB.PUT() != 0) failed(" Saving APDetB");
    }
}

void LoadInvoiceReconciliation(uint32_t invoice, uint32_t purchaseOrder) {
    if (purchaseOrder == 0) return;
    const bool inTransaction = rt::LOGOUT(5, {POD});
    for (uint32_t line : orderLines(purchaseOrder)) {
        POR.CLEAR();
        POR.DetailID = line;
        POR.InvoiceID = invoice;
        const bool billed = POR.GET(POR.key("KEYINVOICEDETAIL")) == 0 && POR.Type != "P";
        // A cleared buffer makes the assignments below reset the line's quantity and amounts, so
        // figures left from another invoice don't remain.
        if (!billed) POR.CLEAR();
        POD.DetailID = line;
        if (POD.GET(POD.key("KEYDETAILID")) != 0) continue;
        POD.QtyThisInvoice = POR.QtyInvoiced;
        POD.PriceThisInvoice = POR.Price;
        POD.PreTaxThisInvoice = POR.PreTaxAmount;
        POD.TaxThisInvoice = POR.TaxAmount;
        POD.TotalThisInvoice = POR.TotalAmount;
        // A line without a billed row keeps its own location, bin and serial.
        if (billed) {
            POD.LocationID = POR.LocationID;
            POD.BinID = POR.BinID;
            POD.SerialID = POR.SerialID;
        }
        if (POD.PUT() != 0) failed(" Saving PODetail");
    }
    if (inTransaction) rt::COMMIT();
}

void RemoveUnsavedInvoice(uint32_t invoice) {
    if (invoice == 0) return;
    std::vector<uint32_t> lines;
    ReadInvoiceRows(APDB, invoice, [&] {
        lines.push_back(APDB.DetailID);
        return true;
    });
    // Dependent rows go first, while the line numbers gathered above still lead to them; the
    // invoice row itself goes last.
    for (uint32_t line : lines) {
        deleteEach([&] {
            APDPB.DetailID = line;
            return APDPB.GET(APDPB.key("KEYDETAILID")) == 0;
        }, [] { return APDPB.DELETE() == 0; }, " Deleting APDetPmB");
        APDB.DetailID = line;
        if (APDB.GET(APDB.key("KEYDETAILID")) == 0 && APDB.DELETE() != 0) failed(" Deleting APDetB");
    }
    deleteEach([&] {
        APIPB.InvoiceID = invoice;
        return APIPB.GET(APIPB.key("KEYINVOICEID")) == 0;
    }, [] { return APIPB.DELETE() == 0; }, " Deleting APInvPmB");
    RemoveAttachments("APInvB", invoice);
    deleteEach([&] {
        NOTE.FileName = "APInvB";
        NOTE.EntityID = InvoiceEntityID(invoice);
        return NOTE.GET(NOTE.key("KEYENTITYID")) == 0;
    }, [] { return NOTE.DELETE() == 0; }, " Deleting Notes");
    APIB1.CLEAR();
    APIB1.InvoiceID = invoice;
    if (APIB1.GET(APIB1.key("KEYINVOICEID")) == 0 && APIB1.DELETE() != 0) failed(" Deleting APInvB");
}

}  // namespace vlmap
