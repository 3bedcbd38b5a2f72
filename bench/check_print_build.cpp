// The check-print file of a 2,000-check run (1,000 vendors, three trade
// invoices per check, one payment each) beside plain SQLite in the same run.
// The builder runs inside a transaction holding the files of the check run's
// transaction that it writes (the payments and the check history; the print
// file is not one of them), so its group commits as in a run. The plain side, in one transaction too, empties the
// print file, reads each check's payments through the posted index, each
// invoice and vendor by key, stamps each payment with its check number,
// inserts a row of every field the builder fills for these checks (number,
// bank block and MICR line, payee, totals, amount in words, three stub lines
// of invoice, date, description, gross and net) into the print file and its
// history, as the builder does. The other
// columns take their defaults, which the builder writes as blanks and zeros.
// The ratio is the figure to watch.
// The builder's transaction ends synced fully; the plain side commits synced
// as WAL's normal mode syncs (fullsync:0) and fully (fullsync:1).

#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "runtime/store/transaction.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/services.h"

namespace {

// Measures how fast a run of checks becomes print rows, history rows and stamped payments, once
// through CreateAPCPrint and once through hand-written SQL on the same database. Company seeds
// vendors, invoices and payments, and a mark in a payment's Posted field ties it to its check. The
// builder gets its checks from fillPayQueue, while the SQL side works them out from its loop
// counter: check n has mark kFirstMark + n and vendor n % kVendors + 1. The seed, the queue and
// the SQL loop must keep to the same two rules.
const int kChecks = bench::sized(2000, 20);
// The seed writes this as a literal 3, and the plain insert has three sets of stub columns and an
// amount in words for three payments, so it cannot be changed alone.
constexpr int kPerCheck = 3;
const int kVendors = bench::sized(1000, 10);
// Payments 1 to 3 carry mark 11, payments 4 to 6 mark 12, and so on.
constexpr int kFirstMark = 11;

using bench::check;
using bench::exec;
using bench::prepare;

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-check-print") {
        // The tables must exist before the raw SQL below can insert into them.
        for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{
                 &SYS, &APV, &API, &APIP, &APD, &APDP, &ARS, &GLBK, &JCH, &JCC, &APCP, &APCH})
            if (file->CREATE() != 0) throw std::runtime_error("a file could not be created");
        const int payments = kChecks * kPerCheck;
        sqlite3* db = nullptr;
        check(sqlite3_open(database().c_str(), &db), db);
        // SQLite keeps collations per connection, so the plain benchmark registers them again on
        // its own.
        check(rt::registerCollations(db), db);
        // One transaction spares a commit per statement. Integer division puts invoices 3n + 1 to
        // 3n + 3 on check n: with 1,000 vendors, invoice 3001 goes to vendor (3000 / 3) % 1000 + 1
        // = 1, and its payment gets mark 11 + 1000 = 1011. Amounts are in cents.
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;"
                 "INSERT INTO SYSTEMS(COMPANYNAME, ADDRESS1, City, State, ZipCode, CheckCopies) "
                 "VALUES ('Velmora Builders', '9 Yard Road', 'Denver', 'CO', '80202', 1);"
                 "INSERT INTO GLBANK(Account, BankName, City, State, Zip, ABARouting, BankAccount) "
                 "VALUES ('1010', 'First Prairie Bank', 'Omaha', 'NE', '68102', '123456780', '9999999');" +
                     bench::numbersUpTo(kVendors) +
                     "INSERT INTO APVENDOR(VendorID, VendorName, Address, City, State, Zip, Active) "
                     "SELECT i, 'Vendor ' || i, i || ' Main St', 'Springfield', 'IL', '62701', 1 FROM n;" +
                     bench::numbersUpTo(payments) +
                     "INSERT INTO APINV(InvoiceID, VendorID, Type, InvoiceNo, InvoiceDate, Description, "
                     "ApprovedAmount, PendingPayments) SELECT i, ((i - 1) / 3) % " + std::to_string(kVendors) +
                     " + 1, 'T', 'INV-' || i, 80000 + i % 300, 'Materials', 12345, 12345 FROM n;" +
                     bench::numbersUpTo(payments) +
                     "INSERT INTO APINVPMT(RecordID, InvoiceID, Posted, HandCheck, CheckNumber, AmountPaid) "
                     "SELECT i, i, " + std::to_string(kFirstMark) + " + (i - 1) / 3, 0, '', 12345 FROM n;"
                     "COMMIT;");
        sqlite3_close(db);
    }
};

Company& company() { return bench::company<Company>(); }

// Frees the queue first because the benchmark library may call the benchmark function several
// times while it settles the iteration count, and the checks would otherwise pile up.
void fillPayQueue() {
    vlmap::PayQueue.free();
    for (int n = 0; n < kChecks; ++n) {
        // A reference to the queue's own record, so the assignments below fill what add() stores.
        // Blanking it on each pass keeps values of the previous check out.
        vlmap::PayRow& row = vlmap::PayQueue;
        row = vlmap::PayRow{};
        row.PAYVENDORID = uint32_t(n % kVendors + 1);
        row.PAYVENDORNAME = "Vendor " + std::to_string(row.PAYVENDORID);
        // Holds the mark shared by the check's payments, not the RecordID of one of them.
        row.PAYAPIPID = kFirstMark + n;
        vlmap::PayQueue.add();
    }
}

void CreateAPCPrint_Vlmap(benchmark::State& state) {
    company().use();
    ACCOUNTFIELD = "1010";
    vlmap::PrintPass = "Checks";
    vlmap::StubLineCount = 15;
    vlmap::SummaryStubLineCount = 6;
    vlmap::CheckSortOrder = 'N';
    vlmap::CHECKDATE = 81000;
    fillPayQueue();
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APIP, &APCP, &APCH})
        if (file->OPEN() != 0) throw std::runtime_error("a file could not be opened");
    for (auto _ : state) {
        // Put back on each iteration, so that every pass starts from the same check number and
        // with no continuations left from the last one.
        vlmap::FIRSTCHECK = 1001;
        vlmap::ContinuationQueue.free();
        DECIMALVARIABLE = 0;
        // The transaction has to be open before the builder runs, and the failure flag is read
        // only after COMMIT, so a throw does not leave it open.
        if (!rt::LOGOUT(5, {APIP, APCH})) throw std::runtime_error("the transaction did not start");
        CreateAPCPrint();
        rt::COMMIT();
        if (vlmap::CheckPrintFailed) throw std::runtime_error(vlmap::CheckPrintError);
    }
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APCH, &APCP, &APIP}) file->CLOSE();
    state.SetItemsProcessed(int64_t(state.iterations()) * kChecks);
}

void CreateAPCPrint_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    // WAL mode stays with the database file, but synchronous belongs to the connection and has to
    // be set here. FULL syncs the log at each commit, NORMAL does not.
    exec(db, std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + (state.range(0) ? "FULL" : "NORMAL"));
    // Ordering by RecordID within the mark fixes which payment fills which stub line.
    sqlite3_stmt* payments = prepare(db, "SELECT RecordID, InvoiceID, AmountPaid FROM APINVPMT WHERE Posted = ? "
                                         "ORDER BY Posted, RecordID");
    sqlite3_stmt* invoice = prepare(db, "SELECT InvoiceNo, InvoiceDate, Description FROM APINV WHERE InvoiceID = ?");
    sqlite3_stmt* vendor =
        prepare(db, "SELECT VendorName, Address, City, State, Zip FROM APVENDOR WHERE VendorID = ?");
    // Leaves Posted alone, so the stamping does not disturb the scan of payments it runs inside,
    // and the next iteration finds the same rows.
    sqlite3_stmt* stamp = prepare(db, "UPDATE APINVPMT SET PaidDate = 81000, CheckingAccount = '1010', "
                                      "CheckNumber = ? WHERE RecordID = ?");
    // Parameters are numbered so that one value can fill several columns: ?6 is both totals, and
    // ?13 to ?15 are both gross and net. Stub line k uses 7 + k for the invoice, 10 + k for the
    // description, 13 + k for the amount and 17 + k for the date; 16 is the record number. The
    // '00' prefix makes six digits only from a four-digit check number.
    const std::string columns =
        "(RecordNumber, CheckNumber, LongCheckNumber, CheckDate, BankLine1, BankLine3, ABARouting, BankAccount, "
        "MICRLine, Type, VendorNumber, VendorName, VendorPrintName, Address1, Address2, TotalNetAmount, TotalGross, "
        "AmountInWords, Invoice1, Invoice2, Invoice3, Date1, Date2, Date3, Description1, Description2, Description3, "
        "Gross1, Gross2, Gross3, NetAmount1, NetAmount2, NetAmount3) "
        "VALUES (?16, ?1, '00' || ?1, 81000, 'First Prairie Bank', 'Omaha, NE  68102', '123456780', '9999999', "
        "'C00' || ?1 || 'C A123456780A9999999C', 'T', ?2, '(' || ?2 || ') ' || ?3, ?3, ?4, ?5, ?6, ?6, ?20, "
        "?7, ?8, ?9, ?17, ?18, ?19, ?10, ?11, ?12, ?13, ?14, ?15, ?13, ?14, ?15)";
    sqlite3_stmt* row = prepare(db, "INSERT INTO APCPRINT" + columns);
    sqlite3_stmt* history = prepare(db, "INSERT INTO APCHIST" + columns);
    // IFNULL turns the NULL that MAX gives on an empty history into 0.
    sqlite3_stmt* lastHistory = prepare(db, "SELECT IFNULL(MAX(RecordNumber), 0) FROM APCHIST");
    for (auto _ : state) {
        exec(db, "BEGIN; DELETE FROM APCPRINT;");
        if (sqlite3_step(lastHistory) != SQLITE_ROW) throw std::runtime_error("the history cannot be read");
        // The print file is emptied on each pass but the history keeps growing, so its record
        // numbers continue from the highest one found.
        const int64_t historyBase = sqlite3_column_int64(lastHistory, 0);
        sqlite3_reset(lastHistory);
        for (int n = 0; n < kChecks; ++n) {
            sqlite3_bind_int64(row, 16, n + 1);
            sqlite3_bind_int64(history, 16, historyBase + n + 1);
            const std::string number = std::to_string(1001 + n);
            const int vendorID = n % kVendors + 1;
            sqlite3_bind_int(vendor, 1, vendorID);
            if (sqlite3_step(vendor) != SQLITE_ROW) throw std::runtime_error("a vendor is missing");
            // Column text is valid only until the vendor statement is reset, and the inserts run
            // later, so SQLITE_TRANSIENT makes SQLite copy it. The literal needs no copy.
            for (sqlite3_stmt* s : {row, history}) {
                sqlite3_bind_text(s, 1, number.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(s, 2, vendorID);
                sqlite3_bind_text(s, 3, reinterpret_cast<const char*>(sqlite3_column_text(vendor, 0)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 4, reinterpret_cast<const char*>(sqlite3_column_text(vendor, 1)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 5, "Springfield, IL 62701", -1, SQLITE_STATIC);
            }
            sqlite3_reset(vendor);
            sqlite3_bind_int(payments, 1, kFirstMark + n);
            int line = 0;
            int64_t total = 0;
            // The limit keeps a fourth payment from binding its invoice number to parameter 10,
            // which is the first description. The seed gives each check exactly three, so all line
            // parameters are bound afresh for every check.
            while (sqlite3_step(payments) == SQLITE_ROW && line < kPerCheck) {
                sqlite3_bind_int64(invoice, 1, sqlite3_column_int64(payments, 1));
                if (sqlite3_step(invoice) != SQLITE_ROW) throw std::runtime_error("an invoice is missing");
                const int64_t paid = sqlite3_column_int64(payments, 2);
                total += paid;
                for (sqlite3_stmt* s : {row, history}) {
                    sqlite3_bind_text(s, 7 + line, reinterpret_cast<const char*>(sqlite3_column_text(invoice, 0)), -1,
                                      SQLITE_TRANSIENT);
                    sqlite3_bind_text(s, 10 + line, reinterpret_cast<const char*>(sqlite3_column_text(invoice, 2)),
                                      -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int64(s, 13 + line, paid);
                    sqlite3_bind_int64(s, 17 + line, sqlite3_column_int64(invoice, 1));
                }
                // A statement that has returned a row must be reset before it can be bound again
                // for the next payment.
                sqlite3_reset(invoice);
                sqlite3_bind_text(stamp, 1, number.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(stamp, 2, sqlite3_column_int64(payments, 0));
                bench::run(stamp, db);
                ++line;
            }
            sqlite3_reset(payments);
            for (sqlite3_stmt* s : {row, history}) {
                sqlite3_bind_int64(s, 6, total);
                // The words are fixed because the total is: 3 * 12345 = 37035 cents, or 370.35.
                // Another seeded amount needs another text.
                sqlite3_bind_text(s, 20, "Three Hundred Seventy and 35/100 Dollars", -1, SQLITE_STATIC);
                bench::run(s, db);
            }
        }
        exec(db, "COMMIT");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kChecks);
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (sqlite3_stmt* s : {payments, invoice, vendor, stamp, row, history, lastHistory}) sqlite3_finalize(s);
    sqlite3_close(db);
}

BENCHMARK(CreateAPCPrint_Vlmap)->Unit(benchmark::kMillisecond);
// The argument reaches the function as state.range(0): 0 selects NORMAL and 1 FULL.
BENCHMARK(CreateAPCPrint_Sqlite)->ArgName("fullsync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
