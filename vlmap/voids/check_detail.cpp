/*
 * Builds what the void form shows of one check. A single match supplies both sides: the payment
 * rows are totalled and folded into one entry per invoice, the cash lines are signed and totalled.
 * Each side is sorted only once complete, and the caller compares the two totals itself.
 */
#include "vlmap/voids/check_detail.h"

#include <algorithm>

#include "suite/data/invoice_files.h"
#include "suite/misc/check_void_match.h"
#include "suite/standin/buffer.h"

namespace vlmap {

namespace {
thread_local rt::File<APINVRecord> Invoices(APINVDeclaration(), "VOIDDETAILAPINV", "VDI");
}  // namespace

CheckDetail LoadCheckDetail(const APVOIDRecord& row) {
    CheckDetail detail;
    const suite::CheckMatch match = suite::matchCheck(suite::voidedCheck(row));
    suite::UseFile invoices(Invoices);
    for (const APINVPMTRecord& payment : match.payments) {
        const rt::Decimal paid = payment.AmountPaid.value() + payment.RetentionPaid.value();
        // Counted before the invoice is read, so a payment whose invoice cannot be found still
        // weighs in the total although no entry lists it.
        detail.netAmount += paid;
        auto listed = std::find_if(detail.invoices.begin(), detail.invoices.end(),
                                   [&](const InvoicePaid& i) { return i.IQRECORDID == payment.InvoiceID; });
        if (listed != detail.invoices.end()) {
            listed->IQAMOUNTPAID += paid;
            continue;
        }
        Invoices.InvoiceID = payment.InvoiceID;
        if (!invoices.ok() || Invoices.GET(Invoices.key("KEYINVOICEID")) != 0) continue;
        // Approved 100.00 with 98.00 paid and 2.00 discount is settled; with 50.00 paid and no
        // discount it is partial.
        if (paid + payment.Discount.value() != Invoices.ApprovedAmount.value() || Invoices.Type == "R")
            detail.partialPayment = true;
        detail.invoices.push_back({Invoices.InvoiceID, std::string(rt::cutChars(Invoices.InvoiceNo.str(), 20)),
                                   std::string(rt::cutChars(Invoices.Description.str(), 35)), paid});
    }
    std::stable_sort(detail.invoices.begin(), detail.invoices.end(),
                     [](const InvoicePaid& a, const InvoicePaid& b) { return a.IQRECORDID < b.IQRECORDID; });
    for (const GLTRANSRecord& line : match.cashLines) {
        const rt::Decimal amount = line.DebitCredit == "C" ? line.Amount.value() : -line.Amount.value();
        detail.lines.push_back({line.TransDate, line.FPLabel.str(),
                                std::string(rt::cutChars(line.Description.str(), 35)), amount, line.RecordID,
                                line.CheckNo.str(), uint32_t(line.FP.value().toInt())});
        detail.ledgerTotal += amount;
    }
    // The form takes the first line as the earliest one, so this order decides the stored period
    // and date.
    std::stable_sort(detail.lines.begin(), detail.lines.end(),
                     [](const CheckLedgerLine& a, const CheckLedgerLine& b) { return a.GQDATE < b.GQDATE; });
    return detail;
}

}  // namespace vlmap
