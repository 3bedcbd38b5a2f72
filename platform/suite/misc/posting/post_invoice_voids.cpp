/*
 * Voids invoices: each gets a ledger entry with its lines reversed and a second, posted invoice
 * with the amounts negated, and the two invoices then name each other. Its job costs are booked as
 * well, and an unposted copy can be put in a batch for correction. The posting over the tagged
 * invoices and the check void posting both go through the same routine. It works in the shared
 * record buffers of the open files and leaves the commit to its caller, so the files have to be
 * open and a journal begun first.
 */
#include <string>
#include <vector>

#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/misc/posting/invoice_void.h"
#include "suite/misc/posting/post_types.h"
#include "suite/misc/posting/posting_files.h"
#include "suite/misc/posting/posting_steps.h"
#include "suite/misc/posting_records.h"

namespace suite {

namespace {

using post::BatchInvoices, post::BatchLines, post::Invoices, post::InvoiceLines, post::check;

std::string invoiceName(const InvoiceFields& invoice) {
    return "invoice " + invoice.InvoiceNo.str() + " of vendor " + std::to_string(invoice.VendorID);
}

// The amounts of an invoice with their signs turned.
void negate(InvoiceFields& i) {
    // Only the fields listed here change sign, so an approved amount of 150.00 becomes -150.00 and
    // cancels the original in a sum. An amount missing from the list would be counted twice
    // instead.
    for (rt::Dec<15, 2>* amount :
         {&i.DiscountTaken, &i.NonDiscountable, &i.NotApproved, &i.BackCharged, &i.WCSurchargeAmount, &i.Quantity,
          &i.Tax, &i.VATaxAmount, &i.PSTAmount, &i.Discount, &i.Retention, &i.ApprovedAmount,
          &i.RetentionBillingsApplied, &i.RetentionToBePosted, &i.DiscountToBePosted, &i.PreTaxAmount, &i.Payments,
          &i.PendingPayments})
        *amount = -amount->value();
}

void negate(InvoiceLineFields& l) {
    for (rt::Dec<15, 2>* amount :
         {&l.Amount, &l.TaxAmount, &l.TotalAmount, &l.AmtRec, &l.PayAmount, &l.Payments, &l.PendingPayments,
          &l.INVQuantity})
        *amount = -amount->value();
    l.Quantity = -l.Quantity.value();
}

// The reversing invoice and its lines, posted under the journal.
uint32_t writeReversal(const APINVRecord& original, const std::vector<APDETAILRecord>& lines,
                       const InvoiceVoid& request, uint32_t journal, const std::string& what) {
    // The number is drawn through the batch file although the row is added to the posted one.
    const uint32_t id = post::newNumber(BatchInvoices, [] { return BatchInvoices.InvoiceID; }, what);
    Invoices.CLEAR();
    // The whole record is copied first and then overridden, so the assignments below must stay
    // after it. The original is a separate copy, which the CLEAR above does not touch.
    static_cast<APINVRecord&>(Invoices) = original;
    negate(Invoices);
    Invoices.InvoiceID = id;
    Invoices.Posted = 1;
    Invoices.FPPosted = request.period.number;
    Invoices.FPPostedLabel = request.period.label;
    Invoices.PostedJournalNo = int32_t(journal);
    Invoices.EnterDate = request.date;
    Invoices.InvoiceDate = request.date;
    // Not being "O", this flag makes voidRefusal turn the reversal down if someone tries to void
    // it in its turn.
    Invoices.PayStatusFlag = "P";
    Invoices.VoidInvoiceID = original.InvoiceID;
    Invoices.VoidReason = request.reason;
    check(Invoices.ADD(), what, "writing the reversing invoice");
    for (const APDETAILRecord& line : lines) {
        InvoiceLines.CLEAR();
        // Only the fields shared by posted and batch lines are carried over; the others stay as
        // CLEAR left them.
        static_cast<InvoiceLineFields&>(InvoiceLines) = line;
        negate(InvoiceLines);
        InvoiceLines.DetailID = post::newNumber(BatchLines, [] { return BatchLines.DetailID; }, what);
        InvoiceLines.InvoiceID = id;
        check(InvoiceLines.ADD(), what, "writing a reversing line");
    }
    BatchInvoices.releaseAutoNumber();
    BatchLines.releaseAutoNumber();
    return id;
}

// An unposted, open copy of the invoice and its lines in the batch.
void writeCopy(const APINVRecord& original, const std::vector<APDETAILRecord>& lines, uint16_t batch,
               const std::string& what) {
    BatchInvoices.CLEAR();
    static_cast<InvoiceFields&>(BatchInvoices) = original;
    // With 0 here, ADD gives the copy its own number, which the lines below read back from the
    // buffer. The header therefore has to be added before them.
    BatchInvoices.InvoiceID = 0;
    BatchInvoices.BatchNo = std::to_string(batch);
    BatchInvoices.Posted = 0;
    BatchInvoices.FPPosted = 0;
    BatchInvoices.FPPostedLabel = "";
    BatchInvoices.PostedJournalNo = 0;
    BatchInvoices.PayStatusFlag = "O";
    BatchInvoices.PrePaid = 0;
    BatchInvoices.PaidDate = 0;
    BatchInvoices.CheckNo = "";
    BatchInvoices.CheckingAccount = "";
    BatchInvoices.DiscountTaken = 0;
    BatchInvoices.PartialPayment = 0;
    BatchInvoices.RetentionBillingsApplied = 0;
    BatchInvoices.RetentionToBePosted = 0;
    BatchInvoices.DiscountToBePosted = 0;
    BatchInvoices.Payments = 0;
    BatchInvoices.PendingPayments = 0;
    BatchInvoices.PendingCoPayee = 0;
    BatchInvoices.PendingHandCheck = "";
    BatchInvoices.PendingHandCheckDate = 0;
    BatchInvoices.PendingCheckingAccount = "";
    post::copyLaterInvoiceFields(BatchInvoices, original);
    check(BatchInvoices.ADD(), what, "writing the unposted copy");
    for (const APDETAILRecord& line : lines) {
        BatchLines.CLEAR();
        static_cast<InvoiceLineFields&>(BatchLines) = line;
        BatchLines.DetailID = 0;
        BatchLines.InvoiceID = BatchInvoices.InvoiceID;
        BatchLines.Payments = 0;
        BatchLines.PendingPayments = 0;
        BatchLines.CoPayee = 0;
        BatchLines.GLTID = 0;
        check(BatchLines.ADD(), what, "writing a line of the unposted copy");
    }
}

}  // namespace

// The check void posting appends its own files to this list before opening them all and handing
// them to its journal.
std::vector<rt::FileBase*> invoiceVoidFiles() { return {&Invoices, &InvoiceLines, &post::CostCodes, &BatchInvoices, &BatchLines}; }

// Answers the first reason found, or an empty string when the invoice may be voided. An invoice
// paid by check fails here until the check void has taken the payment off and set the flag back to
// "O".
std::string voidRefusal(const APINVRecord& invoice) {
    if (invoice.PayStatusFlag != "O") return "it is not open";
    if (!invoice.Payments.value().isZero() || !invoice.PendingPayments.value().isZero()) return "it has payments";
    if (!invoice.RetentionBillingsApplied.value().isZero() || !invoice.RetentionToBePosted.value().isZero())
        return "it has retention billed";
    if (invoice.ApprovedAmount.value().isZero()) return "its approved amount is 0";
    if (invoice.Type == "R") return "it is a retention invoice";
    return {};
}

// Does not ask voidRefusal itself; both callers do so just before. It leaves the Invoices buffer
// on the voided original.
uint32_t voidInvoice(Journal& journal, uint32_t id, const InvoiceVoid& request, const CompanyAccounts& accounts) {
    Invoices.InvoiceID = id;
    if (Invoices.GET(Invoices.key("KEYINVOICEID")) != 0)
        throw PostingError("invoice record " + std::to_string(id) + ": it does not exist");
    // Copied by value because writeReversal clears and refills the shared buffer.
    const APINVRecord original = Invoices;
    const std::string what = invoiceName(original);
    if (original.VoidInvoiceID != 0) throw PostingError(what + ": it is voided already");
    const auto lines = post::rowsWith(InvoiceLines, "KEYINVOICEID", &APDETAILRecord::InvoiceID, id);
    const std::vector<InvoiceLineFields> lineFields(lines.begin(), lines.end());
    const std::vector<JobCost> jobCosts = invoiceJobCosts(original, lineFields);
    // Done before the first write for this invoice.
    post::checkJobCosts(jobCosts, what);

    // The original's ledger lines reversed, dated and described as the void.
    const std::string payables =
        payablesAccount(original, original.APAccount.str(), original.SPAccount.str(), accounts);
    LedgerEntry entry{what, request.period.number, request.period.label,
                      reversed(invoiceLedgerLines(original, payables, lineFields, accounts))};
    for (LedgerLine& line : entry.lines) {
        line.date = request.date;
        // Without a reason the lines keep the description they were built with.
        if (!request.reason.empty()) line.description = request.reason;
    }
    journal.post(entry);

    const uint32_t reversal = writeReversal(original, lines, request, journal.number(), what);
    post::bookJobCosts(jobCosts, true, what);

    // The buffer still holds the reversing invoice at this point. Without this read the PUT below
    // would change that row and leave the original open.
    Invoices.InvoiceID = id;
    check(Invoices.GET(Invoices.key("KEYINVOICEID")), what, "reading the invoice again");
    Invoices.PayStatusFlag = "P";
    // A number other than 0 here also makes a second call for the same invoice fail.
    Invoices.VoidInvoiceID = reversal;
    Invoices.VoidReason = request.reason;
    check(Invoices.PUT(), what, "writing the voided invoice");
    // Made from the record as read at the start, before it was marked void.
    if (request.copiesBatch != 0) writeCopy(original, lines, request.copiesBatch, what);
    return reversal;
}

void postInvoiceVoids() {
    if (!TAGQUE.records()) throw PostingError("no invoice is tagged");
    std::string problem = copiesBatchProblem();
    if (!problem.empty()) throw PostingError(problem);
    std::vector<uint32_t> ids;
    for (std::size_t i = 1; i <= TAGQUE.records(); ++i)
        if (TAGQUE.get(i)) ids.push_back(TAGQUE.TAGQUE);

    post::OpenFiles read(post::postingReadFiles());
    post::OpenFiles written(invoiceVoidFiles());
    Journal journal(written.files());
    journal.groupWrites();
    // A batch of 0 means no copies. The period is filled in below, once it is known to be open.
    InvoiceVoid request{GLTRANSDESC.str(), uint16_t(DECIMALVARIABLE.value().toInt()), {}, rt::TODAY()};
    post::System.SET();
    // Voids go to the current period, not the one the invoice was posted in.
    const uint16_t current = post::System.NEXT() == 0 ? uint16_t(post::System.CurrentFiscalPeriod.value().toInt()) : 0;
    const OpenPeriods periods;
    const FiscalPeriod* period = periods.numbered(current);
    if (!period) throw PostingError("the current fiscal period " + std::to_string(current) + " is not open");
    request.period = *period;
    const CompanyAccounts accounts = companyAccounts();
    // Invoices are checked and voided one by one, so with 7 and 9 tagged, a refusal of 9 comes
    // after the writes for 7, but the exception skips the one commit at the end. An invoice tagged
    // twice is refused the second time as not open.
    for (uint32_t id : ids) {
        Invoices.InvoiceID = id;
        if (Invoices.GET(Invoices.key("KEYINVOICEID")) != 0)
            throw PostingError("invoice record " + std::to_string(id) + ": it does not exist");
        std::string refusal = voidRefusal(Invoices);
        if (!refusal.empty()) throw PostingError(invoiceName(Invoices) + ": " + refusal);
        voidInvoice(journal, id, request, accounts);
    }
    journal.commit();
}

}  // namespace suite
