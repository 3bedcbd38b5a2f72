#include "vlmap/voids/vendor_checks.h"

#include <algorithm>
#include <unordered_set>

#include "runtime/store/view.h"
#include "runtime/text.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

constexpr const char* kCard = "Card";

std::string stem(const std::string& number) { return number.substr(0, number.find(':')); }

// The first `n` characters, blank-filled as a stored number compares.
std::string head(const std::string& number, std::size_t n) { return rt::SUB(number, 1, long(n)); }

}  // namespace

void VendorCheckList::take(const CheckPayment& p) {
    const std::size_t colon = p.number.find(':');
    std::vector<std::size_t>& candidates = byStem_[stem(p.number)];
    for (std::size_t at : candidates) {
        VendorCheck& row = rows_[at];
        if (row.AVJOURNAL != p.journal) continue;
        if (row.AVQCHECKNO == p.number && row.AVQCHECKINGACCOUNT == p.account) {
            if (p.number != kCard) return;
            continue;
        }
        if (colon == std::string::npos) continue;
        const std::string mine = head(p.number, colon + 2), theirs = head(row.AVQCHECKNO, colon + 2);
        if (row.AVQCHECKNO.find(':') == std::string::npos || theirs < mine) {
            row.AVQCHECKNO = p.number;
            return;
        }
        if (theirs > mine) return;
    }
    candidates.push_back(rows_.size());
    rows_.push_back({p.number, p.date, p.amount, p.number == kCard ? p.recordId : 0, p.account, p.journal});
}

std::vector<VendorCheck> VendorCheckList::rows(const std::vector<VoidQueueEntry>& awaiting, uint32_t vendor) const {
    // The rows kept, sorted by their places so that equal dates keep the
    // list's order and only the result is filled with whole rows.
    std::vector<uint32_t> order;
    order.reserve(rows_.size());
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        const VendorCheck& row = rows_[at];
        const bool waiting = std::any_of(awaiting.begin(), awaiting.end(), [&](const VoidQueueEntry& e) {
            return Awaits(e, {vendor, row.AVQCHECKNO, row.AVQCHECKINGACCOUNT, row.AVAPIPID, row.AVJOURNAL});
        });
        if (!waiting) order.push_back(uint32_t(at));
    }
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return rows_[a].AVDATE != rows_[b].AVDATE ? rows_[a].AVDATE > rows_[b].AVDATE : a < b;
    });
    std::vector<VendorCheck> kept;
    kept.reserve(order.size());
    for (uint32_t at : order) kept.push_back(rows_[at]);
    return kept;
}

std::vector<VendorCheck> LoadVendorChecks(uint32_t vendor, const std::vector<VoidQueueEntry>& awaiting) {
    rt::File<APINVRecord> invoices(APINVDeclaration(), "VOIDCHECKSAPINV", "VCI");
    rt::File<APINVPMTRecord> payments(APINVPMTDeclaration(), "VOIDCHECKSAPINVPMT", "VCP");
    std::vector<CheckPayment> paid;
    std::unordered_set<uint32_t> voided;  // rows a void reversed, and the reversing rows
    if (invoices.OPEN() == 0) {
        if (payments.OPEN() == 0) {
            // The vendor's invoices with a payment or applied retention, in
            // the order of the vendor key (then as stored), each with its
            // payment rows that carry a number, as stored. The key's index
            // finds where each chunk of rows goes on.
            rt::View view(invoices);
            view.join(payments, {{"VCP:InvoiceID", "VCI:InvoiceID"}}, rt::View::Join::Inner)
                .order(invoices.key("KEYVENDORID"))
                .range("VCI:VendorID", rt::FilterValue(rt::Decimal(vendor)))
                .filter("(VCI:Payments <> 0 OR VCI:RetentionBillingsApplied <> 0) AND VCP:CheckNumber <> ''")
                .project({"VCI:InvoiceID", "VCP:RecordID", "VCP:CheckNumber", "VCP:PaidDate", "VCP:AmountPaid",
                          "VCP:CheckingAccount", "VCP:PostedJournalNo", "VCP:Reverses"});
            RequireRead(view.OPEN());
            RequireRead(view.SET());
            while (RowRead(view.NEXT())) {
                    paid.push_back({rt::CLIP(payments.CheckNumber.str()), payments.PaidDate,
                                    payments.AmountPaid.value(), payments.RecordID,
                                    rt::CLIP(payments.CheckingAccount.str()), payments.PostedJournalNo});
                    if (payments.Reverses) voided.insert({payments.Reverses, payments.RecordID});
                }
            view.CLOSE();
            payments.CLOSE();
        }
        invoices.CLOSE();
    }
    VendorCheckList list;
    for (const CheckPayment& payment : paid)
        if (!voided.count(payment.recordId)) list.take(payment);
    return list.rows(awaiting, vendor);
}

}  // namespace vlmap
