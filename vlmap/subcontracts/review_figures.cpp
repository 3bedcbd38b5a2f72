/*
 * Works out what was billed, scheduled, paid and withheld on the cost line held in the JCCOST
 * buffer. Invoices filed under the line's job and cost code are summed and listed first;
 * distribution lines coded to it then add their amounts to listed invoices or list further ones.
 * Pending change orders are summed apart, and the gross row is put together from the finished net
 * and retention rows. The helpers take the job and cost code from the JCCOST buffer and leave it
 * untouched, so it holds for the whole run.
 */
#include "vlmap/subcontracts/review_figures.h"

#include <algorithm>

#include "runtime/text.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

rt::Decimal backcharged() { return API.BackCharged.value() + API.WCSurchargeAmount.value(); }

// The list row of the invoice in the APINV buffer, from its header.
ReviewInvoice invoiceRow() {
    const rt::Decimal approved = API.ApprovedAmount;
    return {.record = API.InvoiceID,
            .invoice = rt::SUB(API.InvoiceNo.str(), 1, 20),
            .date = API.InvoiceDate,
            .gross = approved + backcharged(),
            .retention = API.Retention,
            .backcharge = backcharged(),
            .net = approved,
            .payments = API.Payments,
            .retentionReconciled = API.RetentionBillingsApplied};
}

// Subcontract and retention invoices filed under the line.
void addInvoices(ReviewFigures& f) {
    const std::string job = JCC.JobID.str(), code = JCC.EntryMask.str();
    API.CLEAR();
    API.JobID = job;
    API.CostCode = code;
    // Positions at the first invoice of this job and cost code; the loop ends at the first row
    // that differs in either.
    API.SET(API.key("KEYJOBCOSTCODE"), API.key("KEYJOBCOSTCODE"));
    while (RowRead(API.NEXT()) && API.JobID == job && API.CostCode == code) {
        // A type T invoice is not taken from its header. It can still be listed by addLines, with
        // the amounts of its lines on this cost code.
        if (API.Type == "T") continue;
        const rt::Decimal approved = API.ApprovedAmount, retention = API.Retention,
                          applied = API.RetentionBillingsApplied, paid = API.Payments,
                          scheduled = API.PendingPayments;
        if (API.Type == "S") {
            const rt::Decimal back = backcharged();
            // With 900 approved, 100 retention and 500 paid, 300 is unpaid out of a net total of
            // 800. The retention is followed in its own row.
            f.net.unpaid += approved - retention - paid - scheduled;
            f.net.scheduled += scheduled;
            f.net.paid += paid;
            f.net.total += approved - retention;
            f.retention.unpaid += retention - applied;
            f.retention.scheduled += API.RetentionToBePosted.value();
            f.retention.paid += applied;
            f.retention.total += retention;
            f.withheld += retention;
            f.billedRetention += applied;
            f.remainingRetention += retention - applied;
            f.grossBilled += approved + back;
            f.backcharges += back;
        } else if (API.Type == "R") {
            f.retentionBilled.unpaid += approved - paid - scheduled;
            f.retentionBilled.scheduled += scheduled;
            f.retentionBilled.paid += paid;
            f.retentionBilled.total += approved;
        }
        f.invoices.push_back(invoiceRow());
    }
}

// What the posted payments put on the line in the APDETAIL buffer.
rt::Decimal postedShares() {
    rt::Decimal paid;
    // Only the payment file's buffer is used below, so the scan of distribution lines in addLines
    // keeps its place.
    const uint32_t line = APD.DetailID;
    APDP.CLEAR();
    APDP.DetailID = line;
    APDP.SET(APDP.key("KEYDETAILID"), APDP.key("KEYDETAILID"));
    while (RowRead(APDP.NEXT()) && APDP.DetailID == line)
        if (APDP.Posted == 1) paid += APDP.Amount.value();
    return paid;
}

// Distribution lines of invoices of any type coded to the line.
void addLines(ReviewFigures& f) {
    const std::string job = JCC.JobID.str(), code = JCC.EntryMask.str();
    APD.CLEAR();
    APD.JobID = job;
    APD.CostCode = code;
    APD.SET(APD.key("KEYJOBCODETYPE"), APD.key("KEYJOBCODETYPE"));
    while (RowRead(APD.NEXT()) && APD.JobID == job && APD.CostCode == code) {
        // Looks for the invoice among those already listed, so addInvoices must have run. The
        // invoice buffer is free for reuse by then.
        auto listed = std::find_if(f.invoices.begin(), f.invoices.end(),
                                   [](const ReviewInvoice& row) { return row.record == APD.InvoiceID; });
        if (listed == f.invoices.end()) {
            API.CLEAR();
            API.InvoiceID = APD.InvoiceID;
            ReviewInvoice row{.record = APD.InvoiceID};
            if (API.GET(API.key("KEYINVOICEID")) == 0) row = invoiceRow();
            // The header's amounts cover the whole invoice, which may be spread over several cost
            // codes. Both start at zero and collect just the lines on this one.
            row.net = rt::Decimal();
            row.payments = rt::Decimal();
            f.invoices.push_back(row);
            // push_back may move the vector's storage, so the iterator is taken again.
            listed = f.invoices.end() - 1;
        }
        listed->net += APD.Amount.value();
        listed->payments += postedShares();
    }
}

rt::Decimal pendingChangeOrders() {
    rt::Decimal pending;
    const std::string job = JCC.JobID.str(), code = JCC.EntryMask.str();
    JCCOD.CLEAR();
    JCCOD.JobID = job;
    JCCOD.CostCode = code;
    JCCOD.SET(JCCOD.key("KEYJOBCOSTCODE"), JCCOD.key("KEYJOBCOSTCODE"));
    while (RowRead(JCCOD.NEXT()) && JCCOD.JobID == job && JCCOD.CostCode == code) {
        JCCOH.CLEAR();
        JCCOH.COID = JCCOD.COID.str();
        // A change order counts by its header's status, while the amount is that of the line on
        // this cost code.
        if (JCCOH.GET(JCCOH.key("KEYCOID")) == 0 && JCCOH.Status == "Pending") pending += JCCOD.Amount.value();
    }
    return pending;
}

}  // namespace

ReviewFigures ReviewSubcontract() {
    ReviewFigures f;
    addInvoices(f);
    addLines(f);
    f.pendingChangeOrders = pendingChangeOrders();
    // Retention invoices are not part of grossBilled, and the result goes negative when more was
    // billed than budgeted.
    f.grossRemaining = JCC.CurrentBudget.value() - f.grossBilled;
    // Backcharges enter under unpaid and total alone. Approved 900 with retention 100 and
    // backcharges 50 gives a total of 800 + 100 + 50 = 950, equal to that invoice's share of
    // grossBilled.
    f.gross = {.unpaid = f.net.unpaid + f.retention.unpaid + f.backcharges,
               .scheduled = f.net.scheduled + f.retention.scheduled,
               .paid = f.net.paid + f.retention.paid,
               .total = f.net.total + f.retention.total + f.backcharges};
    // The rows come from two scans in different key orders, so they are put in order at the end.
    std::stable_sort(f.invoices.begin(), f.invoices.end(),
                     [](const ReviewInvoice& a, const ReviewInvoice& b) { return a.record < b.record; });
    return f;
}

}  // namespace vlmap
