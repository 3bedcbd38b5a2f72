#include "suite/misc/check_void_match.h"

#include <algorithm>
#include <map>
#include <set>

#include "runtime/text.h"
#include "suite/data/invoice_files.h"
#include "suite/standin/buffer.h"

namespace {

thread_local rt::File<APINVPMTRecord> Payments(APINVPMTDeclaration(), "VOIDMATCHAPINVPMT", "VMIP");
thread_local rt::File<APINVRecord> Invoices(APINVDeclaration(), "VOIDMATCHAPINV", "VMI");
thread_local rt::File<GLTRANSRecord> Ledger(GLTRANSDeclaration(), "VOIDMATCHGLTRANS", "VMGLT");

bool sameNumber(const std::string& a, const std::string& b) { return rt::UPPER(a) == rt::UPPER(b); }

// The invoice's vendor, 0 when the invoice is missing.
uint32_t vendorOf(uint32_t invoice, std::map<uint32_t, uint32_t>& known) {
    auto found = known.find(invoice);
    if (found != known.end()) return found->second;
    Invoices.InvoiceID = invoice;
    uint32_t vendor = Invoices.GET(Invoices.key("KEYINVOICEID")) == 0 ? Invoices.VendorID : 0;
    known.emplace(invoice, vendor);
    return vendor;
}

void matchPayments(const suite::VoidedCheck& check, suite::CheckMatch& match) {
    suite::UseFile payments(Payments), invoices(Invoices);
    if (!payments.ok() || !invoices.ok()) return;
    std::map<uint32_t, uint32_t> vendors;
    std::set<uint32_t> reversedRows;  // a reversing row carries its check's number
    Payments.CheckNumber = check.checkNumber;
    Payments.SET(Payments.key("KEYCHECKNUMBER"), Payments.key("KEYCHECKNUMBER"));
    while (Payments.NEXT() == 0 && sameNumber(Payments.CheckNumber.str(), check.checkNumber)) {
        if (Payments.Reverses) reversedRows.insert(Payments.Reverses);
        if (check.checkDate && Payments.PaidDate != check.checkDate) continue;
        if (!check.checkingAccount.empty() && Payments.CheckingAccount != check.checkingAccount) continue;
        if (Payments.Posted != 1) continue;
        if (check.paymentId && Payments.RecordID != check.paymentId) continue;
        if (check.journal && Payments.PostedJournalNo != check.journal) continue;
        if (vendorOf(Payments.InvoiceID, vendors) != check.vendor) continue;
        match.payments.push_back(Payments.record());
        match.paymentTotal += Payments.AmountPaid.value() + Payments.RetentionPaid.value();
        match.reversal = match.reversal || Payments.Reverses != 0;
    }
    for (const APINVPMTRecord& row : match.payments) match.reversed = match.reversed || reversedRows.count(row.RecordID);
}

void matchCashLines(const suite::VoidedCheck& check, suite::CheckMatch& match) {
    suite::UseFile ledger(Ledger);
    if (!ledger.ok()) return;
    std::vector<std::string> accounts;
    if (check.checkingAccount.empty())
        for (const APINVPMTRecord& row : match.payments) accounts.push_back(row.CheckingAccount.str());
    else
        accounts.push_back(check.checkingAccount);
    uint32_t cardLine = check.paymentId && match.payments.size() == 1 ? match.payments.front().GLTID : 0;
    Ledger.CheckNo = check.checkNumber;
    Ledger.SET(Ledger.key("KEYCHECKNO"), Ledger.key("KEYCHECKNO"));
    while (Ledger.NEXT() == 0 && sameNumber(Ledger.CheckNo.str(), check.checkNumber)) {
        if (Ledger.Posted == 0 || Ledger.Source != "A/P") continue;
        if (check.checkDate && Ledger.TransDate != check.checkDate) continue;
        if (std::find(accounts.begin(), accounts.end(), Ledger.Account.str()) == accounts.end()) continue;
        if (Ledger.VendorID != check.vendor) continue;
        if (check.journal && Ledger.JournalNo.value() != rt::Decimal(check.journal)) continue;
        if (cardLine && Ledger.RecordID != cardLine) continue;
        match.cashLines.push_back(Ledger.record());
        match.ledgerTotal += Ledger.DebitCredit == "C" ? Ledger.Amount.value() : -Ledger.Amount.value();
    }
}

}  // namespace

namespace suite {

VoidedCheck voidedCheck(const APVOIDRecord& row) {
    return {row.VendorID, row.CheckNumber.str(), row.CheckDate, row.CheckingAccount.str(), row.PaymentID,
            row.JournalNo};
}

std::string checkName(const std::string& number, uint32_t vendor) {
    return "check " + (number.empty() ? std::string("without a number") : number) + " of vendor " +
           std::to_string(vendor);
}

CheckMatch matchCheck(const VoidedCheck& check) {
    CheckMatch match;
    if (check.checkNumber.empty()) return match;
    matchPayments(check, match);
    matchCashLines(check, match);
    return match;
}

}  // namespace suite
