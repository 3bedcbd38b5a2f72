/*
 * Reads the four batch files once into maps, then compares the maps and gathers one text per
 * mismatch. Lines are grouped by invoice and shares by line, so the walk goes from an invoice to
 * its payment rows and lines, and from each line to its shares. A second pass starts from the rows
 * and shares, to find those whose invoice or line does not exist. The files are only read, never
 * corrected.
 */
#include "vlmap/invoices/invoice_payment_rows_check.h"

#include <map>

#include "runtime/decimal.h"
#include "suite/data/invoice_files.h"
#include "vlmap/payments/services.h"

namespace vlmap {
namespace {

// One set per thread, so checks running on two threads do not share a record buffer.
thread_local rt::File<APINVBRecord> Invoices(APINVBDeclaration(), "BATCHCHECKINVOICES", "BCKI");
thread_local rt::File<APDETBRecord> Lines(APDETBDeclaration(), "BATCHCHECKLINES", "BCKD");
thread_local rt::File<APINVPMBRecord> Rows(APINVPMBDeclaration(), "BATCHCHECKROWS", "BCKP");
thread_local rt::File<APDETPMBRecord> Shares(APDETPMBDeclaration(), "BATCHCHECKSHARES", "BCKS");

std::string money(const rt::Decimal& d) { return d.toText(2); }

// One object serves one check: the constructor takes the snapshot and run() judges it. Because the
// texts pile up in problems_, a second run() on the same object would list the broken rules twice.
class Check {
public:
    Check() {
        // ReadAllRows is handed the same problem list, so whatever it adds stands ahead of the
        // broken rules.
        for (const APINVBRecord& invoice : ReadAllRows(Invoices, problems_)) invoices_.emplace(invoice.InvoiceID, invoice);
        for (const APDETBRecord& line : ReadAllRows(Lines, problems_)) lines_[line.InvoiceID].push_back(line);
        for (const APINVPMBRecord& row : ReadAllRows(Rows, problems_)) rows_[row.InvoiceID].push_back(row);
        for (const APDETPMBRecord& share : ReadAllRows(Shares, problems_)) shares_[share.DetailID].push_back(share);
    }

    std::vector<std::string> run() {
        // Any PrePaid value other than 0 is judged as prepaid, the same split the rebuild makes.
        for (const auto& [id, invoice] : invoices_) invoice.PrePaid == 0 ? open(invoice) : prepaid(invoice);
        for (const auto& [invoice, rows] : rows_)
            if (!invoices_.contains(invoice)) note("payment row of invoice " + std::to_string(invoice) + ", which is not there");
        // The walk over invoices reaches only shares of lines it knows, so shares of unknown lines
        // have to be looked for from their own side.
        for (const auto& [line, shares] : shares_)
            if (!knownLine(line)) note("share of line " + std::to_string(line) + ", which is not there");
        return problems_;
    }

private:
    void note(std::string text) { problems_.push_back(std::move(text)); }

    // The lines are keyed by invoice, not by their own number, so this searches all of them. A
    // line counts as known even when its invoice is not there.
    bool knownLine(uint32_t detailID) const {
        for (const auto& [invoice, lines] : lines_)
            for (const APDETBRecord& line : lines)
                if (line.DetailID == detailID) return true;
        return false;
    }

    // Returns a reference, so an invoice without lines gets the static empty list, which outlives
    // the call.
    const std::vector<APDETBRecord>& linesOf(uint32_t invoice) const {
        static const std::vector<APDETBRecord> none;
        const auto found = lines_.find(invoice);
        return found == lines_.end() ? none : found->second;
    }

    std::vector<APDETPMBRecord> sharesOf(uint32_t line) const {
        const auto found = shares_.find(line);
        return found == shares_.end() ? std::vector<APDETPMBRecord>{} : found->second;
    }

    // Tests the same fields that clearPayment empties in the rebuild; a field added there needs
    // its test here. The checks are independent, so one invoice can give several texts.
    void open(const APINVBRecord& invoice) {
        const std::string name = "open invoice " + std::to_string(invoice.InvoiceID);
        if (rows_.contains(invoice.InvoiceID)) note(name + " has a payment row");
        for (const rt::Decimal& amount :
             {invoice.Payments.value(), invoice.PendingPayments.value(), invoice.RetentionBillingsApplied.value(),
              invoice.RetentionToBePosted.value(), invoice.DiscountToBePosted.value()})
            if (!amount.isZero()) note(name + " has an amount paid or pending: " + money(amount));
        if (invoice.PendingCoPayee != 0 || !invoice.PendingHandCheck.empty() || !invoice.PendingCheckingAccount.empty() ||
            invoice.PendingHandCheckDate != 0)
            note(name + " has a pending hand payment");
        if (!invoice.CheckNo.empty() || !invoice.CheckingAccount.empty() || invoice.PaidDate != 0)
            note(name + " has a check number, account or paid date");
        if (invoice.PayStatusFlag != "O") note(name + " has pay status \"" + invoice.PayStatusFlag.str() + "\"");
        for (const APDETBRecord& line : linesOf(invoice.InvoiceID)) {
            if (!line.Payments.value().isZero()) note(name + ", line " + std::to_string(line.DetailID) + " is paid");
            if (!sharesOf(line.DetailID).empty())
                note(name + ", line " + std::to_string(line.DetailID) + " has a payment share");
        }
    }

    void prepaid(const APINVBRecord& invoice) {
        const std::string name = "prepaid invoice " + std::to_string(invoice.InvoiceID);
        const auto found = rows_.find(invoice.InvoiceID);
        // Everything below compares against a single row, so with none or several the count is
        // reported and the invoice's other checks are skipped.
        if (found == rows_.end() || found->second.size() != 1) {
            note(name + " has " + std::to_string(found == rows_.end() ? 0 : found->second.size()) + " payment rows");
            return;
        }
        const APINVPMBRecord& row = found->second.front();
        // Figured anew from the invoice's parts, and both the stored invoice payment and the row
        // must equal it: 1000.00 less 100.00 and 20.00 must read 880.00 in both places.
        const rt::Decimal paid =
            invoice.ApprovedAmount.value() - invoice.Retention.value() - invoice.DiscountToBePosted.value();
        if (invoice.Payments.value() != paid || row.AmountPaid.value() != paid)
            note(name + " pays " + money(row.AmountPaid.value()) + " (invoice " + money(invoice.Payments.value()) +
                 "), not " + money(paid));
        // Three figures must agree: the row's discount, the one to be posted and the one entered
        // on the invoice.
        if (row.Discount.value() != invoice.DiscountToBePosted.value() ||
            invoice.DiscountToBePosted.value() != invoice.Discount.value())
            note(name + " takes discount " + money(row.Discount.value()) + ", not " + money(invoice.Discount.value()));
        // A card payment is expected under the word "Card" whatever the invoice's own check number
        // says; other prepayments must carry that number.
        const char* number = invoice.PrePaid == 2 ? "Card" : nullptr;
        if (row.HandCheck != 1 || row.Posted != 0 || row.CheckNumber != (number ? rt::Text<15>(number) : invoice.CheckNo) ||
            row.PaidDate != invoice.PaidDate || row.CheckingAccount != invoice.CheckingAccount)
            note(name + "'s row is not its hand payment: " + row.CheckNumber.str() + " on " + row.CheckingAccount.str());
        if (row.CoPayee != invoice.PendingCoPayee || row.JobID != invoice.JobID || row.APAccount != invoice.APAccount ||
            row.SPAccount != invoice.SPAccount)
            note(name + "'s row has another co-payee, job or account");
        if (invoice.DueDate != 0) note(name + " has a due date");
        // With 100.00 of retention held the status must be "O", with none "P".
        if (invoice.PayStatusFlag != (invoice.Retention.value().isZero() ? "P" : "O"))
            note(name + " has pay status \"" + invoice.PayStatusFlag.str() + "\"");
        for (const APDETBRecord& line : linesOf(invoice.InvoiceID)) {
            const std::string lineName = name + ", line " + std::to_string(line.DetailID);
            if (line.Payments.value() != line.TotalAmount.value())
                note(lineName + " is paid " + money(line.Payments.value()) + " of " + money(line.TotalAmount.value()));
            // The count is tested first, so front() is never called on an empty list. APIPID must
            // name this invoice's row, which catches a share left pointing at another payment.
            const std::vector<APDETPMBRecord> shares = sharesOf(line.DetailID);
            if (shares.size() != 1 || shares.front().APIPID != row.RecordID ||
                shares.front().Amount.value() != line.TotalAmount.value() ||
                shares.front().CheckNumber != row.CheckNumber || shares.front().Posted != 0)
                note(lineName + " has no single share of its total in the invoice's row");
        }
    }

    std::vector<std::string> problems_;
    std::map<uint32_t, APINVBRecord> invoices_;
    std::map<uint32_t, std::vector<APDETBRecord>> lines_;
    std::map<uint32_t, std::vector<APINVPMBRecord>> rows_;
    std::map<uint32_t, std::vector<APDETPMBRecord>> shares_;
};

}  // namespace

// The snapshot is read afresh on every call, so a later call sees what was saved in between.
std::vector<std::string> BatchPaymentProblems() { return Check().run(); }

}  // namespace vlmap
