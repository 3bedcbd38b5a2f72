#include "suite/misc/journal.h"

#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/store/transaction.h"
#include "suite/data/gl_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/posting.h"

namespace {

// The journal's own buffers, so that the caller's buffers stay as they are.
thread_local rt::File<GLTRANSRecord> Lines(GLTRANSDeclaration(), "JOURNALGLTRANS", "JGLT");
thread_local rt::File<GLBALRecord> Balances(GLBALDeclaration(), "JOURNALGLBAL", "JGLB");
thread_local rt::File<SYSTEMSRecord> System(SYSTEMSDeclaration(), "JOURNALSYSTEMS", "JSYS");
thread_local rt::File<GLMASTERRecord> Accounts(GLMASTERDeclaration(), "JOURNALGLMASTER", "JGLM");

// This thread's buffers (a list kept at namespace scope would hold the first
// thread's).
std::vector<rt::FileBase*> ledgerFiles() { return {&Lines, &Balances, &System, &Accounts}; }

void closeLedger() {
    for (rt::FileBase* file : ledgerFiles())
        if (file->isOpen()) file->CLOSE();
}

void openLedger() {
    for (rt::FileBase* file : ledgerFiles()) {
        int code = file->OPEN();
        if (code == rt::kFileNotFound && file->CREATE() == 0) code = file->OPEN();
        if (code != 0) {
            std::string why = rt::ERROR();
            closeLedger();
            throw suite::PostingError("the ledger file " + file->table() + " could not be opened: " + why);
        }
    }
}

// The ledger files a posting writes and the posting's own files.
std::vector<rt::FileBase*> writtenFiles(const std::vector<rt::FileBase*>& others) {
    std::vector<rt::FileBase*> files = {&Lines, &Balances, &System};
    files.insert(files.end(), others.begin(), others.end());
    return files;
}

bool inChart(const std::string& account) {
    Accounts.Account = account;
    return !account.empty() && Accounts.GET(Accounts.key("KEYACCOUNT")) == 0;
}

// Amounts as the ledger stores them: two places, within DECIMAL(15,2).
rt::Decimal ledgerAmount(const rt::Decimal& amount, const std::string& what) {
    if (!amount.fits(15, 2)) throw suite::PostingError(what + ": the amount " + amount.toText() + " is too large for the ledger");
    return amount.rounded(2);
}

}  // namespace

namespace suite {

Journal::Journal(const std::vector<rt::FileBase*>& others, double seconds) {
    openLedger();
    if (!rt::LOGOUT(seconds, writtenFiles(others))) {
        std::string why = rt::ERRORCODE() == rt::kFileLocked ? "another user's posting holds the ledger" : rt::ERROR();
        closeLedger();
        throw PostingError("the posting could not start: " + why);
    }
    open_ = true;
    start();
}

Journal::Journal(JoinOpen, const std::vector<rt::FileBase*>& others) {
    openLedger();
    if (!rt::transactionHolds(writtenFiles(others))) {
        closeLedger();
        throw PostingError("the open transaction does not hold the files the posting writes");
    }
    open_ = true;
    start();
}

// Takes the journal number inside the open transaction.
void Journal::start() {
    try {
        System.SET();
        if (System.NEXT() != 0) throw PostingError("the company's system record is missing");
        missingAccount_ = System.MissingAccount.str();
        if (!inChart(missingAccount_))
            throw PostingError("the account for missing accounts \"" + missingAccount_ + "\" is not in the chart of accounts");
        number_ = System.LastJournalNo + 1;
        System.LastJournalNo = number_;
        if (System.PUT() != 0) throw PostingError("the journal number could not be written: " + rt::ERROR());
        Lines.SET(Lines.key("KEYRECORDID"));
        nextId_ = Lines.PREVIOUS() == 0 ? Lines.RecordID + 1 : 1;
    } catch (...) {
        rt::ROLLBACK();
        open_ = false;
        closeLedger();
        throw;
    }
}

void Journal::groupWrites() {
    if (!group_) group_ = std::make_unique<rt::WriteGroup>();
}

Journal::~Journal() {
    group_.reset();
    if (open_) rt::ROLLBACK();
    closeLedger();
}

std::vector<GLTRANSRecord> ledgerRows(const LedgerEntry& entry, uint32_t number, uint32_t nextId,
                                      const std::function<bool(const std::string&)>& inChart,
                                      const std::string& missingAccount) {
    rt::Decimal debits, credits;
    for (const LedgerLine& line : entry.lines) {
        rt::Decimal amount = ledgerAmount(line.amount, entry.what);
        (line.debit == (amount.sign() >= 0) ? debits : credits) += amount.abs();
    }
    if (debits != credits)
        throw PostingError(entry.what + ": it does not balance (debits " + debits.toText(2) + ", credits " +
                           credits.toText(2) + ")");
    std::vector<GLTRANSRecord> rows(entry.lines.size());
    for (std::size_t k = 0; k < entry.lines.size(); ++k) {
        const LedgerLine& line = entry.lines[k];
        rt::Decimal amount = ledgerAmount(line.amount, entry.what);
        if (amount.isZero()) continue;
        GLTRANSRecord& row = rows[k];
        row.RecordID = nextId++;
        row.Account = inChart(line.account) ? line.account : missingAccount;
        row.FP = entry.period;
        row.FPLabel = entry.label;
        row.Source = "A/P";
        row.JournalNo = number;
        row.TransDate = line.date;
        row.Posted = 1;
        row.CheckNo = line.checkNo;
        row.Description = line.description;
        row.DebitCredit = line.debit == (amount.sign() > 0) ? "D" : "C";
        row.Amount = amount.abs();
        row.VendorID = line.vendor;
    }
    return rows;
}

rt::Decimal balanceChange(const GLTRANSRecord& row) {
    return row.DebitCredit == "D" ? row.Amount.value() : -row.Amount.value();
}

std::vector<uint32_t> Journal::post(const LedgerEntry& entry) {
    const auto known = [this](const std::string& account) {
        auto at = known_.find(account);
        if (at == known_.end()) at = known_.emplace(account, inChart(account)).first;
        return at->second;
    };
    std::vector<uint32_t> ids;
    for (const GLTRANSRecord& row : ledgerRows(entry, number_, nextId_, known, missingAccount_)) {
        ids.push_back(row.RecordID);
        if (row.RecordID == 0) continue;
        static_cast<GLTRANSRecord&>(Lines) = row;
        if (Lines.ADD() != 0) throw PostingError(entry.what + ": a ledger line could not be written: " + rt::ERROR());
        balances_[{row.Account.str(), entry.period}] += balanceChange(row);
        nextId_ = row.RecordID + 1;
    }
    return ids;
}

void Journal::commit() {
    for (const auto& [key, change] : balances_) {
        Balances.Account = key.first;
        Balances.FiscalPeriod = key.second;
        int code = Balances.GET(Balances.key("KEYACCOUNTFP"));
        if (code == 0) {
            Balances.Balance += change;
            code = Balances.PUT();
        } else {
            Balances.CLEAR();
            Balances.Account = key.first;
            Balances.FiscalPeriod = key.second;
            Balances.Balance = change;
            code = Balances.ADD();
        }
        if (code != 0)
            throw PostingError("the balance of account " + key.first + " in period " + std::to_string(key.second) +
                               " could not be written: " + rt::ERROR());
    }
    // The group's writes and the transaction's end in one write: nobody sees
    // the posting before it can no longer go back.
    const int code = rt::COMMIT();
    if (code != 0 && code != rt::kNotSynced)
        throw PostingError("the posting could not be committed: " + rt::ERROR());
    open_ = false;
    group_.reset();
    PostedJournal = number_;
    if (code == rt::kNotSynced)
        throw PostingNotConfirmed("journal " + std::to_string(number_) + ": " + rt::ERROR());
}

thread_local uint32_t PostedJournal = 0;

}  // namespace suite
