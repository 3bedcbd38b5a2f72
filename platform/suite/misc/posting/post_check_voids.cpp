// POSTTYPE 10: the checks recorded in APVOID, voided in the period each void
// names. Each check's posted payment rows get reversing rows (each naming the
// row it reverses, so neither is voided again), its ledger
// entry a reversing entry, and its invoices lose what it paid and are open
// again; then the void method says what becomes of them: 'R' leaves them
// open, 'V' voids them as the invoice void posting does, 'B' also puts an
// unposted copy of each in the batch of DECIMALVARIABLE.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/misc/check_void_match.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/invoice_ledger.h"
#include "suite/misc/posting/invoice_void.h"
#include "suite/misc/posting/open_periods.h"
#include "suite/misc/posting/post_types.h"
#include "suite/misc/posting/posting_files.h"
#include "suite/misc/posting_records.h"

namespace {

using suite::post::Payments, suite::post::Invoices, suite::post::LinePayments, suite::post::InvoiceLines;

thread_local rt::File<APVOIDRecord> Voids(APVOIDDeclaration(), "POSTINGAPVOID", "PVVD");
thread_local rt::File<GLTRANSRecord> Ledger(GLTRANSDeclaration(), "POSTINGVOIDGLTRANS", "PVGLT");

bool sameCheck(const APVOIDRecord& a, const APVOIDRecord& b) {
    return a.VendorID == b.VendorID && rt::UPPER(a.CheckNumber.str()) == rt::UPPER(b.CheckNumber.str()) &&
           a.CheckingAccount == b.CheckingAccount && a.PaymentID == b.PaymentID &&
           (!a.CheckDate || !b.CheckDate || a.CheckDate == b.CheckDate) &&
           (!a.JournalNo || !b.JournalNo || a.JournalNo == b.JournalNo);
}

std::string nameOf(const APVOIDRecord& row) { return suite::checkName(row.CheckNumber.str(), row.VendorID); }

// The voids awaiting posting, and those posted before.
void readVoids(std::vector<APVOIDRecord>& waiting, std::vector<APVOIDRecord>& posted) {
    Voids.SET();
    while (Voids.NEXT() == 0) (Voids.Posted ? posted : waiting).push_back(Voids.record());
    std::sort(waiting.begin(), waiting.end(), [](const APVOIDRecord& a, const APVOIDRecord& b) {
        return a.RecordID < b.RecordID;
    });
}

// The void's period; refused when it is not open.
const suite::FiscalPeriod& openPeriod(const APVOIDRecord& row, const suite::OpenPeriods& periods) {
    const suite::FiscalPeriod* period = periods.numbered(row.FiscalPeriod);
    if (!period)
        throw suite::PostingError(nameOf(row) + ": the fiscal period " + std::to_string(row.FiscalPeriod) +
                                  " is not open");
    return *period;
}

// The ledger lines the check's posting wrote for it: the lines of the
// journals of its cash lines with its number, vendor and date. Where other
// payments of the same number (card payments) share a journal, a line belongs
// to the cash line it follows.
std::vector<GLTRANSRecord> checkLines(const APVOIDRecord& row, const suite::CheckMatch& match) {
    std::set<uint32_t> ours, others;
    for (const APINVPMTRecord& payment : match.payments) ours.insert(payment.GLTID);
    Payments.CheckNumber = row.CheckNumber;
    Payments.SET(Payments.key("KEYCHECKNUMBER"), Payments.key("KEYCHECKNUMBER"));
    while (Payments.NEXT() == 0 && rt::UPPER(Payments.CheckNumber.str()) == rt::UPPER(row.CheckNumber.str()))
        if (Payments.Posted == 1 && !ours.count(Payments.GLTID)) others.insert(Payments.GLTID);

    std::set<uint32_t> journals;
    for (const GLTRANSRecord& line : match.cashLines) journals.insert(uint32_t(line.JournalNo.value().toInt()));
    std::vector<GLTRANSRecord> lines;
    for (uint32_t journal : journals) {
        Ledger.JournalNo = rt::Decimal(journal);
        Ledger.SET(Ledger.key("KEYJOURNALNO"), Ledger.key("KEYJOURNALNO"));
        while (Ledger.NEXT() == 0 && Ledger.JournalNo.value() == rt::Decimal(journal))
            if (rt::UPPER(Ledger.CheckNo.str()) == rt::UPPER(row.CheckNumber.str()) &&
                Ledger.VendorID == row.VendorID && Ledger.Source == "A/P" && Ledger.Posted != 0 &&
                (!row.CheckDate || Ledger.TransDate == row.CheckDate))
                lines.push_back(Ledger.record());
    }
    std::sort(lines.begin(), lines.end(), [](const GLTRANSRecord& a, const GLTRANSRecord& b) {
        return a.RecordID < b.RecordID;
    });
    std::vector<GLTRANSRecord> kept, before;  // before: lines ahead of the first cash line
    bool mine = false, started = false;
    for (const GLTRANSRecord& line : lines) {
        bool start = ours.count(line.RecordID) || others.count(line.RecordID);
        if (start) {
            mine = ours.count(line.RecordID) > 0;
            if (!started && mine) kept = before;
            started = true;
        }
        if (!started) before.push_back(line);
        else if (mine) kept.push_back(line);
    }
    return started ? kept : before;
}

// Refuses a check that cannot be voided as it stands.
void checkVoidable(const APVOIDRecord& row, const suite::CheckMatch& match, const std::vector<APVOIDRecord>& posted) {
    std::string what = nameOf(row);
    bool voidedBefore = std::any_of(posted.begin(), posted.end(), [&](const APVOIDRecord& p) { return sameCheck(p, row); });
    rt::Decimal net;
    for (const APINVPMTRecord& payment : match.payments)
        net += payment.AmountPaid.value() + payment.RetentionPaid.value() + payment.Discount.value();
    if (match.reversal) throw suite::PostingError(what + ": it is the reversal of a void and cannot be voided");
    if (voidedBefore || match.reversed || (!match.payments.empty() && net.isZero()))
        throw suite::PostingError(what + ": it is voided already");
    if (match.payments.empty() || match.cashLines.empty())
        throw suite::PostingError(what + ": no posted payment of it was found");
    if (match.paymentTotal != match.ledgerTotal || match.paymentTotal != row.NetAmount.value())
        throw suite::PostingError(what + ": its payments now total " + match.paymentTotal.toText(2) +
                                  " and its ledger lines " + match.ledgerTotal.toText(2) + ", the void was recorded for " +
                                  row.NetAmount.value().toText(2));
}

// The check's entry reversed, debit and credit swapped.
suite::LedgerEntry reversal(const APVOIDRecord& row, const std::string& label,
                            const std::vector<GLTRANSRecord>& lines) {
    suite::LedgerEntry entry{nameOf(row), row.FiscalPeriod, label, {}};
    for (const GLTRANSRecord& line : lines)
        entry.lines.push_back({line.Account.str(), line.DebitCredit != "D", line.Amount, line.TransDate, line.VendorID,
                               line.CheckNo.str(), "Void " + line.Description.str()});
    return entry;
}

// A reversing row for each payment row and a reversing share for each of its
// line shares; answers what the check paid per invoice line.
std::map<uint32_t, rt::Decimal> reversePayments(const APVOIDRecord& row, const suite::CheckMatch& match,
                                                const std::map<uint32_t, uint32_t>& reversedLines, uint32_t journal,
                                                const std::string& label) {
    std::map<uint32_t, rt::Decimal> linesPaid;
    for (const APINVPMTRecord& payment : match.payments) {
        std::vector<APDETPMTRecord> shares;
        LinePayments.APIPID = payment.RecordID;
        LinePayments.SET(LinePayments.key("KEYAPIPID"), LinePayments.key("KEYAPIPID"));
        while (LinePayments.NEXT() == 0 && LinePayments.APIPID == payment.RecordID)
            if (LinePayments.Posted == 1) shares.push_back(LinePayments.record());

        Payments.CLEAR();
        static_cast<APINVPMTRecord&>(Payments.record()) = payment;
        Payments.RecordID = 0;
        Payments.Reverses = payment.RecordID;
        Payments.Posted = 1;
        Payments.FPPosted = row.FiscalPeriod;
        Payments.FPPostedLabel = label;
        Payments.PostedJournalNo = int32_t(journal);
        Payments.AmountPaid = -payment.AmountPaid.value();
        Payments.Discount = -payment.Discount.value();
        Payments.RetentionPaid = -payment.RetentionPaid.value();
        auto cash = reversedLines.find(payment.GLTID);
        Payments.GLTID = cash == reversedLines.end() ? 0 : cash->second;
        if (Payments.ADD() != 0)
            throw suite::PostingError(nameOf(row) + ": a reversing payment could not be written: " + rt::ERROR());
        uint32_t reversing = Payments.RecordID;

        for (const APDETPMTRecord& share : shares) {
            LinePayments.CLEAR();
            LinePayments.DetailID = share.DetailID;
            LinePayments.APIPID = reversing;
            LinePayments.CheckNumber = payment.CheckNumber;
            LinePayments.Amount = -share.Amount.value();
            LinePayments.Posted = 1;
            if (LinePayments.ADD() != 0)
                throw suite::PostingError(nameOf(row) + ": a reversing line share could not be written: " + rt::ERROR());
            linesPaid[share.DetailID] += share.Amount;
        }
    }
    return linesPaid;
}

// The invoices lose what the check paid and are open again; their lines lose
// their shares.
void reopenInvoices(const APVOIDRecord& row, const suite::CheckMatch& match,
                    const std::map<uint32_t, rt::Decimal>& linesPaid) {
    std::map<uint32_t, std::vector<const APINVPMTRecord*>> byInvoice;
    for (const APINVPMTRecord& payment : match.payments) byInvoice[payment.InvoiceID].push_back(&payment);
    for (const auto& [id, payments] : byInvoice) {
        Invoices.InvoiceID = id;
        if (Invoices.GET(Invoices.key("KEYINVOICEID")) != 0)
            throw suite::PostingError(nameOf(row) + ": its invoice " + std::to_string(id) + " is missing");
        for (const APINVPMTRecord* payment : payments) {
            Invoices.Payments -= payment->AmountPaid;
            Invoices.DiscountTaken -= payment->Discount;
            Invoices.RetentionBillingsApplied -= payment->RetentionPaid;
        }
        // Paid in full, or marked paid by this check (a hand check that left
        // retention open): nothing of the payment stays on the invoice.
        const bool paidByIt = Invoices.PayStatusFlag == "P" ||
                              rt::UPPER(rt::CLIP(Invoices.CheckNo.str())) == rt::UPPER(rt::CLIP(row.CheckNumber.str()));
        if (paidByIt) {
            if (Invoices.PayStatusFlag == "P") Invoices.PayStatusFlag = "O";
            Invoices.PrePaid = 0;
            Invoices.PaidDate = 0;
            Invoices.CheckNo = "";
        }
        if (Invoices.PUT() != 0)
            throw suite::PostingError(nameOf(row) + ": invoice " + std::to_string(id) + " could not be written: " +
                                      rt::ERROR());
    }
    for (const auto& [id, amount] : linesPaid) {
        InvoiceLines.DetailID = id;
        if (InvoiceLines.GET(InvoiceLines.key("KEYDETAILID")) != 0)
            throw suite::PostingError(nameOf(row) + ": invoice line " + std::to_string(id) + " is missing");
        InvoiceLines.Payments -= amount;
        if (InvoiceLines.PUT() != 0)
            throw suite::PostingError(nameOf(row) + ": invoice line " + std::to_string(id) +
                                      " could not be written: " + rt::ERROR());
    }
}

void markVoidPosted(const APVOIDRecord& row) {
    Voids.RecordID = row.RecordID;
    if (Voids.GET(Voids.key("KEYRECORDID")) != 0) throw suite::PostingError(nameOf(row) + ": its void could not be read");
    Voids.Posted = 1;
    if (Voids.PUT() != 0) throw suite::PostingError(nameOf(row) + ": its void could not be written: " + rt::ERROR());
}

// Methods 'V' and 'B': each invoice the check paid, open again, is voided as
// the invoice void posting voids it ('B' with an unposted copy in the batch).
void voidInvoices(suite::Journal& journal, const APVOIDRecord& row, const suite::CheckMatch& match,
                  const suite::FiscalPeriod& period, const suite::CompanyAccounts& accounts) {
    suite::InvoiceVoid request{row.VoidReason.str(), 0, period, row.CheckDate ? row.CheckDate : rt::TODAY()};
    if (row.VoidMethod == "B") request.copiesBatch = uint16_t(DECIMALVARIABLE.value().toInt());
    std::set<uint32_t> invoices;
    for (const APINVPMTRecord& payment : match.payments) invoices.insert(payment.InvoiceID);
    for (uint32_t id : invoices) {
        Invoices.InvoiceID = id;
        if (Invoices.GET(Invoices.key("KEYINVOICEID")) != 0)
            throw suite::PostingError(nameOf(row) + ": its invoice " + std::to_string(id) + " is missing");
        std::string refusal = suite::voidRefusal(Invoices);
        if (!refusal.empty())
            throw suite::PostingError(nameOf(row) + ": its invoice " + Invoices.InvoiceNo.str() +
                                      " cannot be voided: " + refusal);
        suite::voidInvoice(journal, id, request, accounts);
    }
}

void voidCheck(suite::Journal& journal, const APVOIDRecord& row, const std::vector<APVOIDRecord>& posted,
               const suite::OpenPeriods& periods, const suite::CompanyAccounts& accounts) {
    const suite::FiscalPeriod& period = openPeriod(row, periods);
    const std::string& label = period.label;
    if (row.VoidMethod != "R" && row.VoidMethod != "V" && row.VoidMethod != "B")
        throw suite::PostingError(nameOf(row) + ": its void method \"" + row.VoidMethod.str() + "\" is unknown");
    if (row.VoidMethod == "B" && DECIMALVARIABLE.value().isZero())
        throw suite::PostingError(nameOf(row) + ": no batch was given for its invoices' unposted copies");
    suite::CheckMatch match = suite::matchCheck(suite::voidedCheck(row));
    checkVoidable(row, match, posted);
    std::vector<GLTRANSRecord> lines = checkLines(row, match);
    std::vector<uint32_t> ids = journal.post(reversal(row, label, lines));
    std::map<uint32_t, uint32_t> reversedLines;  // original line -> its reversal
    for (std::size_t i = 0; i < lines.size(); ++i) reversedLines[lines[i].RecordID] = ids[i];
    reopenInvoices(row, match, reversePayments(row, match, reversedLines, journal.number(), label));
    if (row.VoidMethod != "R") voidInvoices(journal, row, match, period, accounts);
    markVoidPosted(row);
}

}  // namespace

void suite::postCheckVoids() {
    std::string problem = copiesBatchProblem();
    if (!problem.empty()) throw PostingError(problem);
    post::OpenFiles read(post::postingReadFiles()), ledger({&Ledger});
    std::vector<rt::FileBase*> files = invoiceVoidFiles();
    files.insert(files.end(), {&Voids, &Payments, &LinePayments});
    post::OpenFiles written(files);
    std::vector<APVOIDRecord> waiting, posted;
    readVoids(waiting, posted);
    if (waiting.empty()) return;  // nothing to post
    Journal journal(written.files());
    journal.groupWrites();
    waiting.clear();
    posted.clear();
    readVoids(waiting, posted);  // again, now that the posting holds the file
    for (std::size_t i = 0; i < waiting.size(); ++i)
        for (std::size_t j = i + 1; j < waiting.size(); ++j)
            if (sameCheck(waiting[i], waiting[j])) throw PostingError(nameOf(waiting[i]) + ": two voids name it");
    const OpenPeriods periods;
    const CompanyAccounts accounts = companyAccounts();
    for (const APVOIDRecord& row : waiting) voidCheck(journal, row, posted, periods, accounts);
    journal.commit();
}
