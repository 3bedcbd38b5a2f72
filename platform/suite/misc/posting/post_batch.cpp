/*
 * Turns the tagged batches' invoices into posted ones. One BatchPosting serves all the batches and
 * commits once after the last, so a refusal of any invoice leaves before the commit. For each
 * invoice it reads the batch rows into copies, checks them, books the ledger entry, and then
 * writes the posted rows, which need the ids and journal number that entry yields. Purchase orders
 * and released retention follow. Rows of an ordinary batch are then deleted, while a repeating
 * batch keeps its rows and its posted copies get new ids.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "suite/data/globals_queues.h"
#include "suite/misc/posting/batch_posting.h"
#include "suite/misc/posting/post_types.h"
#include "suite/misc/posting/posted_rows.h"
#include "suite/misc/posting/posting_steps.h"

namespace suite {

namespace {

using post::Batches, post::BatchInvoices, post::BatchLines, post::BatchPayments, post::BatchLinePayments;
using post::Invoices, post::InvoiceLines, post::Payments, post::LinePayments;
using post::check, post::deleteAll, post::rowsWith;
using post::CostCodes, post::Receipts, post::OrderLines, post::Orders, post::Notes, post::Attachments;

std::vector<rt::FileBase*> filesWritten() {
    return {&Batches,  &BatchInvoices, &BatchLines, &BatchPayments, &BatchLinePayments,
            &Invoices, &InvoiceLines,  &Payments,   &LinePayments,  &CostCodes,
            &Receipts, &OrderLines,    &Orders,     &Notes,         &Attachments};
}

// The ids of the batch's invoices, in the order of the batch key.
std::vector<uint32_t> invoicesOf(uint16_t batch) {
    // The ids are gathered before any invoice is posted, because postInvoice repositions this same
    // buffer and may delete the row; a loop still reading the key would lose its place.
    std::vector<uint32_t> ids;
    const std::string number = std::to_string(batch);
    BatchInvoices.BatchNo = number;
    rt::KeyRef key = BatchInvoices.key("KEYBATCHNO");
    BatchInvoices.SET(key, key);
    while (BatchInvoices.NEXT() == 0 && BatchInvoices.BatchNo == number) ids.push_back(BatchInvoices.InvoiceID);
    return ids;
}

// Moves the notes and attachments of the batch invoice to the posted one.
void moveNotes(uint32_t id, uint32_t postedId, const std::string& what) {
    rt::KeyRef notes = Notes.key("KEYENTITYID");
    // Each PUT takes the row out of the looked-up key, so the same GET finds the next one until
    // none is left. Only non-repeating batches come here, where both ids are equal, so it is the
    // new FileName that makes the loop end.
    for (;;) {
        Notes.FileName = "APInvB";
        Notes.EntityID = std::to_string(id);
        if (Notes.GET(notes) != 0) break;
        Notes.FileName = "APInv";
        Notes.EntityID = std::to_string(postedId);
        check(Notes.PUT(), what, "moving a note");
    }
    rt::KeyRef images = Attachments.key("KEYTYPENUMERICID");
    for (;;) {
        Attachments.Type = "APInvB";
        Attachments.NumericID = id;
        if (Attachments.GET(images) != 0) break;
        Attachments.Type = "APInv";
        Attachments.NumericID = postedId;
        check(Attachments.PUT(), what, "moving an attachment");
    }
}

// The purchase-order lines the invoice was matched to count as invoiced; an
// order whose every line is invoiced is reconciled.
void invoiceOrderLines(uint32_t id, uint32_t postedId, const std::string& what) {
    // Orders touched are noted once each and judged only after all receipts are counted, so an
    // order matched by several receipts is tested on its final quantities.
    std::vector<uint32_t> orders;
    for (const PORECRecord& receipt : rowsWith(Receipts, "KEYINVOICEID", &PORECRecord::InvoiceID, id)) {
        if (receipt.Type != "I") continue;
        OrderLines.DetailID = receipt.DetailID;
        if (OrderLines.GET(OrderLines.key("KEYDETAILID")) == 0) {
            OrderLines.QtyInvoiced += receipt.QtyInvoiced;
            check(OrderLines.PUT(), what, "writing purchase-order line " + std::to_string(receipt.DetailID));
            if (std::find(orders.begin(), orders.end(), OrderLines.POID) == orders.end()) orders.push_back(OrderLines.POID);
        }
        // The row is read again by its own id to make it the buffer's current record before the
        // PUT. This happens even when its purchase-order line was not found.
        Receipts.RecordID = receipt.RecordID;
        check(Receipts.GET(Receipts.key("KEYRECORDID")), what, "reading a purchase-order receipt");
        Receipts.Type = "P";
        Receipts.InvoiceID = postedId;
        check(Receipts.PUT(), what, "writing a purchase-order receipt");
    }
    for (uint32_t order : orders) {
        // Lines with a TextFlag do not hold an order back, and invoicing more than was ordered
        // counts as complete. With 10 ordered, receipts of 4 and 6 reconcile the line; 4 and 5
        // leave the order as it is.
        bool invoiced = true;
        for (const PODETAILRecord& line : rowsWith(OrderLines, "KEYPOID", &PODETAILRecord::POID, order))
            if (line.TextFlag == 0 && line.QtyInvoiced.value() < line.QtyOrdered.value()) invoiced = false;
        Orders.POID = order;
        if (!invoiced || Orders.GET(Orders.key("KEYPOID")) != 0) continue;
        Orders.ReconcileStatus = 2;
        check(Orders.PUT(), what, "writing purchase order " + std::to_string(order));
    }
}

// The earlier invoices whose retention a retention invoice releases.
void releaseRetention(const std::vector<APDETBRecord>& lines, const std::string& what) {
    for (const APDETBRecord& line : lines) {
        if (line.RecInvID == 0) continue;
        Invoices.InvoiceID = line.RecInvID;
        if (Invoices.GET(Invoices.key("KEYINVOICEID")) != 0)
            throw PostingError(what + ": the invoice " + std::to_string(line.RecInvID) +
                               " whose retention it releases is not posted");
        // The amount moves from one field to the other. With 500 to be posted, a line releasing
        // 300 leaves 200 and status "U"; a second line releasing 200 leaves zero and status "O".
        // The invoice is read afresh for each line, so several lines may name the same one.
        Invoices.RetentionBillingsApplied += line.AmtRec;
        Invoices.RetentionToBePosted -= line.AmtRec;
        Invoices.PayStatusFlag = Invoices.RetentionToBePosted.value().isZero() ? "O" : "U";
        check(Invoices.PUT(), what, "writing invoice " + std::to_string(line.RecInvID));
    }
}

}  // namespace

// journal_ is built from written_.files(), so written_ must be initialised first, which the order
// of the member declarations decides.
BatchPosting::BatchPosting()
    : read_(post::postingReadFiles()),
      written_(filesWritten()),
      journal_(written_.files()),
      accounts_(companyAccounts()),
      today_(rt::TODAY()) {
    journal_.groupWrites();
}

void BatchPosting::post(uint16_t batch) {
    const std::string name = "batch " + std::to_string(batch);
    Batches.BatchID = batch;
    if (Batches.GET(Batches.key("KeyBatchID")) != 0) throw PostingError(name + ": it does not exist");
    bool repeating = Batches.Repeating == 1;
    for (uint32_t id : invoicesOf(batch)) postInvoice(batch, id, repeating);
    // Only a repeating batch draws new ids through these three batch files, so only then are there
    // auto numbers to release.
    if (repeating) {
        BatchInvoices.releaseAutoNumber();
        BatchLines.releaseAutoNumber();
        BatchPayments.releaseAutoNumber();
    }
    Batches.BatchID = batch;
    check(Batches.GET(Batches.key("KeyBatchID")), name, "reading the batch");
    Batches.DateLastPosting = today_;
    check(Batches.PUT(), name, "writing the batch");
}

void BatchPosting::postInvoice(uint16_t batch, uint32_t id, bool repeating) {
    BatchInvoices.InvoiceID = id;
    if (BatchInvoices.GET(BatchInvoices.key("KEYINVOICEID")) != 0) return;  // removed meanwhile
    posted_ = true;
    // A copy, because newNumber and the deletes below go on using the BatchInvoices buffer while
    // these fields are still needed.
    const APINVBRecord invoice = BatchInvoices;
    const std::string what = "invoice " + invoice.InvoiceNo.str() + " of vendor " + std::to_string(invoice.VendorID) +
                             " in batch " + std::to_string(batch);
    const auto lines = rowsWith(BatchLines, "KEYINVOICEID", &APDETBRecord::InvoiceID, id);
    const auto payments = rowsWith(BatchPayments, "KEYINVOICEID", &APINVPMBRecord::InvoiceID, id);
    const std::vector<InvoiceLineFields> lineFields(lines.begin(), lines.end());
    const std::vector<JobCost> jobCosts = invoiceJobCosts(invoice, lineFields);

    // Refusals, before anything of the invoice is written.
    if (invoice.VendorID == 0) throw PostingError(what + ": it has no vendor");
    // The period comes from each invoice's own date, so invoices of one batch can post to
    // different periods.
    const FiscalPeriod* period = periods_.of(invoice.InvoiceDate);
    if (!period)
        throw PostingError(what + ": its date " + rt::FORMAT(invoice.InvoiceDate, "@d02") +
                           " is in no open fiscal period");
    post::checkJobCosts(jobCosts, what);

    // The ledger: the invoice's lines, then each prepayment's, cash credit first.
    const std::string payables = payablesAccount(invoice, invoice.APAccount.str(), invoice.SPAccount.str(), accounts_);
    // invoiceEntry sets this to the position of the first prepayment's cash line within the entry;
    // the payment loop below uses it to index ledgerIds.
    std::size_t firstPayment = 0;
    const std::vector<uint32_t> ledgerIds = journal_.post(
        post::invoiceEntry(what, invoice, *period, payables, lineFields, payments, accounts_, firstPayment));

    // The posted invoice.
    const uint32_t postedId = repeating ? post::newNumber(BatchInvoices, [] { return BatchInvoices.InvoiceID; }, what) : id;
    // The cast assigns the record's fields alone and leaves the file part of the buffer untouched.
    // The other posted rows are filled the same way.
    static_cast<APINVRecord&>(Invoices) = post::postedInvoice(invoice, postedId, *period, journal_.number(), payments);
    check(Invoices.ADD(), what, "writing the posted invoice");

    // Its lines, and what it adds to the jobs' costs.
    std::vector<std::pair<uint32_t, uint32_t>> lineIds;  // batch line, posted line
    for (const APDETBRecord& line : lines) {
        const uint32_t postedLine =
            repeating ? post::newNumber(BatchLines, [] { return BatchLines.DetailID; }, what) : line.DetailID;
        static_cast<APDETAILRecord&>(InvoiceLines) = post::postedLine(line, postedId, postedLine);
        check(InvoiceLines.ADD(), what, "writing a posted line");
        // Pairs the old and new line ids, which differ in a repeating batch, so that the line
        // shares below can be found by the one and written under the other.
        lineIds.emplace_back(line.DetailID, InvoiceLines.DetailID);
    }
    post::bookJobCosts(jobCosts, false, what);

    // Its prepayments, each naming its cash line, with their line shares.
    for (std::size_t i = 0; i < payments.size(); ++i) {
        const APINVPMBRecord& payment = payments[i];
        const uint32_t recordId =
            repeating ? post::newNumber(BatchPayments, [] { return BatchPayments.RecordID; }, what) : payment.RecordID;
        // Each prepayment takes four ledger lines, cash credit first. With three invoice lines
        // ahead, firstPayment is 3 and the cash lines sit at 3, 7 and 11. Leaving out a zero line
        // would make later payments name the wrong ledger line.
        static_cast<APINVPMTRecord&>(Payments) = post::postedPayment(payment, invoice, postedId, recordId, *period,
                                                                     journal_.number(), ledgerIds[firstPayment + 4 * i]);
        check(Payments.ADD(), what, "writing a posted payment");
        for (const auto& [batchLine, postedLine] : lineIds)
            for (const APDETPMBRecord& share :
                 rowsWith(BatchLinePayments, "KEYDETAILID", &APDETPMBRecord::DetailID, batchLine)) {
                // The key finds a line's shares in all prepayments; without this test, two
                // payments on one line would each be given both shares.
                if (share.APIPID != payment.RecordID) continue;
                static_cast<APDETPMTRecord&>(LinePayments) = post::postedShare(share, payment, postedLine, Payments.RecordID);
                check(LinePayments.ADD(), what, "writing a posted line payment");
            }
    }

    if (invoice.Type == "R") releaseRetention(lines, what);
    invoiceOrderLines(id, postedId, what);
    // Rows, notes and attachments of a repeating invoice stay with the batch for its next posting.
    if (repeating) return;

    // The invoice leaves the batch files; its notes and attachments follow it.
    // The transaction holds the batch files, so the rows read above are all
    // the invoice has.
    for (const APDETBRecord& line : lines)
        deleteAll(BatchLinePayments, "KEYDETAILID", [&] { BatchLinePayments.DetailID = line.DetailID; }, what);
    deleteAll(BatchLines, "KEYINVOICEID", [&] { BatchLines.InvoiceID = id; }, what);
    deleteAll(BatchPayments, "KEYINVOICEID", [&] { BatchPayments.InvoiceID = id; }, what);
    deleteAll(BatchInvoices, "KEYINVOICEID", [&] { BatchInvoices.InvoiceID = id; }, what);
    moveNotes(id, postedId, what);
}

void postBatches() {
    if (!TAGQUE.records()) throw PostingError("no batch is tagged");
    // The queue is checked and copied in full before BatchPosting opens any file, so a bad batch
    // number is refused with nothing begun.
    std::vector<uint16_t> batches;
    for (std::size_t i = 1; i <= TAGQUE.records(); ++i) {
        if (!TAGQUE.get(i)) continue;
        // Without this bound the cast would wrap: 65537 would become 1 and post batch 1.
        if (TAGQUE.TAGQUE > 65535) throw PostingError("batch " + std::to_string(TAGQUE.TAGQUE) + ": it does not exist");
        batches.push_back(uint16_t(TAGQUE.TAGQUE));
    }
    BatchPosting posting;
    for (uint16_t batch : batches) posting.post(batch);
    posting.commit();
}

}  // namespace suite
