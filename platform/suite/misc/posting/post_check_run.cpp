// POSTTYPE 6: the payments of a check run, posted inside the run's own
// transaction, which the posting ends: committed when the checks are posted,
// rolled back when the posting is refused or the run was only a preview.

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_void_match.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/invoice_ledger.h"
#include "suite/misc/posting/post_types.h"
#include "suite/misc/posting/posting_files.h"
#include "suite/standin/buffer.h"

namespace {

using suite::post::Payments, suite::post::Invoices, suite::post::LinePayments, suite::post::InvoiceLines;

thread_local rt::File<GLMASTERRecord> Accounts(GLMASTERDeclaration(), "CHECKRUNGLMASTER", "CRGLM");
thread_local rt::File<POSTLOGRecord> Log(POSTLOGDeclaration(), "CHECKRUNPOSTLOG", "CRPLOG");
thread_local rt::File<APVENDORRecord> Vendors(APVENDORDeclaration(), "CHECKRUNAPVENDOR", "CRAPV");
thread_local rt::File<NETUSERRecord> Users(NETUSERDeclaration(), "CHECKRUNNETUSER", "CRNET");

const char* const Refused = "the check run's transaction is not open";

// One check, voucher or card payment: the rows it pays, booked as one entry.
struct Check {
    std::string account;
    std::string number;
    rt::Date date = 0;
    uint32_t vendor = 0;
    uint8_t payType = 0;
    std::vector<APINVPMTRecord> rows;
};

// The rows the run hands over (marked 2) and the pending hand and card
// payments, in key order.
std::vector<APINVPMTRecord> rowsToPost() {
    std::vector<APINVPMTRecord> rows;
    Payments.Posted = 2;
    Payments.SET(Payments.key("KEYPOSTED"), Payments.key("KEYPOSTED"));
    while (Payments.NEXT() == 0 && Payments.Posted == 2) rows.push_back(Payments.record());
    Payments.HandCheck = 1;
    Payments.Posted = 0;
    Payments.SET(Payments.key("KEYHANDCHECKPOSTED"), Payments.key("KEYHANDCHECKPOSTED"));
    while (Payments.NEXT() == 0 && Payments.HandCheck == 1 && Payments.Posted == 0) rows.push_back(Payments.record());
    return rows;
}

// Every row posted is a check, voucher or card payment with its number and
// checking account: a row without them was printed on no form, and its cash
// would be booked to the missing account.
void requireNumbered(const std::vector<APINVPMTRecord>& rows) {
    for (const APINVPMTRecord& row : rows) {
        const char* missing = rt::CLIP(row.CheckNumber.str()).empty()       ? "check number"
                              : rt::CLIP(row.CheckingAccount.str()).empty() ? "checking account"
                                                                            : nullptr;
        if (missing)
            throw suite::PostingError("payment " + std::to_string(row.RecordID) + " of invoice " +
                                      std::to_string(row.InvoiceID) + " has no " + missing);
    }
}

// The date of the check a row belongs to: its own, else the run's.
rt::Date checkDate(const APINVPMTRecord& row) { return row.PaidDate ? row.PaidDate : GLOBALDATE; }

// What the checks need of a paid invoice.
struct PaidInvoice {
    uint32_t vendor = 0;
    std::string type, apAccount, spAccount;
};

// The fields the posting reads and writes of each invoice, payment row,
// line share and invoice line: each is read and written back in part.
const rt::FieldList& invoiceFields() {
    static const rt::FieldList fields(APINVDeclaration(),
                                      {"VendorID", "Type", "APAccount", "SPAccount", "ApprovedAmount", "Payments",
                                       "DiscountTaken", "RetentionBillingsApplied", "PendingPayments",
                                       "DiscountToBePosted", "RetentionToBePosted", "PayStatusFlag", "PaidDate",
                                       "CheckNo"});
    return fields;
}

const rt::FieldList& paymentFields() {
    static const rt::FieldList fields(APINVPMTDeclaration(), {"Posted", "FPPosted", "FPPostedLabel",
                                                               "PostedJournalNo", "GLTID", "PaidDate", "CheckNumber"});
    return fields;
}

const rt::FieldList& shareFields() {
    static const rt::FieldList fields(APDETPMTDeclaration(), {"Posted", "CheckNumber", "DetailID", "Amount"});
    return fields;
}

const rt::FieldList& lineFields() {
    static const rt::FieldList fields(APDETAILDeclaration(), {"PendingPayments", "Payments"});
    return fields;
}

// Pending amounts become paid ones, each invoice read and written once; an
// invoice paid in full is marked paid with the date and number of the check
// that settled it. Answers the invoices as written.
std::map<uint32_t, PaidInvoice> payInvoices(const std::vector<APINVPMTRecord>& rows) {
    std::map<uint32_t, std::vector<const APINVPMTRecord*>> byInvoice;
    for (const APINVPMTRecord& row : rows) byInvoice[row.InvoiceID].push_back(&row);
    std::map<uint32_t, PaidInvoice> invoices;
    for (const auto& [id, paying] : byInvoice) {
        Invoices.InvoiceID = id;
        if (Invoices.GET(Invoices.key("KEYINVOICEID"), invoiceFields()) != 0)
            throw suite::PostingError("payment " + std::to_string(paying.front()->RecordID) + " of check " +
                                      paying.front()->CheckNumber.str() + ": its invoice " + std::to_string(id) +
                                      " is missing");
        for (const APINVPMTRecord* row : paying) {
            Invoices.Payments += row->AmountPaid;
            Invoices.DiscountTaken += row->Discount;
            Invoices.RetentionBillingsApplied += row->RetentionPaid;
            Invoices.PendingPayments -= row->AmountPaid;
            Invoices.DiscountToBePosted -= row->Discount;
            Invoices.RetentionToBePosted -= row->RetentionPaid;
        }
        rt::Decimal open = Invoices.ApprovedAmount.value() - Invoices.Payments.value() -
                           Invoices.DiscountTaken.value() - Invoices.RetentionBillingsApplied.value();
        if (open.sign() * Invoices.ApprovedAmount.value().sign() <= 0) {
            Invoices.PayStatusFlag = "P";
            Invoices.PaidDate = checkDate(*paying.back());
            Invoices.CheckNo = paying.back()->CheckNumber;
        }
        if (Invoices.PUT(invoiceFields()) != 0)
            throw suite::PostingError("invoice " + std::to_string(id) + " could not be written: " + rt::ERROR());
        invoices.emplace(id, PaidInvoice{Invoices.VendorID, Invoices.Type.str(), Invoices.APAccount.str(),
                                         Invoices.SPAccount.str()});
    }
    return invoices;
}

// Groups the rows into checks: one per checking account, number, vendor and
// date; every card payment is a check of its own.
std::vector<Check> checksOf(const std::vector<APINVPMTRecord>& rows, const std::map<uint32_t, PaidInvoice>& invoices) {
    std::vector<Check> checks;
    std::map<std::tuple<std::string, std::string, uint32_t, rt::Date, uint32_t>, std::size_t> index;
    for (const APINVPMTRecord& row : rows) {
        Check check{row.CheckingAccount.str(), row.CheckNumber.str(), checkDate(row),
                    invoices.at(row.InvoiceID).vendor, row.HandCheck, {}};
        uint32_t own = check.number == "Card" ? row.RecordID : 0;
        auto key = std::make_tuple(check.account, rt::UPPER(check.number), check.vendor, check.date, own);
        auto [at, added] = index.emplace(key, checks.size());
        if (added) checks.push_back(check);
        checks[at->second].rows.push_back(row);
    }
    return checks;
}

std::string vendorName(uint32_t vendor) {
    Vendors.VendorID = vendor;
    return Vendors.GET(Vendors.key("KEYVENDORID")) == 0 ? Vendors.VendorName.str() : std::string();
}

std::string description(const Check& check) {
    std::string what = check.number == "Card" ? "Card payment"
                       : check.payType == 3   ? "EFT " + check.number
                                              : "Check " + check.number;
    std::string name = vendorName(check.vendor);
    return name.empty() ? what : what + " " + name;
}

// The payables account a payment row debits: the one it was written with,
// else its invoice's, else the company's.
std::string rowPayables(const APINVPMTRecord& row, const PaidInvoice& invoice, const suite::CompanyAccounts& accounts) {
    return suite::payablesAccount(invoice.type, row.APAccount.str().empty() ? invoice.apAccount : row.APAccount.str(),
                                  row.SPAccount.str().empty() ? invoice.spAccount : row.SPAccount.str(), accounts);
}

// The check's entry: the cash credit first, then the payables, retention and
// discount lines that balance it, one per account.
suite::LedgerEntry entryOf(const Check& check, const std::map<uint32_t, PaidInvoice>& invoices,
                           const suite::CompanyAccounts& accounts) {
    suite::LedgerEntry entry{suite::checkName(check.number, check.vendor), SELECTEDFISCALPERIOD,
                             SELECTEDFPLABEL.str(), {}};
    std::string text = description(check);
    auto line = [&](const std::string& account, bool debit) -> suite::LedgerLine& {
        for (suite::LedgerLine& l : entry.lines)
            if (l.account == account && l.debit == debit) return l;
        entry.lines.push_back({account, debit, rt::Decimal(), check.date, check.vendor, check.number, text});
        return entry.lines.back();
    };
    line(check.account, false);
    for (const APINVPMTRecord& row : check.rows) {
        const PaidInvoice& invoice = invoices.at(row.InvoiceID);
        line(check.account, false).amount += row.AmountPaid.value() + row.RetentionPaid.value();
        line(rowPayables(row, invoice, accounts), true).amount += row.AmountPaid.value() + row.Discount.value();
        line(accounts.retentionPayable, true).amount += row.RetentionPaid;
        line(accounts.discount, false).amount += row.Discount;
    }
    return entry;
}

// Marks the check's rows and their line shares posted, and adds what the
// shares paid to `linesPaid`.
void markPosted(const Check& check, uint32_t journal, uint32_t cashLine, std::map<uint32_t, rt::Decimal>& linesPaid) {
    for (const APINVPMTRecord& row : check.rows) {
        Payments.RecordID = row.RecordID;
        if (Payments.GET(Payments.key("KEYRECORDID"), paymentFields()) != 0)
            throw suite::PostingError("payment " + std::to_string(row.RecordID) + " could not be read: " + rt::ERROR());
        Payments.Posted = 1;
        Payments.FPPosted = SELECTEDFISCALPERIOD;
        Payments.FPPostedLabel = SELECTEDFPLABEL;
        Payments.PostedJournalNo = int32_t(journal);
        Payments.GLTID = cashLine;
        if (Payments.PaidDate == 0) Payments.PaidDate = check.date;
        if (Payments.PUT(paymentFields()) != 0)
            throw suite::PostingError("payment " + std::to_string(row.RecordID) + " could not be written: " + rt::ERROR());

        LinePayments.APIPID = row.RecordID;
        LinePayments.SET(LinePayments.key("KEYAPIPID"), LinePayments.key("KEYAPIPID"), shareFields());
        while (LinePayments.NEXT() == 0 && LinePayments.APIPID == row.RecordID) {
            if (LinePayments.Posted == 1) continue;
            LinePayments.Posted = 1;
            LinePayments.CheckNumber = Payments.CheckNumber;  // the number the row was paid by
            if (LinePayments.PUT(shareFields()) != 0)
                throw suite::PostingError("a line share of payment " + std::to_string(row.RecordID) +
                                          " could not be written: " + rt::ERROR());
            linesPaid[LinePayments.DetailID] += LinePayments.Amount;
        }
    }
}

void writeLines(const std::map<uint32_t, rt::Decimal>& linesPaid) {
    for (const auto& [id, amount] : linesPaid) {
        InvoiceLines.DetailID = id;
        if (InvoiceLines.GET(InvoiceLines.key("KEYDETAILID"), lineFields()) != 0)
            throw suite::PostingError("invoice line " + std::to_string(id) + " is missing");
        InvoiceLines.PendingPayments -= amount;
        InvoiceLines.Payments += amount;
        if (InvoiceLines.PUT(lineFields()) != 0)
            throw suite::PostingError("invoice line " + std::to_string(id) + " could not be written: " + rt::ERROR());
    }
}

// A whole number, or -1.
long long numberOf(const std::string& text) {
    if (text.empty() || text.size() > 15 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    return std::stoll(text);
}

// Each checking account's next check and voucher numbers go past the highest
// the run printed.
void advanceNumbers(const std::vector<Check>& checks) {
    std::map<std::string, std::pair<long long, long long>> highest;  // checks, vouchers
    for (const Check& check : checks) {
        if (check.rows.front().Posted != 2) continue;  // hand payments carry the user's numbers
        // A voucher's number carries "EFT" before its digits.
        const bool prefixed = check.payType == 3 && check.number.rfind("EFT", 0) == 0;
        long long n = numberOf(prefixed ? check.number.substr(3) : check.number);
        if (n < 0) continue;
        auto& high = highest.try_emplace(check.account, -1, -1).first->second;
        long long& slot = check.payType == 3 ? high.second : high.first;
        slot = std::max(slot, n);
    }
    for (const auto& [account, high] : highest) {
        Accounts.Account = account;
        if (Accounts.GET(Accounts.key("KEYACCOUNT")) != 0) continue;  // booked to the missing account
        if (high.first >= 0 && Accounts.NextCheckNumber.value() <= rt::Decimal(high.first))
            Accounts.NextCheckNumber = rt::Decimal(high.first + 1);
        if (high.second >= 0 && Accounts.NextVoucherNumber.value() <= rt::Decimal(high.second))
            Accounts.NextVoucherNumber = rt::Decimal(high.second + 1);
        if (Accounts.PUT() != 0)
            throw suite::PostingError("the next check number of account " + account +
                                      " could not be written: " + rt::ERROR());
    }
}

void logPosting(uint32_t journal, const std::vector<Check>& checks) {
    rt::Decimal total;
    for (const Check& check : checks)
        for (const APINVPMTRecord& row : check.rows) total += row.AmountPaid.value() + row.RetentionPaid.value();
    Log.CLEAR();
    Log.Kind = "P";
    Log.Text = "AP Checks Posted  Journal: " + std::to_string(journal) + "  Checks: " + std::to_string(checks.size()) +
               "  Amount: " + total.toText(2) + "  Date: " + rt::CLIP(rt::LEFT(rt::FORMAT(GLOBALDATE, "@d1"), 8)) +
               "  Period: " + SELECTEDFPLABEL.str();
    Log.UserID = USERID().str();
    Log.Date = rt::TODAY();
    Log.Time = rt::CLOCK();
    {
        suite::UseFile use(Users);
        Log.Users = uint8_t(std::min<int64_t>(use.ok() ? Users.RECORDS() : 0, 255));
    }
    Log.Number = int32_t(journal);
    if (Log.ADD() != 0) throw suite::PostingError("the posting log could not be written: " + rt::ERROR());
}

void postChecks() {
    suite::post::OpenFiles read(suite::post::postingReadFiles()), vendors({&Vendors});
    suite::post::OpenFiles written({&Payments, &LinePayments, &Invoices, &InvoiceLines, &Accounts, &Log});
    std::vector<APINVPMTRecord> rows = rowsToPost();
    if (rows.empty()) {  // nothing to post: what the run wrote stands
        if (rt::COMMIT() != 0) throw suite::PostingError(Refused);
        return;
    }
    requireNumbered(rows);
    suite::Journal journal(suite::Journal::JoinOpen{}, written.files());
    journal.groupWrites();
    const suite::CompanyAccounts bookTo = suite::companyAccounts();
    const std::map<uint32_t, PaidInvoice> invoices = payInvoices(rows);
    std::vector<Check> checks = checksOf(rows, invoices);
    std::map<uint32_t, rt::Decimal> linesPaid;
    for (const Check& check : checks) {
        std::vector<uint32_t> ids = journal.post(entryOf(check, invoices, bookTo));
        markPosted(check, journal.number(), ids.front(), linesPaid);
    }
    writeLines(linesPaid);
    advanceNumbers(checks);
    logPosting(journal.number(), checks);
    journal.commit();
}

}  // namespace

void suite::postCheckRun() {
    const rt::Decimal& mode = DECIMALVARIABLE.value();
    if (GLOBALDATE == 0) throw PostingError("no check date was given");
    if (SELECTEDFISCALPERIOD == 0) throw PostingError("no fiscal period was given");
    if (mode != rt::Decimal(0) && mode != rt::Decimal(1))
        throw PostingError("the run is neither a check run nor a preview run");
    if (mode == rt::Decimal(1)) {  // a preview: everything the run wrote goes back
        if (rt::ROLLBACK() != 0) throw PostingError(Refused);
        return;
    }
    if (!rt::transactionHolds({})) throw PostingError(Refused);
    postChecks();
}
