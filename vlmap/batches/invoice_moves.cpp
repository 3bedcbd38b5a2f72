#include "vlmap/batches/invoice_moves.h"

#include <functional>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "vlmap/batches/batch_in_use.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/invoice_rows.h"

namespace vlmap {

namespace {

// The rows of one copy written so far, taken back when the copy fails.
class CopyWrites {
public:
    void added(rt::FileBase& file) { positions_.push_back({&file, file.POSITION()}); }
    void undo() {
        for (auto it = positions_.rbegin(); it != positions_.rend(); ++it) {
            it->file->RESET(it->position);
            if (it->file->NEXT() == 0) it->file->DELETE();
        }
        positions_.clear();
    }

private:
    struct Written {
        rt::FileBase* file;
        std::string position;
    };
    std::vector<Written> positions_;
};

// Adds the row in `file`'s buffer under a new number; false, with the
// failing step named, when it could not.
template <class R>
bool insertNew(rt::File<R>& file, const char* name, CopyWrites& writes, std::string& failed) {
    if (file.primeAutoNumber() != 0) {
        failed = rt::CLIP(rt::ERROR()) + " Autoincrementing " + name;
        return false;
    }
    if (file.ADD() != 0) {
        failed = rt::CLIP(rt::ERROR()) + " Inserting " + name;
        file.releaseAutoNumber();
        return false;
    }
    writes.added(file);
    return true;
}

bool refusedForCopy(const std::string& invoiceNo) {
    if (APIB.POID != 0) {
        rt::MESSAGE("This is an Invoice which reconciles a Purchase Order.  It cannot be copied to another batch.",
                    "Unable to Copy Invoice", rt::Icon::Information);
        return true;
    }
    if (rt::CLIP(APIB.Type.str()) == "R") {
        rt::MESSAGE("Invoice " + invoiceNo +
                        " releases retention of earlier invoices.  It cannot be copied to another batch.",
                    "Unable to Copy Invoice", rt::Icon::Information);
        return true;
    }
    return false;
}

// One invoice copied whole into batch `batchNo`, or nothing of it.
void copyInvoice(uint32_t id, const std::string& batchNo) {
    APIB.InvoiceID = id;
    if (APIB.GET(APIB.key("KEYINVOICEID")) != 0) return;
    const std::string invoiceNo = rt::CLIP(APIB.InvoiceNo.str());
    if (refusedForCopy(invoiceNo)) return;
    std::vector<uint32_t> lines, notes, images;
    ReadInvoiceRows(APDB, id, [&] { lines.push_back(APDB.DetailID); return true; });
    ReadInvoiceNotes(NOTE, "APInvB", id, [&] { notes.push_back(NOTE.RecordID); return true; });
    ReadInvoiceAttachments(IMG, "APInvB", id, [&] { images.push_back(IMG.RecordID); return true; });
    uint32_t payment = 0;
    ReadInvoiceRows(APIPB, id, [&] { payment = APIPB.RecordID; return false; });

    CopyWrites writes;
    std::string failed;
    const auto copy = [&]() -> bool {
        APIB.InvoiceID = id;
        if (APIB.GET(APIB.key("KEYINVOICEID")) != 0) return false;
        APIB.InvoiceID = 0;
        APIB.BatchNo = batchNo;
        if (!insertNew(APIB, "APInvB", writes, failed)) return false;
        const uint32_t copyID = APIB.InvoiceID;
        uint32_t copyPayment = 0;
        if (payment != 0) {
            APIPB.RecordID = payment;
            if (APIPB.GET(APIPB.key("KEYRECORDID")) == 0) {
                APIPB.RecordID = 0;
                APIPB.InvoiceID = copyID;
                if (!insertNew(APIPB, "APInvPmB", writes, failed)) return false;
                copyPayment = APIPB.RecordID;
            }
        }
        for (uint32_t line : lines) {
            APDB.DetailID = line;
            if (APDB.GET(APDB.key("KEYDETAILID")) != 0) continue;
            std::vector<APDETPMBRecord> shares;
            ReadLinePayments(APDPB, line, [&] { shares.push_back(APDPB); return true; });
            APDB.DetailID = line;
            APDB.GET(APDB.key("KEYDETAILID"));
            APDB.DetailID = 0;
            APDB.InvoiceID = copyID;
            if (!insertNew(APDB, "APDetB", writes, failed)) return false;
            for (const APDETPMBRecord& share : shares) {
                static_cast<APDETPMBRecord&>(APDPB) = share;
                APDPB.DetailID = APDB.DetailID;
                APDPB.APIPID = copyPayment;
                if (APDPB.ADD() != 0) {
                    failed = rt::CLIP(rt::ERROR()) + " Inserting APDetPmB";
                    return false;
                }
                writes.added(APDPB);
            }
        }
        for (uint32_t note : notes) {
            NOTE.RecordID = note;
            if (NOTE.GET(NOTE.key("KEYRECORDID")) != 0) continue;
            NOTE.RecordID = 0;
            NOTE.EntityID = InvoiceEntityID(copyID);
            if (!insertNew(NOTE, "Notes", writes, failed)) return false;
        }
        for (uint32_t image : images) {
            IMG.RecordID = image;
            if (IMG.GET(IMG.key("KEYRECORDID")) != 0) continue;
            EXTRACTIMAGEFILE();
            IMG.RecordID = 0;
            IMG.NumericID = copyID;
            if (rt::CLIP(PDFFILENAME.str()) != rt::CLIP(IMG.FileName.str())) IMG.FileName = PDFFILENAME.str();
            if (!insertNew(IMG, "Images", writes, failed)) return false;
            STOREIMAGEFILE();
        }
        return true;
    };
    if (copy()) return;
    writes.undo();
    rt::MESSAGE(failed + "|Invoice " + invoiceNo + " was not copied; nothing of it was written.");
}

}  // namespace

bool BatchTakesInvoices() {
    if (APB.Secure != 0 && rt::CLIP(APB.UserID.str()) != rt::CLIP(USERID().str())) {
        rt::MESSAGE("This batch can only be used by user " + rt::CLIP(APB.UserID.str()) + ".",
                    "Unable to Move Invoices", rt::Icon::Information);
        return false;
    }
    return !OtherUserSignedOn(APB.InUseBy.str()) || ProceedWithBatchInUse(APB.InUseBy.str());
}

void MoveInvoicesToBatch(InvoiceAction action, const std::vector<uint32_t>& invoices, uint16_t target) {
    rt::SETCURSOR("wait");
    const std::string batchNo = BatchNoText(target);
    const bool inTransaction = rt::LOGOUT(5, {APIB, APDB, APIPB, APDPB, NOTE, IMG});
    for (uint32_t id : invoices) {
        if (action == InvoiceAction::Copy) {
            rt::SETCURSOR();
            copyInvoice(id, batchNo);
            continue;
        }
        APIB.InvoiceID = id;
        if (APIB.GET(APIB.key("KEYINVOICEID")) != 0) continue;
        APIB.BatchNo = batchNo;
        if (APIB.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APInvB");
    }
    if (inTransaction) rt::COMMIT();
    rt::SETCURSOR();
}

}  // namespace vlmap
