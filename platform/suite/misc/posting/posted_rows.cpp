#include "suite/misc/posting/posted_rows.h"

#include "suite/misc/posting/posting_steps.h"

namespace suite::post {

LedgerEntry invoiceEntry(const std::string& what, const APINVBRecord& invoice, const FiscalPeriod& period,
                         const std::string& payables, const std::vector<InvoiceLineFields>& lines,
                         const std::vector<APINVPMBRecord>& payments, const CompanyAccounts& accounts,
                         std::size_t& firstPaymentLine) {
    LedgerEntry entry{what, period.number, period.label, invoiceLedgerLines(invoice, payables, lines, accounts)};
    firstPaymentLine = entry.lines.size();
    for (const APINVPMBRecord& payment : payments) {
        auto paid = prepaymentLedgerLines(invoice, payables, payment, accounts);
        entry.lines.insert(entry.lines.end(), paid.begin(), paid.end());
    }
    return entry;
}

APINVRecord postedInvoice(const APINVBRecord& invoice, uint32_t postedId, const FiscalPeriod& period,
                          uint32_t journal, const std::vector<APINVPMBRecord>& payments) {
    rt::Decimal discounts;
    for (const APINVPMBRecord& payment : payments) discounts += payment.Discount;
    APINVRecord posted;
    static_cast<InvoiceFields&>(posted) = invoice;
    posted.InvoiceID = postedId;
    posted.Posted = 1;
    posted.FPPosted = period.number;
    posted.FPPostedLabel = period.label;
    posted.PostedJournalNo = int32_t(journal);
    posted.DiscountTaken += discounts;
    posted.DiscountToBePosted -= discounts;
    copyLaterInvoiceFields(posted, invoice);
    return posted;
}

APDETAILRecord postedLine(const APDETBRecord& line, uint32_t postedId, uint32_t postedLineId) {
    APDETAILRecord posted;
    static_cast<InvoiceLineFields&>(posted) = line;
    posted.DetailID = postedLineId;
    posted.InvoiceID = postedId;
    return posted;
}

APINVPMTRecord postedPayment(const APINVPMBRecord& payment, const APINVBRecord& invoice, uint32_t postedId,
                             uint32_t recordId, const FiscalPeriod& period, uint32_t journal, uint32_t ledgerId) {
    APINVPMTRecord posted;
    static_cast<InvoicePaymentFields&>(posted) = payment;
    posted.RecordID = recordId;
    posted.InvoiceID = postedId;
    posted.Posted = 1;
    posted.FPPosted = period.number;
    posted.FPPostedLabel = period.label;
    posted.PostedJournalNo = int32_t(journal);
    posted.HandCheck = 1;
    posted.GLTID = ledgerId;
    posted.APAccount = payment.APAccount.empty() ? invoice.APAccount : payment.APAccount;
    posted.SPAccount = payment.SPAccount.empty() ? invoice.SPAccount : payment.SPAccount;
    return posted;
}

APDETPMTRecord postedShare(const APDETPMBRecord& share, const APINVPMBRecord& payment, uint32_t postedLineId,
                           uint32_t postedPaymentId) {
    APDETPMTRecord posted;
    posted.DetailID = postedLineId;
    posted.APIPID = postedPaymentId;
    posted.CheckNumber = payment.CheckNumber;  // the number the row was paid by
    posted.Amount = share.Amount;
    posted.Posted = 1;
    return posted;
}

}  // namespace suite::post
