#include "support/books_audit.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace vlmtest {

namespace {

// Amounts are stored in units of their last place: cents.
std::string money(const std::string& cents) { return "printf('%.2f', (" + cents + ") / 100.0)"; }

// A ledger line's amount, debits positive.
const std::string kDebit = "(CASE t.DebitCredit WHEN 'D' THEN t.Amount ELSE -t.Amount END)";

// The columns the audit reads of each file; a file the company has not
// created yet reads as empty.
struct Table {
    const char* name;
    const char* columns;
};
constexpr Table kTables[] = {
    {"GLTRANS", "RecordID, Account, FP, Source, JournalNo, TransDate, CheckNo, DebitCredit, Amount, VendorID"},
    {"GLBAL", "Account, FiscalPeriod, Balance"},
    {"GLMASTER", "Account"},
    {"SYSTEMS", "MissingAccount, APAccount, SPAccount, RetentionPayableAccount, ARAccount, RetentionReceivableAccount, "
                "LaborCostAccount, MaterialCostAccount, SubcontractCostAccount, EquipmentCostAccount, "
                "GeneralCostAccount, BurdenCostAccount, JobIncomeAccount, CurrentEarningsAccount, DiscountAccount"},
    {"APINV", "InvoiceID, VendorID, Type, InvoiceNo, Posted, ApprovedAmount, Retention, Payments, DiscountTaken, "
              "PendingPayments, DiscountToBePosted, RetentionBillingsApplied, RetentionToBePosted, APAccount, SPAccount"},
    {"APDETAIL", "DetailID, InvoiceID, RecInvID, AmtRec, Payments, PendingPayments"},
    {"APINVPMT", "RecordID, InvoiceID, PaidDate, Posted, CheckNumber, CheckingAccount, AmountPaid, Discount, "
                 "RetentionPaid, GLTID, PostedJournalNo, Reverses"},
    {"APDETPMT", "DetailID, APIPID, Amount"},
    {"APBATCH", "BatchID"},
    {"APINVB", "InvoiceID, BatchNo, Type, InvoiceNo, VendorID, Payments, PendingPayments, DiscountToBePosted"},
    {"APDETB", "DetailID, InvoiceID, RecInvID, AmtRec, Payments, PendingPayments"},
    {"APINVPMB", "RecordID, InvoiceID, AmountPaid, Discount"},
    {"APDETPMB", "DetailID, APIPID, Amount"},
    {"APVOID", "RecordID, VendorID, CheckNumber, CheckDate, Posted, CheckingAccount, PaymentID, JournalNo"},
};

// Named shapes the checks share.
const std::string kShapes =
    // The company's system record.
    "WITH sys AS (SELECT COALESCE((SELECT MissingAccount FROM SYSTEMS ORDER BY rowid LIMIT 1), '') AS Missing, "
    "COALESCE((SELECT TRIM(APAccount) FROM SYSTEMS ORDER BY rowid LIMIT 1), '') AS AP, "
    "COALESCE((SELECT TRIM(SPAccount) FROM SYSTEMS ORDER BY rowid LIMIT 1), '') AS SP), "
    // Posted invoices with the account their payables are booked to.
    "inv AS (SELECT i.*, CASE WHEN i.Type = 'S' THEN COALESCE(NULLIF(TRIM(i.SPAccount), ''), (SELECT SP FROM sys)) "
    "ELSE COALESCE(NULLIF(TRIM(i.APAccount), ''), (SELECT AP FROM sys)) END AS Payables "
    "FROM APINV i WHERE i.Posted = 1), "
    // The payment rows of each voided check and their reversals (for a card
    // payment, its row and its reversal). A void naming its check's journal
    // keeps apart two checks of one number: its rows are the ones posted in
    // that journal and the rows reversing them.
    "vrow AS (SELECT v.RecordID AS Void, p.RecordID AS Row, p.AmountPaid, p.Discount, p.RetentionPaid, p.GLTID, "
    "p.Reverses, p.PostedJournalNo FROM APVOID v JOIN APINVPMT p ON UPPER(p.CheckNumber) = UPPER(v.CheckNumber) "
    "AND p.Posted = 1 AND (v.CheckDate = 0 OR p.PaidDate = v.CheckDate) "
    "AND (TRIM(v.CheckingAccount) = '' OR p.CheckingAccount = v.CheckingAccount) "
    "JOIN APINV i ON i.InvoiceID = p.InvoiceID AND i.VendorID = v.VendorID "
    "LEFT JOIN APINVPMT o ON o.RecordID = v.PaymentID LEFT JOIN APINVPMT rv ON rv.RecordID = p.Reverses "
    "WHERE v.Posted = 1 AND (v.JournalNo = 0 OR COALESCE(rv.PostedJournalNo, p.PostedJournalNo) = v.JournalNo) "
    "AND (v.PaymentID = 0 OR p.RecordID = v.PaymentID OR (p.InvoiceID = o.InvoiceID "
    "AND p.AmountPaid = -o.AmountPaid AND p.Discount = -o.Discount AND p.RetentionPaid = -o.RetentionPaid))), "
    // What the payment rows of each invoice paid (posted) and hold pending.
    "rows AS (SELECT InvoiceID, SUM(CASE WHEN Posted = 1 THEN AmountPaid ELSE 0 END) AS Paid, "
    "SUM(CASE WHEN Posted = 1 THEN Discount ELSE 0 END) AS Discount, "
    "SUM(CASE WHEN Posted = 1 THEN RetentionPaid ELSE 0 END) AS Retention, "
    "SUM(CASE WHEN Posted = 1 THEN 0 ELSE AmountPaid END) AS PendingPaid, "
    "SUM(CASE WHEN Posted = 1 THEN 0 ELSE Discount END) AS PendingDiscount, "
    "SUM(CASE WHEN Posted = 1 THEN 0 ELSE RetentionPaid END) AS PendingRetention FROM APINVPMT GROUP BY InvoiceID), "
    // Retention released by posted retention payment invoices, and by those waiting in batches.
    "released AS (SELECT d.RecInvID AS InvoiceID, SUM(d.AmtRec) AS Amount FROM APDETAIL d JOIN APINV r "
    "ON r.InvoiceID = d.InvoiceID WHERE r.Type = 'R' AND d.RecInvID <> 0 GROUP BY d.RecInvID), "
    "releasing AS (SELECT d.RecInvID AS InvoiceID, SUM(d.AmtRec) AS Amount FROM APDETB d JOIN APINVB r "
    "ON r.InvoiceID = d.InvoiceID WHERE r.Type = 'R' AND d.RecInvID <> 0 GROUP BY d.RecInvID), "
    // Each invoice's paid and pending fields beside what its rows make of them.
    "base AS (SELECT i.*, COALESCE(r.Paid, 0) AS RowsPaid, COALESCE(r.Discount, 0) AS RowsDiscount, "
    "COALESCE(r.Retention, 0) + COALESCE(a.Amount, 0) AS RowsRetention, COALESCE(r.PendingPaid, 0) AS RowsPending, "
    "COALESCE(r.PendingDiscount, 0) AS RowsPendingDiscount, "
    "COALESCE(r.PendingRetention, 0) + COALESCE(b.Amount, 0) AS RowsPendingRetention FROM APINV i "
    "LEFT JOIN rows r ON r.InvoiceID = i.InvoiceID LEFT JOIN released a ON a.InvoiceID = i.InvoiceID "
    "LEFT JOIN releasing b ON b.InvoiceID = i.InvoiceID), "
    "fields AS (SELECT InvoiceNo, VendorID, 'Payments' AS Name, Payments AS Have, RowsPaid AS Want FROM base "
    "UNION ALL SELECT InvoiceNo, VendorID, 'DiscountTaken', DiscountTaken, RowsDiscount FROM base "
    "UNION ALL SELECT InvoiceNo, VendorID, 'RetentionBillingsApplied', RetentionBillingsApplied, RowsRetention FROM base "
    "UNION ALL SELECT InvoiceNo, VendorID, 'PendingPayments', PendingPayments, RowsPending FROM base "
    "UNION ALL SELECT InvoiceNo, VendorID, 'DiscountToBePosted', DiscountToBePosted, RowsPendingDiscount FROM base "
    "UNION ALL SELECT InvoiceNo, VendorID, 'RetentionToBePosted', RetentionToBePosted, RowsPendingRetention "
    "FROM base) ";

// Each check: a query whose rows are the breaches it finds, one text each.
// The ledger's: journals, balances, payables, checks and voids.
const std::vector<std::string> kLedgerChecks = {
    // Journals, as a whole and per entry.
    "SELECT 'journal ' || JournalNo || ' does not balance: debits ' || " +
        money("SUM(CASE WHEN DebitCredit = 'D' THEN Amount ELSE 0 END)") + " || ', credits ' || " +
        money("SUM(CASE WHEN DebitCredit = 'D' THEN 0 ELSE Amount END)") +
        " FROM GLTRANS GROUP BY JournalNo HAVING SUM(CASE DebitCredit WHEN 'D' THEN Amount ELSE -Amount END) <> 0",
    "SELECT 'the entry of vendor ' || t.VendorID || ' dated ' || t.TransDate || ' check ''' || t.CheckNo || "
    "''' in journal ' || t.JournalNo || ' is off by ' || " +
        money("SUM(" + kDebit + ")") + " FROM GLTRANS t GROUP BY t.JournalNo, t.VendorID, t.TransDate, "
        "UPPER(t.CheckNo) HAVING SUM(" + kDebit + ") <> 0",
    // Balances: their lines plus the declared opening.
    "WITH lines AS (SELECT t.Account, t.FP, SUM(" + kDebit + ") AS Amount FROM GLTRANS t GROUP BY t.Account, t.FP), "
    "openings AS (SELECT Account, FP, SUM(Balance) AS Amount FROM temp.opening GROUP BY Account, FP), "
    "keys AS (SELECT Account, FP FROM lines UNION SELECT Account, FP FROM openings "
    "UNION SELECT Account, FiscalPeriod FROM GLBAL) "
    "SELECT 'the balance of ' || k.Account || ' in period ' || k.FP || ' is ' || " +
        money("COALESCE(b.Balance, 0)") + " || ', not its lines ' || " + money("COALESCE(l.Amount, 0)") +
        " || ' plus its opening ' || " + money("COALESCE(o.Amount, 0)") +
        " || CASE WHEN b.Account IS NULL THEN ' (no GLBAL row)' ELSE '' END FROM keys k "
        "LEFT JOIN GLBAL b ON b.Account = k.Account AND b.FiscalPeriod = k.FP "
        "LEFT JOIN lines l ON l.Account = k.Account AND l.FP = k.FP "
        "LEFT JOIN openings o ON o.Account = k.Account AND o.FP = k.FP "
        "WHERE COALESCE(b.Balance, 0) <> COALESCE(l.Amount, 0) + COALESCE(o.Amount, 0) "
        "OR (b.Account IS NULL AND l.Account IS NOT NULL AND EXISTS (SELECT 1 FROM GLTRANS t "
        "WHERE t.Account = k.Account AND t.FP = k.FP AND t.Amount <> 0))",
    // Payables.
    kShapes + "SELECT 'invoice ' || InvoiceNo || ' of vendor ' || VendorID || ' has its payables on the missing "
              "account (''' || Payables || ''')' FROM inv WHERE ApprovedAmount - Retention <> 0 AND (Payables = '' "
              "OR Payables = (SELECT Missing FROM sys) OR Payables NOT IN (SELECT Account FROM GLMASTER))",
    kShapes + ", acc AS (SELECT Payables AS Account FROM inv UNION SELECT AP FROM sys UNION SELECT SP FROM sys), "
              "held AS (SELECT a.Account, -(SELECT COALESCE(SUM(" + kDebit + "), 0) FROM GLTRANS t "
              "WHERE t.Account = a.Account) - (SELECT COALESCE(SUM(Balance), 0) FROM temp.opening o "
              "WHERE o.Account = a.Account) AS Held, (SELECT COALESCE(SUM(ApprovedAmount - Retention - Payments - "
              "DiscountTaken), 0) FROM inv WHERE inv.Payables = a.Account) AS Owed FROM acc a "
              "WHERE a.Account <> '' AND a.Account <> (SELECT Missing FROM sys)) "
              "SELECT 'payables account ' || Account || ' holds ' || " + money("Held") +
        " || ', its invoices owe ' || " + money("Owed") + " FROM held WHERE Held <> Owed",
    // The missing-accounts account holds nothing where the company's
    // settings name every account it books to.
    "WITH s AS (SELECT * FROM SYSTEMS ORDER BY rowid LIMIT 1), named AS (SELECT APAccount AS Account FROM s "
    "UNION ALL SELECT SPAccount FROM s UNION ALL SELECT RetentionPayableAccount FROM s UNION ALL SELECT ARAccount "
    "FROM s UNION ALL SELECT RetentionReceivableAccount FROM s UNION ALL SELECT LaborCostAccount FROM s "
    "UNION ALL SELECT MaterialCostAccount FROM s UNION ALL SELECT SubcontractCostAccount FROM s "
    "UNION ALL SELECT EquipmentCostAccount FROM s UNION ALL SELECT GeneralCostAccount FROM s "
    "UNION ALL SELECT BurdenCostAccount FROM s UNION ALL SELECT JobIncomeAccount FROM s "
    "UNION ALL SELECT CurrentEarningsAccount FROM s UNION ALL SELECT DiscountAccount FROM s) "
    "SELECT 'line ' || t.RecordID || ' of journal ' || t.JournalNo || ' (vendor ' || t.VendorID || ', ' || " +
        money("t.Amount") + " || ') is on the missing-accounts account ' || t.Account || ', though the company''s "
        "settings name every account' FROM GLTRANS t JOIN s ON t.Account = s.MissingAccount "
        "WHERE TRIM(s.MissingAccount) <> '' AND t.Amount <> 0 AND NOT EXISTS (SELECT 1 FROM named n "
        "WHERE TRIM(COALESCE(n.Account, '')) = '' OR n.Account NOT IN (SELECT Account FROM GLMASTER))",
    // Checks and their payment rows.
    "SELECT 'payment row ' || RecordID || ' of invoice ' || InvoiceID || ' is posted without its ' || "
    "CASE WHEN TRIM(CheckNumber) = '' THEN 'check number' ELSE 'checking account' END FROM APINVPMT "
    "WHERE Posted = 1 AND (TRIM(CheckNumber) = '' OR TRIM(CheckingAccount) = '')",
    "SELECT 'the cash line ' || RecordID || ' of check ' || CheckNo || ' is ' || " + money("Credit") +
        " || ', its payments ' || " + money("Paid") +
        " FROM (SELECT t.RecordID, t.CheckNo, CASE t.DebitCredit WHEN 'C' THEN t.Amount ELSE -t.Amount END AS Credit, "
        "SUM(p.AmountPaid + p.RetentionPaid) AS Paid FROM GLTRANS t JOIN APINVPMT p ON p.GLTID = t.RecordID "
        "AND p.Posted = 1 GROUP BY t.RecordID) WHERE Credit <> Paid",
    "SELECT 'payment row ' || p.RecordID || ' of check ' || p.CheckNumber || ' names no cash line of its check' "
    "FROM APINVPMT p WHERE p.Posted = 1 AND (p.GLTID <> 0 OR p.AmountPaid + p.RetentionPaid <> 0) AND NOT EXISTS "
    "(SELECT 1 FROM GLTRANS t WHERE t.RecordID = p.GLTID AND UPPER(t.CheckNo) = UPPER(p.CheckNumber) "
    "AND t.Account = p.CheckingAccount)",
    "SELECT 'line ' || t.RecordID || ' of check ' || t.CheckNo || ' on ' || t.Account || ' is named by no payment' "
    "FROM GLTRANS t WHERE t.CheckNo <> '' AND t.Amount <> 0 AND t.Account IN (SELECT CheckingAccount FROM APINVPMT "
    "WHERE Posted = 1) AND t.RecordID NOT IN (SELECT GLTID FROM APINVPMT WHERE Posted = 1)",
    // Voided checks.
    kShapes + "SELECT 'the voided check ' || v.CheckNumber || ' of vendor ' || v.VendorID || ' leaves payments ' || " +
        money("SUM(r.AmountPaid)") + " || ', discount ' || " + money("SUM(r.Discount)") + " || ', retention ' || " +
        money("SUM(r.RetentionPaid)") + " FROM vrow r JOIN APVOID v ON v.RecordID = r.Void GROUP BY r.Void "
        "HAVING SUM(r.AmountPaid) <> 0 OR SUM(r.Discount) <> 0 OR SUM(r.RetentionPaid) <> 0",
    kShapes + "SELECT 'the voided check ' || v.CheckNumber || ' of vendor ' || v.VendorID || ' leaves line shares ' || " +
        money("SUM(s.Amount)") + " FROM vrow r JOIN APVOID v ON v.RecordID = r.Void JOIN APDETPMT s "
        "ON s.APIPID = r.Row GROUP BY r.Void HAVING SUM(s.Amount) <> 0",
    // A void naming its check's journal nets that journal's lines of the
    // check with the journal of the rows reversing it.
    kShapes + "SELECT 'the voided check ' || v.CheckNumber || ' of vendor ' || v.VendorID || ' leaves ' || " +
        money("SUM(" + kDebit + ")") + " || ' on ' || t.Account || '' FROM APVOID v JOIN GLTRANS t "
        "ON UPPER(t.CheckNo) = UPPER(v.CheckNumber) AND t.VendorID = v.VendorID "
        "AND (v.CheckDate = 0 OR t.TransDate = v.CheckDate) WHERE v.Posted = 1 AND v.PaymentID = 0 "
        "AND (v.JournalNo = 0 OR t.JournalNo = v.JournalNo OR t.JournalNo IN (SELECT r.PostedJournalNo FROM vrow r "
        "WHERE r.Void = v.RecordID AND r.Reverses <> 0)) "
        "GROUP BY v.RecordID, t.Account HAVING SUM(" + kDebit + ") <> 0",
    kShapes + "SELECT 'the voided card payment ' || v.PaymentID || ' of vendor ' || v.VendorID || ' leaves ' || " +
        money("SUM(" + kDebit + ")") + " || ' on ' || t.Account FROM vrow r JOIN APVOID v ON v.RecordID = r.Void "
        "JOIN GLTRANS t ON t.RecordID = r.GLTID WHERE v.PaymentID <> 0 GROUP BY v.RecordID, t.Account "
        "HAVING SUM(" + kDebit + ") <> 0",
};

// The payment files': paid and pending fields, rows naming what is not there.
const std::vector<std::string> kPaymentChecks = {
    // Paid and pending fields.
    kShapes + "SELECT 'invoice ' || InvoiceNo || ' of vendor ' || VendorID || ': ' || Name || ' ' || " +
        money("Have") + " || ', its rows make ' || " + money("Want") + " FROM fields WHERE Have <> Want",
    "SELECT 'line ' || d.DetailID || ' of invoice ' || d.InvoiceID || ': paid ' || " + money("d.Payments") +
        " || ' and pending ' || " + money("d.PendingPayments") + " || ', its shares make ' || " +
        money("COALESCE(x.Paid, 0)") + " || ' and ' || " + money("COALESCE(x.Pending, 0)") +
        " FROM APDETAIL d LEFT JOIN (SELECT s.DetailID, SUM(CASE WHEN p.Posted = 1 THEN s.Amount ELSE 0 END) AS Paid, "
        "SUM(CASE WHEN p.Posted = 1 THEN 0 ELSE s.Amount END) AS Pending FROM APDETPMT s JOIN APINVPMT p "
        "ON p.RecordID = s.APIPID GROUP BY s.DetailID) x ON x.DetailID = d.DetailID "
        "WHERE d.Payments <> COALESCE(x.Paid, 0) OR d.PendingPayments <> COALESCE(x.Pending, 0)",
    "SELECT 'batch invoice ' || i.InvoiceNo || ' of vendor ' || i.VendorID || ': paid and pending ' || " +
        money("i.Payments + i.PendingPayments") + " || ', discount ' || " + money("i.DiscountToBePosted") +
        " || ', its rows make ' || " + money("COALESCE(r.Paid, 0)") + " || ' and ' || " +
        money("COALESCE(r.Discount, 0)") +
        " FROM APINVB i LEFT JOIN (SELECT InvoiceID, SUM(AmountPaid) AS Paid, SUM(Discount) AS Discount "
        "FROM APINVPMB GROUP BY InvoiceID) r ON r.InvoiceID = i.InvoiceID "
        "WHERE i.Payments + i.PendingPayments <> COALESCE(r.Paid, 0) OR i.DiscountToBePosted <> COALESCE(r.Discount, 0)",
    "SELECT 'batch line ' || d.DetailID || ' of invoice ' || d.InvoiceID || ': paid and pending ' || " +
        money("d.Payments + d.PendingPayments") + " || ', its shares make ' || " + money("COALESCE(x.Amount, 0)") +
        " FROM APDETB d LEFT JOIN (SELECT DetailID, SUM(Amount) AS Amount FROM APDETPMB GROUP BY DetailID) x "
        "ON x.DetailID = d.DetailID WHERE d.Payments + d.PendingPayments <> COALESCE(x.Amount, 0)",
    // Orphans.
    "SELECT 'line ' || DetailID || ' names invoice ' || InvoiceID || ', which is not there' FROM APDETAIL "
    "WHERE InvoiceID NOT IN (SELECT InvoiceID FROM APINV)",
    "SELECT 'payment row ' || RecordID || ' names invoice ' || InvoiceID || ', which is not there' FROM APINVPMT "
    "WHERE InvoiceID NOT IN (SELECT InvoiceID FROM APINV)",
    "SELECT 'a share of line ' || DetailID || ' names payment row ' || APIPID || ', which is not there' FROM APDETPMT "
    "WHERE APIPID NOT IN (SELECT RecordID FROM APINVPMT)",
    "SELECT 'a share of payment row ' || APIPID || ' names line ' || DetailID || ', which is not there' FROM APDETPMT "
    "WHERE DetailID NOT IN (SELECT DetailID FROM APDETAIL)",
    "SELECT 'batch invoice ' || InvoiceNo || ' of vendor ' || VendorID || ' names batch ' || BatchNo || "
    "', which is not there' FROM APINVB WHERE CAST(BatchNo AS INTEGER) NOT IN (SELECT BatchID FROM APBATCH)",
    "SELECT 'batch line ' || DetailID || ' names invoice ' || InvoiceID || ', which is not there' FROM APDETB "
    "WHERE InvoiceID NOT IN (SELECT InvoiceID FROM APINVB)",
    "SELECT 'batch payment row ' || RecordID || ' names invoice ' || InvoiceID || ', which is not there' "
    "FROM APINVPMB WHERE InvoiceID NOT IN (SELECT InvoiceID FROM APINVB)",
    "SELECT 'a batch share of line ' || DetailID || ' names payment row ' || APIPID || ', which is not there' "
    "FROM APDETPMB WHERE APIPID NOT IN (SELECT RecordID FROM APINVPMB)",
    "SELECT 'a batch share of payment row ' || APIPID || ' names line ' || DetailID || ', which is not there' "
    "FROM APDETPMB WHERE DetailID NOT IN (SELECT DetailID FROM APDETB)",
};

// "-1234.5" as cents; false when it is not an amount.
bool cents(const std::string& text, long long& value) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;
    long long whole = 0, fraction = 0;
    int places = 0;
    bool digits = false;
    for (; at < text.size() && text[at] != '.'; ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        whole = whole * 10 + (text[at] - '0');
        digits = true;
    }
    if (at < text.size())
        for (++at; at < text.size(); ++at) {
            if (text[at] < '0' || text[at] > '9' || ++places > 2) return false;
            fraction = fraction * 10 + (text[at] - '0');
            digits = true;
        }
    for (; places < 2; ++places) fraction *= 10;
    value = (negative ? -1 : 1) * (whole * 100 + fraction);
    return digits;
}

std::filesystem::path openingsOf(const std::string& database) {
    return std::filesystem::path(database).parent_path() / books::kOpeningBalancesFile;
}

class Reader {
public:
    explicit Reader(const std::string& database) {
        if (sqlite3_open_v2(database.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail("cannot open " + database + ": " + sqlite3_errmsg(db_));
        else
            sqlite3_busy_timeout(db_, 5000);
        execute("CREATE TEMP TABLE opening (Account TEXT, FP INTEGER, Balance INTEGER)");
        for (const Table& table : kTables)
            if (!hasTable(table.name))
                execute("CREATE TEMP TABLE " + std::string(table.name) + " (" + table.columns + ")");
    }
    ~Reader() { sqlite3_close(db_); }

    // Runs each check; answers every breach found so far, one per line.
    std::string run(const std::vector<std::string>& checks);

    void execute(const std::string& statement) {
        if (!failed_ && sqlite3_exec(db_, statement.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(std::string(sqlite3_errmsg(db_)) + " in " + statement);
    }

    void addOpening(const std::string& account, int period, long long amount) {
        sqlite3_stmt* statement = nullptr;
        if (failed_) return;
        if (sqlite3_prepare_v2(db_, "INSERT INTO temp.opening VALUES (?, ?, ?)", -1, &statement, nullptr) != SQLITE_OK ||
            sqlite3_bind_text(statement, 1, account.c_str(), -1, SQLITE_TRANSIENT) != SQLITE_OK ||
            sqlite3_bind_int(statement, 2, period) != SQLITE_OK || sqlite3_bind_int64(statement, 3, amount) != SQLITE_OK ||
            sqlite3_step(statement) != SQLITE_DONE)
            fail(std::string("cannot note an opening balance: ") + sqlite3_errmsg(db_));
        sqlite3_finalize(statement);
    }

    bool hasTable(const char* name) {
        bool found = false;
        each("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '" + std::string(name) + "'",
             [&](const std::string&) { found = true; });
        return found;
    }

    template <class F>
    void each(const std::string& query, F&& row) {
        if (failed_) return;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            fail(std::string(sqlite3_errmsg(db_)) + " in " + query);
            return;
        }
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            row(text ? reinterpret_cast<const char*>(text) : "");
        }
        if (step != SQLITE_DONE) fail(std::string(sqlite3_errmsg(db_)) + " in " + query);
        sqlite3_finalize(statement);
    }

    void fail(const std::string& why) {
        failed_ = true;
        problems_ << "the audit cannot read the books: " << why << "\n";
    }


private:
    sqlite3* db_ = nullptr;
    bool failed_ = false;
    std::ostringstream problems_;
};

}  // namespace

std::string Reader::run(const std::vector<std::string>& checks) {
    for (const std::string& check : checks) each(check, [&](const std::string& breach) { problems_ << breach << "\n"; });
    return problems_.str();
}

std::string auditBooks(const std::string& database) {
    Reader reader(database);
    std::ifstream openings(openingsOf(database));
    std::string line;
    for (int number = 1; std::getline(openings, line); ++number) {
        std::istringstream fields(line);
        std::string account, period, balance;
        long long amount = 0;
        if (!std::getline(fields, account, ',') || !std::getline(fields, period, ',') ||
            !std::getline(fields, balance) || period.empty() ||
            period.find_first_not_of("0123456789") != std::string::npos || !cents(balance, amount)) {
            reader.fail(std::string(books::kOpeningBalancesFile) + " line " + std::to_string(number) + " is not "
                        "\"account,period,balance\": " + line);
            break;
        }
        reader.addOpening(account, std::stoi(period), amount);
    }
    reader.run(kLedgerChecks);
    return reader.run(kPaymentChecks);
}

std::string auditPaymentFiles(const std::string& database) { return Reader(database).run(kPaymentChecks); }

}  // namespace vlmtest
