#pragma once
// The one writer of the general ledger. Every posting writes its ledger lines
// through a Journal: one journal number per posting, taken from
// SYS:LastJournalNo and written back; each entry (an invoice, a check)
// balanced before any of its lines is written; GLBAL kept for every account
// and period a line touches; an account missing from GLMASTER booked to
// SYS:MissingAccount. The whole posting is one store transaction over the
// ledger files and the files the posting names: nothing stands until
// commit(), and a posting refused, failed or killed halfway leaves every file
// as it was. docs/posting.md states the rules and the fields written.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/gl_files.h"

namespace rt {
class FileBase;
class WriteGroup;
}

namespace suite {

// Why a posting was not done: names the batch, invoice or check and the
// reason ("invoice 1001 of vendor 12: it does not balance ...").
class PostingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A posting that is committed, whose write the disk did not confirm (its
// sync failed): it stands and must not be posted again. Names the journal
// and the disk's reason.
class PostingNotConfirmed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One ledger line as a posting computes it.
struct LedgerLine {
    std::string account;
    bool debit = true;
    rt::Decimal amount;  // a negative amount is booked on the other side
    rt::Date date = 0;
    uint32_t vendor = 0;
    std::string checkNo;
    std::string description;
};

// The lines of one invoice or check, in the period they are posted to.
struct LedgerEntry {
    std::string what;  // "invoice 1001 of vendor 12", for refusals
    uint16_t period = 0;
    std::string label;
    std::vector<LedgerLine> lines;
};

// The ledger rows of an entry as a journal writes them, one a line: under
// journal `number`, numbered from `nextId` in order, each line's account, or
// `missingAccount` where `inChart` says it is not in the chart. A zero line
// is not written: its row keeps RecordID 0. Throws PostingError when the
// entry does not balance or an amount does not fit the ledger.
std::vector<GLTRANSRecord> ledgerRows(const LedgerEntry& entry, uint32_t number, uint32_t nextId,
                                      const std::function<bool(const std::string&)>& inChart,
                                      const std::string& missingAccount);

// What a written ledger row adds to its account's balance: debits positive.
rt::Decimal balanceChange(const GLTRANSRecord& row);

class Journal {
public:
    // Opens the ledger files and starts the posting's transaction over them
    // and `others` (open files the posting writes), waiting up to `seconds`
    // for files other users hold; takes the next journal number. Throws
    // PostingError when the posting cannot start.
    explicit Journal(const std::vector<rt::FileBase*>& others = {}, double seconds = 5);
    // Joins this thread's open transaction instead (the check run's), which
    // must hold the ledger files and `others`; commit() ends it, and a
    // refusal rolls it back whole. Throws PostingError when it cannot join.
    struct JoinOpen {};
    Journal(JoinOpen, const std::vector<rt::FileBase*>& others);
    // Rolls back a posting that was not committed.
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    uint32_t number() const { return number_; }

    // Joins the posting's writes that follow, the journal's included, into
    // one write of the database until commit() (rt::WriteGroup): one sync for
    // the whole posting; other users read none of it, and wait to write,
    // until then. For postings that ask nothing meanwhile.
    void groupWrites();

    // Writes the entry's lines to GLTRANS under this journal and answers
    // each line's GLT:RecordID in order (0 for a zero line, which is not
    // written). Refused, with nothing of the entry written, when its debits
    // and credits differ or an amount does not fit the ledger.
    std::vector<uint32_t> post(const LedgerEntry& entry);

    // Writes GLBAL and commits the posting. Throws PostingError when a write
    // fails; the posting is rolled back when the journal goes. Throws
    // PostingNotConfirmed when the posting is committed but its sync failed.
    void commit();

private:
    void start();

    uint32_t number_ = 0;
    uint32_t nextId_ = 0;
    std::string missingAccount_;
    bool open_ = false;
    std::unique_ptr<rt::WriteGroup> group_;  // see groupWrites()
    std::map<std::string, bool> known_;  // accounts looked up in GLMASTER
    std::map<std::pair<std::string, uint16_t>, rt::Decimal> balances_;  // debit positive
};

}  // namespace suite
