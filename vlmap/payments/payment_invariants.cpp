#include "vlmap/payments/payment_invariants.h"

#include <algorithm>
#include <set>
#include <utility>

#include "runtime/decimal.h"
#include "suite/data/invoice_files.h"

namespace vlmap {
namespace {

thread_local rt::File<APINVRecord> Invoices(APINVDeclaration(), "PAYMENTCHECKINVOICES", "PCKI");
thread_local rt::File<APDETAILRecord> Lines(APDETAILDeclaration(), "PAYMENTCHECKLINES", "PCKD");
thread_local rt::File<APINVPMTRecord> Rows(APINVPMTDeclaration(), "PAYMENTCHECKROWS", "PCKP");
thread_local rt::File<APDETPMTRecord> Shares(APDETPMTDeclaration(), "PAYMENTCHECKSHARES", "PCKS");

// Posted 1 is a posted payment. A check run marks the rows it is paying
// with a number above 1 until it posts them or the next load clears the
// mark: a marked row is settled for the selections (none may change it) but
// not yet paid, so the invoice's pending fields still count it.
bool posted(const APINVPMTRecord& row) { return row.Posted == 1; }
bool settled(const APINVPMTRecord& row) { return row.Posted != 0; }

std::string rowName(const APINVPMTRecord& row) {
    return "invoice " + std::to_string(row.InvoiceID) + ", payment row " + std::to_string(row.RecordID);
}

auto shareKey(const APDETPMTRecord& s) {
    return std::make_tuple(s.DetailID, s.CheckNumber.str(), s.Amount.value().toText(2), s.Posted);
}

bool sameShares(std::vector<APDETPMTRecord> a, std::vector<APDETPMTRecord> b) {
    auto order = [](const APDETPMTRecord& x, const APDETPMTRecord& y) { return shareKey(x) < shareKey(y); };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return shareKey(x) == shareKey(y); });
}

bool sameRow(const APINVPMTRecord& a, const APINVPMTRecord& b) {
    return a.InvoiceID == b.InvoiceID && a.PaidDate == b.PaidDate && a.Posted == b.Posted &&
           a.FPPosted == b.FPPosted && a.FPPostedLabel == b.FPPostedLabel && a.PostedJournalNo == b.PostedJournalNo &&
           a.HandCheck == b.HandCheck && a.CheckNumber == b.CheckNumber && a.CheckingAccount == b.CheckingAccount &&
           a.AmountPaid.value() == b.AmountPaid.value() && a.Discount.value() == b.Discount.value() &&
           a.RetentionPaid.value() == b.RetentionPaid.value() && a.CoPayee == b.CoPayee && a.JobID == b.JobID &&
           a.GLTID == b.GLTID && a.APAccount == b.APAccount && a.SPAccount == b.SPAccount;
}

std::string amount(const rt::Decimal& d) { return d.toText(2); }

class Check {
public:
    Check() {
        for (APINVRecord& invoice : ReadAllRows(Invoices, problems_)) invoices_.emplace(invoice.InvoiceID, invoice);
        for (APDETAILRecord& line : ReadAllRows(Lines, problems_)) lines_.emplace(line.DetailID, line);
        for (APINVPMTRecord& row : ReadAllRows(Rows, problems_)) rows_[row.InvoiceID].push_back(row);
        for (APDETPMTRecord& share : ReadAllRows(Shares, problems_)) shares_[share.APIPID].push_back(share);
    }

    SettledPayments settledPayments() const {
        SettledPayments held;
        for (const auto& [invoice, rows] : rows_)
            for (const APINVPMTRecord& row : rows)
                if (settled(row)) {
                    held.rows.emplace(row.RecordID, row);
                    held.shares[row.RecordID] = sharesOf(row);
                }
        return held;
    }

    std::vector<std::string> run(const SettledPayments* before) {
        if (before) checkSettled(*before);
        for (const auto& [id, rows] : rows_)
            if (!invoices_.contains(id))
                for (const APINVPMTRecord& row : rows)
                    if (!posted(row)) note(rowName(row) + ": a pending payment of an invoice that does not exist");
        for (const auto& [id, invoice] : invoices_) checkInvoice(invoice);
        return std::move(problems_);
    }

private:
    void note(std::string problem) { problems_.push_back(std::move(problem)); }

    std::vector<APDETPMTRecord> sharesOf(const APINVPMTRecord& row) const {
        auto found = shares_.find(row.RecordID);
        return found == shares_.end() ? std::vector<APDETPMTRecord>{} : found->second;
    }

    const std::vector<APINVPMTRecord>& rowsOf(uint32_t invoiceID) const {
        static const std::vector<APINVPMTRecord> none;
        auto found = rows_.find(invoiceID);
        return found == rows_.end() ? none : found->second;
    }

    void checkSettled(const SettledPayments& before) {
        std::map<uint32_t, const APINVPMTRecord*> now;
        for (const auto& [invoice, rows] : rows_)
            for (const APINVPMTRecord& row : rows) now.emplace(row.RecordID, &row);
        for (const auto& [id, row] : before.rows) {
            auto found = now.find(id);
            if (found == now.end()) {
                note(rowName(row) + ", posted or marked by a check run, was removed");
                continue;
            }
            if (!sameRow(row, *found->second)) note(rowName(row) + ", posted or marked by a check run, was changed");
            auto shares = before.shares.find(id);
            if (!sameShares(shares == before.shares.end() ? std::vector<APDETPMTRecord>{} : shares->second,
                            sharesOf(*found->second)))
                note(rowName(row) + ", posted or marked by a check run, had its shares changed");
        }
    }

    void checkInvoice(const APINVRecord& invoice) {
        const std::string name = "invoice " + std::to_string(invoice.InvoiceID);
        const bool trade = invoice.Type == "T";
        rt::Decimal paid, discount, retention;
        std::set<std::pair<uint16_t, std::string>> groups;
        for (const APINVPMTRecord& row : rowsOf(invoice.InvoiceID)) {
            const std::vector<APDETPMTRecord> shares = sharesOf(row);
            if (!trade && !shares.empty()) note(rowName(row) + ": shares on an invoice that is not a trade invoice");
            if (posted(row)) continue;
            paid += row.AmountPaid;
            discount += row.Discount;
            retention += row.RetentionPaid;
            if (settled(row)) continue;
            checkPendingRow(row, shares);
            checkPayType(invoice, row, shares.empty());
            if (!trade) continue;
            const bool pays = !row.AmountPaid.value().isZero() || !row.Discount.value().isZero();
            checkShares(invoice, row, shares, pays);
            if (pays && !groups.emplace(row.CoPayee, row.JobID.str()).second)
                note(rowName(row) + ": a second paying row for co-payee " + std::to_string(row.CoPayee) + " and job \"" +
                     row.JobID.str() + "\"");
        }
        auto compare = [&](const char* field, const rt::Decimal& stored, const rt::Decimal& sum) {
            if (stored != sum)
                note(name + ": " + field + " holds " + amount(stored) + ", its pending rows " + amount(sum));
        };
        compare("API:PendingPayments", invoice.PendingPayments, paid);
        compare("API:DiscountToBePosted", invoice.DiscountToBePosted, discount);
        compare("API:RetentionToBePosted", invoice.RetentionToBePosted, retention);
    }

    void checkPendingRow(const APINVPMTRecord& row, const std::vector<APDETPMTRecord>& shares) {
        if (row.FPPosted != 0 || !row.FPPostedLabel.empty() || row.PostedJournalNo != 0 || row.GLTID != 0)
            note(rowName(row) + ": pending but carries a posting");
        if (row.HandCheck == 2 || row.HandCheck > 4)
            note(rowName(row) + ": stored pay type " + std::to_string(row.HandCheck));
        for (const APDETPMTRecord& share : shares)
            if (share.Posted != 0) note(rowName(row) + ": pending with a posted share");
    }

    void checkPayType(const APINVRecord& invoice, const APINVPMTRecord& row, bool withoutShares) {
        const bool preNote = row.HandCheck == 0 && row.CheckNumber == "PreNote" && invoice.PendingHandCheck.empty();
        if (!preNote && rt::Text<12>(row.CheckNumber) != invoice.PendingHandCheck)
            note(rowName(row) + ": check number \"" + row.CheckNumber.str() + "\", the invoice's pending one \"" +
                 invoice.PendingHandCheck.str() + "\"");
        if (row.PaidDate != invoice.PendingHandCheckDate || row.CheckingAccount != invoice.PendingCheckingAccount)
            note(rowName(row) + ": paid date or account differ from the invoice's pending ones");
        if (withoutShares && row.CoPayee != invoice.PendingCoPayee)
            note(rowName(row) + ": co-payee " + std::to_string(row.CoPayee) + ", the invoice's pending one " +
                 std::to_string(invoice.PendingCoPayee));
    }

    void checkShares(const APINVRecord& invoice, const APINVPMTRecord& row, const std::vector<APDETPMTRecord>& shares,
                     bool pays) {
        if (!pays) {
            if (!shares.empty()) note(rowName(row) + ": a retention-only row with shares");
            return;
        }
        if (shares.empty()) {
            note(rowName(row) + ": pays an amount without shares");
            return;
        }
        rt::Decimal total;
        for (const APDETPMTRecord& share : shares) {
            total += share.Amount;
            auto line = lines_.find(share.DetailID);
            if (line == lines_.end() || line->second.InvoiceID != invoice.InvoiceID) {
                note(rowName(row) + ": a share of line " + std::to_string(share.DetailID) + ", not a line of the invoice");
                continue;
            }
            if (line->second.CoPayee != row.CoPayee)
                note(rowName(row) + ": line " + std::to_string(share.DetailID) + " of co-payee " +
                     std::to_string(line->second.CoPayee) + " shares a row of co-payee " + std::to_string(row.CoPayee));
            if (line->second.DetailType == "Job" && line->second.JobID != row.JobID)
                note(rowName(row) + ": job line " + std::to_string(share.DetailID) + " of job \"" +
                     line->second.JobID.str() + "\" shares a row of job \"" + row.JobID.str() + "\"");
        }
        const rt::Decimal owed = rt::Decimal(row.AmountPaid) + row.Discount;
        if (total != owed) note(rowName(row) + ": shares add up to " + amount(total) + ", the row to " + amount(owed));
    }

    std::vector<std::string> problems_;
    std::map<uint32_t, APINVRecord> invoices_;
    std::map<uint32_t, APDETAILRecord> lines_;
    std::map<uint32_t, std::vector<APINVPMTRecord>> rows_;
    std::map<uint32_t, std::vector<APDETPMTRecord>> shares_;
};

}  // namespace

SettledPayments TakeSettledPayments() { return Check().settledPayments(); }

std::vector<std::string> PaymentProblems(const SettledPayments* before) { return Check().run(before); }

}  // namespace vlmap
