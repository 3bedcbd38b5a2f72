#include "vlmap/batches/import/invoice_deletion.h"

#include <algorithm>
#include <vector>

#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/user_log.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "suite/misc/field_editors.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/invoice_rows.h"
#include "vlmap/batches/remove_batch_payment.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/post_log.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::batchio {

namespace {

enum class Variant { Single, InvoicesOnly, InvoicesAndBatch };

// One deletion's removal of invoices and what hangs on them. What cannot be
// taken back (the attachments' stored files) and what tells of it (the
// logs) wait until the removal stands.
struct Removal {
    explicit Removal(Variant variant) : variant(variant) {}

    Variant variant;
    bool sound = true;  // every read and write went through
    std::vector<IMAGESRecord> attachments;
    std::vector<APINVBRecord> invoices;

    // A failed read or write is shown; the removal goes on.
    void failed(const std::string& step) {
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + step);
        sound = false;
    }
};

bool instantCheckPrinted(const APINVBRecord& invoice) { return invoice.PrePaid == 1 && invoice.CheckPrintCount != 0; }

// R1: the purchase-order lines this invoice reconciled lose their working
// fields and serial numbers; its reconciliation rows go, unless locked.
void undoReconciliation(const APINVBRecord& invoice, Removal& removal) {
    std::vector<PORECRecord> rows;
    POR.CLEAR();
    POR.InvoiceID = invoice.InvoiceID;
    ReadRowsWhile(POR, POR.key("KEYINVOICEID"), [&] { return POR.InvoiceID == invoice.InvoiceID; }, [&] {
        if (!POR.Locked) rows.push_back(POR);
        return true;
    });
    std::vector<uint32_t> lines;
    for (const PORECRecord& row : rows)
        if (std::find(lines.begin(), lines.end(), row.DetailID) == lines.end()) lines.push_back(row.DetailID);
    for (uint32_t detail : lines) {
        POD.DetailID = detail;
        if (POD.GET(POD.key("KEYDETAILID")) != 0) continue;
        POD.QtyThisInvoice = 0;
        POD.PriceThisInvoice = 0;
        POD.PreTaxThisInvoice = 0;
        POD.TaxThisInvoice = 0;
        POD.TotalThisInvoice = 0;
        if (POD.PUT() != 0)
            removal.failed(removal.variant == Variant::InvoicesOnly ? " Saving PODetail" : " Deleting PODetail");
        for (;;) {
            PODS.DetailID = detail;
            if (PODS.GET(PODS.key("KEYDETAILID")) != 0) break;
            if (PODS.DELETE() != 0) {
                removal.failed(" Deleting PODetSer");
                break;
            }
        }
    }
    for (const PORECRecord& row : rows) {
        POR.RecordID = row.RecordID;
        if (POR.GET(POR.key("KEYRECORDID")) == 0 && POR.DELETE() != 0) removal.failed(" Deleting PORec");
    }
}

// R2: a retention invoice gives back to each earlier invoice only the
// retention it was releasing from it.
void undoRetentionRelease(const APINVBRecord& invoice, Removal& removal) {
    if (invoice.Type != "R") return;
    std::vector<APDETBRecord> lines;
    ReadInvoiceRows(APDB, invoice.InvoiceID, [&] {
        if (APDB.RecInvID != 0 && !APDB.AmtRec.value().isZero()) lines.push_back(APDB);
        return true;
    });
    for (const APDETBRecord& line : lines) {
        API.InvoiceID = line.RecInvID;
        if (API.GET(API.key("KEYINVOICEID")) != 0) continue;
        rt::Decimal left = API.RetentionToBePosted.value() - line.AmtRec.value();
        if (left.sign() < 0) left = rt::Decimal();
        API.RetentionToBePosted = left;
        API.PayStatusFlag = left.isZero() ? "O" : "U";
        if (API.PUT() != 0) removal.failed(" Saving APInv");
    }
}

// R3: amortization rows not yet processed are no longer tied to the invoice.
void unlinkAmortization(const APINVBRecord& invoice, Removal& removal) {
    GLA.CLEAR();
    GLA.APInvoiceID = invoice.InvoiceID;
    ReadRowsWhile(GLA, GLA.key("KEYAPINVOICEID"), [&] { return GLA.APInvoiceID == invoice.InvoiceID; }, [&] {
        if (GLA.Processed) return true;
        GLA.APLinked = 0;
        GLA.APInvoiceID = 0;
        if (GLA.PUT() == 0) return true;
        removal.failed(" Saving GLAmort");
        return false;
    });
}

// R4 and R5: the invoice's attachments (their stored files kept for the
// end) and notes.
void removeAttachmentsAndNotes(const APINVBRecord& invoice, Removal& removal) {
    for (;;) {
        IMG.Type = "APInvB";
        IMG.NumericID = invoice.InvoiceID;
        if (IMG.GET(IMG.key("KEYTYPENUMERICID")) != 0) break;
        removal.attachments.push_back(IMG);
        if (IMG.DELETE() != 0) {
            removal.failed(" Deleting Images Record");
            break;
        }
    }
    for (;;) {
        NOTE.FileName = "APInvB";
        NOTE.EntityID = InvoiceEntityID(invoice.InvoiceID);
        if (NOTE.GET(NOTE.key("KEYENTITYID")) != 0) break;
        if (NOTE.DELETE() != 0) {
            removal.failed(" Deleting Notes");
            break;
        }
    }
}

// R6: the user-activity line of a deleted invoice.
void logDeletedInvoice(const APINVBRecord& invoice) {
    if (GLO.LOGUSERACTIVITY != 2) return;
    APV.VendorID = invoice.VendorID;
    if (APV.GET(APV.key("KEYVENDORID")) != 0) APV.CLEAR();
    const std::string amount = rt::FORMAT(invoice.ApprovedAmount.value(), "@n$-18.2");
    std::string text = "Deleted invoice";
    if (!invoice.InvoiceNo.str().empty()) text += " #" + invoice.InvoiceNo.str();
    text += " from vendor (" + std::to_string(invoice.VendorID) + ") " + rt::CLIP(APV.VendorName.str()) + " for " +
            rt::CLIP(rt::LEFT(amount, amount.size()));
    suite::data::LogUserActivity("AP Invoices", rt::CLIP(text));
}

// R1 to R5, the lines with their payment rows and shares, then the invoice.
void removeInvoice(const APINVBRecord& invoice, Removal& removal) {
    undoReconciliation(invoice, removal);
    undoRetentionRelease(invoice, removal);
    unlinkAmortization(invoice, removal);
    // The payment rows go with their lines' shares, before the lines.
    if (!RemoveBatchPayment(invoice.InvoiceID)) removal.sound = false;
    for (;;) {
        APDB.InvoiceID = invoice.InvoiceID;
        if (APDB.GET(APDB.key("KEYINVOICEID")) != 0) break;
        if (APDB.DELETE() != 0) {
            removal.failed(" Deleting APDetB");
            break;
        }
    }
    removeAttachmentsAndNotes(invoice, removal);
    APIB.InvoiceID = invoice.InvoiceID;
    if (APIB.GET(APIB.key("KEYINVOICEID")) == 0 && APIB.DELETE() != 0) removal.failed(" Deleting APInvB");
    removal.invoices.push_back(invoice);
}

// The posting-log line of an invoice whose printed instant check goes
// unposted.
void logDeletedInstantCheck(const APINVBRecord& invoice) {
    APV.VendorID = invoice.VendorID;
    if (APV.GET(APV.key("KEYVENDORID")) != 0) APV.CLEAR();
    AddPostLogRow("D", "AP Invoice With Printed Instant Check Deleted Without Posting! Amt: " +
                           rt::CLIP(EDITCURRENCY(invoice.ApprovedAmount.value(), "Amount", "")) + "  Payee: (" +
                           std::to_string(invoice.VendorID) + ")" + rt::CLIP(APV.VendorName.str()) +
                           "  Check#: " + rt::CLIP(invoice.CheckNo.str()) +
                           "  Date: " + rt::FORMAT(static_cast<long long>(invoice.PaidDate), "@d1") +
                           "  Account: " + rt::CLIP(invoice.CheckingAccount.str()));
}

// The removal stands: the attachments' stored files go, and each deleted
// invoice is logged (R6; a printed instant check in the posting log).
void finish(const Removal& removal) {
    for (const IMAGESRecord& attachment : removal.attachments) {
        static_cast<IMAGESRecord&>(IMG) = attachment;
        REMOVEIMAGEFILE();
    }
    for (const APINVBRecord& invoice : removal.invoices) {
        if (instantCheckPrinted(invoice)) logDeletedInstantCheck(invoice);
        logDeletedInvoice(invoice);
    }
}

// The files a deletion reads and writes.
ProcedureFiles deletionFiles() {
    return {Access.APINVB, Access.APDETB,  Access.APINVPMB, Access.APDETPMB, Access.PODETAIL, Access.PODETSER,
            Access.POREC,  Access.APINV,   Access.GLAMORT,  Access.IMAGES,   Access.NOTES,    Access.APVENDOR};
}

// The files a removal writes, which its transaction holds.
bool startRemoval(double seconds) {
    return rt::LOGOUT(seconds, {PODS, POR, APDB, APIPB, APDPB, IMG, NOTE, APIB, POD, API, GLA});
}

// Whether the batch is one payroll time-sheet postings fill.
bool payrollTarget(uint16_t batch) {
    ProcedureFiles files{Access.SYSTEMS, Access.PRSTATE, Access.PREMPD};
    if (!files.Open()) return false;
    if (ReadCompanyRecord())
        for (uint16_t target : {SYS.APBatch1, SYS.APBatch2, SYS.APBatch3, SYS.APBatch4})
            if (target == batch) return true;
    PRS.SET();
    while (RowRead(PRS.NEXT()))
        for (uint16_t target : {PRS.APBatch1, PRS.APBatch2, PRS.APBatch3, PRS.APBatch4, PRS.APBatch5})
            if (target == batch) return true;
    PRED.SET();
    while (RowRead(PRED.NEXT()))
        if (PRED.APBatch == batch) return PRED.DeductionID != 0;
    return false;
}

}  // namespace

bool ConfirmInvoiceDelete() {
    const APINVBRecord& invoice = APIB;
    if (invoice.UPBInvoiceID != 0) {
        rt::BEEP(rt::Icon::Exclamation);
        rt::MESSAGE("This is a Subcontract Invoice which was created |by an A/R Unit Price Billing.  It cannot be "
                    "deleted |here.  To delete this invoice, delete the associated |unposted Accounts Receivable "
                    "Invoice displayed in the |A/R Invoices screen.",
                    "Cannot Delete Batch", rt::Icon::Exclamation);
        return false;
    }
    return rt::MESSAGE(instantCheckPrinted(invoice)
                           ? "An 'Instant Check' has been printed for this invoice. If the invoice|is not posted, "
                             "there will be no permanent accounting record of|the payment. (A permanent record has "
                             "been kept of the fact that|the check was printed, including the payee, the amount and "
                             "the |user responsible.) ||Are you sure you wish to delete the highlighted record?"
                           : "Are you sure you wish to delete the highlighted record?",
                       "Confirm Delete", rt::Icon::Question, "&Yes|&No") == 1;
}

bool DeleteInvoiceWithRows() {
    const APINVBRecord invoice = APIB;
    ProcedureFiles files = deletionFiles();
    if (!files.Open()) return false;
    if (!startRemoval(5)) {
        rt::MESSAGE("The invoice files are in use by another user.  Nothing was deleted; please try again.",
                    "Invoice Files In Use", rt::Icon::Exclamation);
        return false;
    }
    Removal removal(Variant::Single);
    removeInvoice(invoice, removal);
    if (removal.sound && rt::COMMIT() != 0) removal.failed(" Committing Files");
    static_cast<APINVBRecord&>(APIB) = invoice;
    if (!removal.sound) {
        rt::ROLLBACK();
        rt::MESSAGE("Nothing of the invoice was deleted.", "Invoice Not Deleted", rt::Icon::Exclamation);
        return false;
    }
    finish(removal);
    return true;
}

BatchDeletion DeleteBatch() {
    const APBATCHRecord batch = APB;
    if (batch.Secure != 0 && batch.UserID.str() != USERID().str()) {
        rt::MESSAGE("This batch can only be deleted by user " + rt::CLIP(batch.UserID.str()) + ".",
                    "Unable to Delete Batch", rt::Icon::Information);
        return BatchDeletion::Nothing;
    }
    const bool target = payrollTarget(batch.BatchID);
    ProcedureFiles files = deletionFiles();
    if (!files.Open()) return BatchDeletion::Nothing;

    std::vector<APINVBRecord> invoices;
    const std::string number = BatchNoText(batch.BatchID);
    APIB.CLEAR();
    APIB.BatchNo = number;
    ReadRowsWhile(APIB, APIB.key("KEYBATCHNO"), [&] { return APIB.BatchNo == number; }, [&] {
        invoices.push_back(APIB);
        return true;
    });
    enum class Refusal { None, Billing, InstantCheck } refusal = Refusal::None;
    for (const APINVBRecord& invoice : invoices) {
        if (invoice.UPBInvoiceID != 0) refusal = Refusal::Billing;
        else if (instantCheckPrinted(invoice)) refusal = Refusal::InstantCheck;
    }
    if (refusal != Refusal::None) {
        rt::BEEP(rt::Icon::Exclamation);
        rt::MESSAGE(refusal == Refusal::Billing
                        ? "This batch contains at least one Subcontract Invoice |which was created by an A/R Unit "
                          "Price Billing.  This |invoice cannot be deleted here.  To delete this invoice, |delete the "
                          "unposted Accounts Receivable Invoice displayed |in the A/R Invoices screen."
                        : "This batch contains at least one invoice for which an |'Instant Check' has been printed.  "
                          "This invoice must|be deleted individually before the batch can be deleted.",
                    "Cannot Delete Batch", rt::Icon::Exclamation);
        return BatchDeletion::Nothing;
    }

    BatchDeletion choice = BatchDeletion::Nothing;
    if (!target) {
        const int answer = rt::MESSAGE(
            "This will delete any unposted A/P Invoices |contained in the highlighted Batch.  If you |desire, it can "
            "also delete the batch itself.||Do you wish to delete just the invoices, or |both the invoices and the "
            "batch?",
            "Confirm Invoice Batch Delete", rt::Icon::Question, "&Invoices|&Batch|&Cancel");
        if (answer == 1) choice = BatchDeletion::InvoicesOnly;
        if (answer == 2) choice = BatchDeletion::InvoicesAndBatch;
    } else if (rt::MESSAGE("This will delete any unposted A/P Invoices |contained in the highlighted Batch.  You "
                           "|cannot delete the batch itself since it |has been selected as a target for invoice "
                           "|creation during Payroll Timesheet Postings. |Do you wish to delete all the invoices "
                           "from|this batch at this time?",
                           "Confirm Invoice Batch Delete", rt::Icon::Question, "&Yes|&No") == 1) {
        choice = BatchDeletion::InvoicesOnly;
    }
    if (choice == BatchDeletion::Nothing) return choice;

    rt::SETCURSOR("wait");
    const bool inTransaction = startRemoval(5);
    Removal removal(choice == BatchDeletion::InvoicesOnly ? Variant::InvoicesOnly : Variant::InvoicesAndBatch);
    for (const APINVBRecord& invoice : invoices) removeInvoice(invoice, removal);
    if (inTransaction && rt::COMMIT() != 0) {
        removal.failed(" Committing Files");
        rt::ROLLBACK();
    } else {
        finish(removal);
    }
    rt::SETCURSOR();
    static_cast<APBATCHRecord&>(APB) = batch;
    if (choice == BatchDeletion::InvoicesAndBatch && GLO.LOGUSERACTIVITY == 2)
        suite::data::LogUserActivity("AP Invoices", "Deleted invoice batch (" + std::to_string(batch.BatchID) + ") " +
                                                        rt::CLIP(batch.Description.str()));
    return choice;
}

}  // namespace vlmap::batchio
