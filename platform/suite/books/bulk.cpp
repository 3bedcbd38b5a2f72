/*
 * Builds posted rows directly instead of running the posting: the company's accounts, chart, open
 * periods and next numbers are read through the store, then each invoice's rows are made in memory
 * and inserted over one SQLite connection. Ids, ledger numbers and the journal are counted in a
 * Company, while balance changes are summed and written after the last invoice. The store's
 * reading block ends before the transaction begins, and the store is opened again after the commit
 * to move its numbering on. An exception before the commit leaves through the Database destructor,
 * which rolls back.
 */
#include "suite/books/bulk.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "suite/books/entry_rows.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/invoice_ledger.h"
#include "suite/misc/posting/open_periods.h"
#include "suite/misc/posting/posted_rows.h"
#include "suite/misc/posting/posting_files.h"

namespace books {

namespace {

thread_local rt::File<GLTRANSRecord> Ledger(GLTRANSDeclaration(), "BULKGLTRANS", "BKGLT");
thread_local rt::File<GLMASTERRecord> Chart(GLMASTERDeclaration(), "BULKGLMASTER", "BKGLM");
thread_local rt::File<GLBALRecord> Balances(GLBALDeclaration(), "BULKGLBAL", "BKGLB");

namespace post = suite::post;

// A plain SQLite connection to the company's database, in one transaction
// until commit(); rolled back when it goes uncommitted.
class Database {
public:
    // Takes the write lock at once with BEGIN IMMEDIATE, so no other connection can write before
    // the commit; a lock already held is waited for up to 5 seconds.
    Database() {
        const std::string path = (std::filesystem::path(rt::dataFolder()) / rt::kCompanyDatabaseName).string();
        check(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr));
        sqlite3_busy_timeout(db_, 5000);
        // The schema may name the store's own collations, and SQLite refuses a statement that
        // needs an unregistered one.
        check(rt::registerCollations(db_));
        exec("BEGIN IMMEDIATE");
    }
    ~Database() {
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void check(int rc) const {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error(std::string("the bulk write failed: ") + sqlite3_errmsg(db_));
    }
    void exec(const std::string& sql) const { check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr)); }
    sqlite3_stmt* prepare(const std::string& sql) const {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr));
        return s;
    }
    // Steps the statement, which answers no rows, and resets it.
    void run(sqlite3_stmt* s) const {
        const int rc = sqlite3_step(s);
        // Reset comes before the check, so the statement can be bound again after a good step.
        // Bindings survive a reset, so callers bind every parameter anew.
        sqlite3_reset(s);
        check(rc);
    }
    int changes() const { return sqlite3_changes(db_); }
    void commit() {
        exec("COMMIT");
        // Cleared only once COMMIT has gone through; if that throws, the destructor still rolls
        // back.
        open_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool open_ = true;
};

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

const rt::FieldDecl& fieldNamed(const rt::Declaration& declaration, const std::string& name) {
    for (const rt::FieldDecl& field : declaration.fields())
        if (field.name == name) return field;
    throw std::logic_error(declaration.name() + " has no field " + name);
}

// Writes whole records of one declaration: an INSERT of every field, or an
// UPDATE of `set` (fields added to) where `where` match.
class Rows {
public:
    // The columns are listed in declaration order, the order in which add() binds them: fields A
    // and B of T give INSERT INTO "T"("A","B") VALUES(?,?).
    Rows(const Database& db, const rt::Declaration& declaration) : db_(db), declaration_(declaration) {
        std::string columns, values;
        for (const rt::FieldDecl& field : declaration.fields()) {
            columns += (columns.empty() ? "" : ",") + quoted(field.name);
            values += values.empty() ? "?" : ",?";
        }
        insert_ = db.prepare("INSERT INTO " + quoted(declaration.name()) + "(" + columns + ") VALUES(" + values + ")");
    }
    ~Rows() { sqlite3_finalize(insert_); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // R must be the record type of the declaration given to the constructor: each field is found
    // by its byte offset in the record, and nothing checks the pairing. SQLite counts parameters
    // from 1, hence ++index before use.
    template <class R>
    void add(const R& record) {
        int index = 0;
        for (const rt::FieldDecl& field : declaration_.fields())
            db_.check(field.type->bind(reinterpret_cast<const char*>(&record) + field.member, insert_, ++index));
        db_.run(insert_);
    }

private:
    const Database& db_;
    const rt::Declaration& declaration_;
    sqlite3_stmt* insert_ = nullptr;
};

// The next number of the auto-numbered file's sequence, drawn and given back.
uint32_t nextNumber(rt::FileBase& file, const std::function<uint32_t()>& number) {
    file.CLEAR();
    if (file.primeAutoNumber() != 0) throw std::runtime_error("cannot number " + file.name() + ": " + rt::ERROR());
    // Copied before the release, as `number` reads it from the file's record buffer.
    const uint32_t next = number();
    file.releaseAutoNumber();
    return next;
}

// What the company holds before the bulk write, read through the store.
struct Company {
    suite::CompanyAccounts accounts;
    std::set<std::string> chart;
    std::string missingAccount;
    uint32_t journal = 0;
    uint32_t nextLedgerId = 1;
    uint32_t nextInvoice = 1, nextLine = 1, nextPayment = 1;
};

Company readCompany() {
    Company company;
    company.accounts = suite::companyAccounts();
    post::System.SET();
    if (post::System.NEXT() != 0) throw std::runtime_error("the company's system record is missing");
    company.missingAccount = post::System.MissingAccount.str();
    company.journal = uint32_t(post::System.LastJournalNo) + 1;
    Chart.SET();
    while (Chart.NEXT() == 0) company.chart.insert(Chart.Account.str());
    // Checked before the transaction begins, because ledgerRows is given this account for lines
    // whose own account is not in the chart.
    if (!company.chart.count(company.missingAccount))
        throw std::runtime_error("the account for missing accounts \"" + company.missingAccount +
                                 "\" is not in the chart of accounts");
    // PREVIOUS from the end of the key reads the highest RecordID: 900 gives 901 as the next id,
    // and an empty ledger keeps the default 1.
    Ledger.SET(Ledger.key("KEYRECORDID"));
    if (Ledger.PREVIOUS() == 0) company.nextLedgerId = Ledger.RecordID + 1;
    // The sequences are those of the batch files, because the posted rows keep the numbers given
    // to the batch rows they are made from.
    company.nextInvoice = nextNumber(post::BatchInvoices, [] { return post::BatchInvoices.InvoiceID; });
    company.nextLine = nextNumber(post::BatchLines, [] { return post::BatchLines.DetailID; });
    company.nextPayment = nextNumber(post::BatchPayments, [] { return post::BatchPayments.RecordID; });
    return company;
}

}  // namespace

void bulkPostInvoices(uint16_t batch, std::size_t count, const std::function<Invoice(std::size_t)>& invoiceAt) {
    if (count == 0) return;  // an empty posting takes no journal number
    std::vector<rt::FileBase*> files = {&post::System,       &post::Periods,       &post::Batches,
                                        &post::BatchInvoices, &post::BatchLines,    &post::BatchPayments,
                                        &post::BatchLinePayments, &post::Invoices,  &post::InvoiceLines,
                                        &post::Payments,     &post::LinePayments,  &Ledger,
                                        &Chart,              &Balances};
    Company company;
    // Optional because it is built inside the block below, while the files are open, yet used
    // after it.
    std::optional<suite::OpenPeriods> periods;
    {
        post::OpenFiles open(files);
        company = readCompany();
        periods.emplace();
    }
    // Declared before the row writers, so their statements are finalized before the connection
    // closes; SQLite refuses to close one with statements left.
    Database db;
    Rows invoices(db, APINVDeclaration()), lines(db, APDETAILDeclaration()), payments(db, APINVPMTDeclaration()),
        shares(db, APDETPMTDeclaration()), ledger(db, GLTRANSDeclaration());
    // Changes of 100.00 and -30.00 to one account in one period end up as a single write of 70.00.
    std::map<std::pair<std::string, uint16_t>, rt::Decimal> balances;
    const auto inChart = [&](const std::string& account) { return company.chart.count(account) > 0; };
    for (std::size_t k = 0; k < count; ++k) {
        const Invoice declared = invoiceAt(k);
        const uint32_t id = declared.id ? declared.id : company.nextInvoice;
        // With 41 next, an undeclared id takes 41 and leaves 42; a declared 50 leaves 51; a
        // declared 10 after that keeps 51.
        company.nextInvoice = std::max(company.nextInvoice, id + 1);
        const APINVBRecord invoice = entry::invoiceRow(batch, declared, id);
        const std::string what = "invoice " + invoice.InvoiceNo.str() + " of vendor " +
                                 std::to_string(invoice.VendorID) + " in batch " + std::to_string(batch);
        std::vector<APDETBRecord> batchLines;
        for (const Line& line : declared.lines) batchLines.push_back(entry::lineRow(declared, line, id, company.nextLine++));
        std::vector<APINVPMBRecord> batchPayments;
        if (declared.paidBy) batchPayments.push_back(entry::paymentRow(declared, id, company.nextPayment++));

        const std::vector<InvoiceLineFields> lineFields(batchLines.begin(), batchLines.end());
        // Refused before a row of this invoice is written; rows of earlier invoices go with the
        // rollback.
        if (!suite::invoiceJobCosts(invoice, lineFields).empty())
            throw std::runtime_error(what + ": the bulk path books no job costs");
        if (invoice.VendorID == 0) throw std::runtime_error(what + ": it has no vendor");
        const suite::FiscalPeriod* period = periods->of(invoice.InvoiceDate);
        if (!period) throw std::runtime_error(what + ": its date is in no open fiscal period");

        const std::string payables =
            suite::payablesAccount(invoice, invoice.APAccount.str(), invoice.SPAccount.str(), company.accounts);
        // Filled by invoiceEntry with the place of the first payment's lines in the entry, for the
        // ledger link below.
        std::size_t firstPayment = 0;
        const suite::LedgerEntry entry = post::invoiceEntry(what, invoice, *period, payables, lineFields,
                                                            batchPayments, company.accounts, firstPayment);
        const std::vector<GLTRANSRecord> rows =
            suite::ledgerRows(entry, company.journal, company.nextLedgerId, inChart, company.missingAccount);
        for (const GLTRANSRecord& row : rows) {
            // A row numbered 0 is not written, but it keeps its place in `rows`, so the payment
            // index below still counts it.
            if (row.RecordID == 0) continue;
            ledger.add(row);
            balances[{row.Account.str(), entry.period}] += suite::balanceChange(row);
            company.nextLedgerId = row.RecordID + 1;
        }
        invoices.add(post::postedInvoice(invoice, id, *period, company.journal, batchPayments));
        for (const APDETBRecord& line : batchLines) lines.add(post::postedLine(line, id, line.DetailID));
        for (std::size_t i = 0; i < batchPayments.size(); ++i) {
            const APINVPMBRecord& payment = batchPayments[i];
            // Each payment has four consecutive places in the entry, and the posted payment points
            // at the first: with firstPayment 3, payment 0 takes rows[3] and a payment 1 would
            // take rows[7].
            payments.add(post::postedPayment(payment, invoice, id, payment.RecordID, *period, company.journal,
                                             rows[firstPayment + 4 * i].RecordID));
            for (const APDETBRecord& line : batchLines)
                shares.add(post::postedShare(entry::shareRow(line, payment.RecordID), payment, line.DetailID,
                                             payment.RecordID));
        }
    }

    // The balances, the journal number and the batch's last posting.
    const rt::Declaration& balanceFile = GLBALDeclaration();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> addTo(
        db.prepare("UPDATE " + quoted(balanceFile.name()) + " SET Balance = Balance + ? WHERE Account = ? AND "
                   "FiscalPeriod = ?"),
        sqlite3_finalize);
    Rows newBalances(db, balanceFile);
    for (const auto& [key, change] : balances) {
        // The change goes through a record so that it is bound by the field's own type; the same
        // record serves as the new row if none exists.
        GLBALRecord balance;
        balance.Account = key.first;
        balance.FiscalPeriod = key.second;
        balance.Balance = change;
        db.check(fieldNamed(balanceFile, "Balance").type->bind(&balance.Balance, addTo.get(), 1));
        db.check(sqlite3_bind_text(addTo.get(), 2, key.first.c_str(), -1, SQLITE_TRANSIENT));
        db.check(sqlite3_bind_int(addTo.get(), 3, key.second));
        db.run(addTo.get());
        // No row matched, so the account had no balance in this period. A change of 70.00 turns an
        // existing 500.00 into 570.00, or starts a new row at 70.00.
        if (db.changes() == 0) newBalances.add(balance);
    }
    // One journal covers the run, so 41 becomes 42 whether one invoice was posted or a thousand.
    db.exec("UPDATE " + quoted(SYSTEMSDeclaration().name()) + " SET LastJournalNo = " +
            std::to_string(company.journal));
    db.exec("UPDATE " + quoted(APBATCHDeclaration().name()) + " SET DateLastPosting = " + std::to_string(rt::TODAY()) +
            " WHERE BatchID = " + std::to_string(batch));
    db.commit();

    // The store numbers on above the rows written.
    const std::vector<rt::FileBase*> numbered = {&post::BatchInvoices, &post::BatchLines, &post::BatchPayments};
    // The ids were counted in memory and the drawn numbers given back, so without this the next
    // batch row could draw an id already used.
    post::OpenFiles open(numbered);
    for (rt::FileBase* file : numbered)
        if (file->RAISENUMBERS() != 0) throw std::runtime_error("cannot number " + file->name() + ": " + rt::ERROR());
}

void bulkPostInvoices(uint16_t batch, const std::vector<Invoice>& invoices) {
    bulkPostInvoices(batch, invoices.size(), [&](std::size_t k) { return invoices[k]; });
}

}  // namespace books
