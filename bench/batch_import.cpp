// The preview and import of an invoice file of 10,000 invoices with two
// lines each, in the export layout, into a batch, beside plain work in the
// same run: the same file split into fields by a plain CSV reader, each
// invoice's vendor looked up, and the invoices and lines inserted with plain
// SQLite in one transaction. The rows written are removed after each
// iteration, outside the timing. The ratio of the pair is the figure to
// watch.

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/batches/import/import_layout.h"
#include "vlmap/batches/import/import_preview.h"
#include "vlmap/batches/import/import_write.h"

namespace {

const int kInvoices = bench::sized(10000, 100);

using bench::check;
using bench::exec;


// Owns the books and the invoice file that both benchmarks read. The file's contents depend on the
// seeded rows: its vendors, job, cost code and accounts all exist in the database, so a change to
// one side needs the same change to the other.
class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-import") {
        // The tables have to exist before the SQL below can fill them, and a nonzero result from
        // CREATE stops the run here.
        for (rt::FileBase* f : files())
            if (f->CREATE() != 0) throw std::runtime_error("a file could not be created");
        sqlite3* db = nullptr;
        check(sqlite3_open(database().c_str(), &db), db);
        check(rt::registerCollations(db), db);
        // The cost code's EntryMask '100M' is the text the job lines of the file carry, and
        // vendors 1 to 200 cover the numbers the file's headers use.
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;"
                 "INSERT INTO GLMASTER(Account) VALUES ('1000'), ('2000'), ('5000'), ('5100');"
                 "INSERT INTO SYSTEMS(CheckingAccount, APAccount, SPAccount) VALUES ('1000', '2000', '2000');"
                 "INSERT INTO APBATCH(BatchID) VALUES (1);"
                 "INSERT INTO JCHEADER(JobID) VALUES ('J1');"
                 "INSERT INTO JCCOST(JobID, CostCode, CostType, EntryMask) VALUES ('J1', '100', 'M', '100M');"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                 "INSERT INTO APVENDOR(VendorID, VendorName, DueType, DueDays) SELECT i, 'Vendor ' || i, 'N', 30 FROM n;"
                 "COMMIT;");
        sqlite3_close(db);
        file = (folder() / "invoices.txt").string();
        // Binary mode keeps the written \r\n as it is on each platform.
        std::ofstream out(file, std::ios::binary);
        // i % 200 + 1 stays within the seeded vendors: invoice 1 goes to vendor 2 and invoice 200
        // to vendor 1. The amounts agree as well: two lines of 50 plus 1.5 tax give the header's
        // 101.5. The description holds doubled quotes so that both readers have to undo them.
        for (int i = 1; i <= kInvoices; ++i) {
            out << "H," << (i % 200 + 1) << ",\"INV-" << i << "\", 3/ 7/2026,,T,\"Materials \"\"A\"\" for J1\",\"\",\"\",0,"
                << "1.5,0,,0,\"PO-" << i << "\",101.5\r\n";
            // Quantity 2 at 25 gives the amount 50. The comma inside the quoted description must
            // not start a new field.
            out << "D,2,25,50,\"J1\",\"100M\",\"\",\"\",\"5100\",\"Rebar, 1/2 inch\"\r\n";
            out << "D,1,50,50,\"\",\"\",\"\",\"\",\"5000\",\"Freight\"\r\n";
        }
    }
    // One list serves CREATE, OPEN and CLOSE, so a file added here takes part in all three.
    static std::vector<rt::FileBase*> files() { return {&APB, &APIB, &APDB, &APIPB, &APDPB, &APV, &API, &JCH, &JCC, &EQC, &GLM, &SYS}; }
    // Removes what an iteration wrote.
    void clear() const {
        // The plain run numbers its invoices and lines from 1 in each iteration, so rows left
        // behind would mix with the next iteration's. Both benchmarks call this with the timer
        // paused.
        sqlite3* db = nullptr;
        check(sqlite3_open(database().c_str(), &db), db);
        check(rt::registerCollations(db), db);
        exec(db, "DELETE FROM APINVB; DELETE FROM APDETB;");
        sqlite3_close(db);
    }
    std::string file;
};

void PreviewAndImport_Vlmap(benchmark::State& state) {
    const Company& company = bench::company<Company>();
    company.use();
    for (rt::FileBase* f : Company::files()) f->OPEN();
    vlmap::batchio::ImportSource source;
    source.dateFormat = "MM/DD/YYYY";
    source.headerFile = company.file;
    source.layout = vlmap::batchio::builtInLayout(false);
    // SET and NEXT bring the first batch record into APB. The seed wrote a single batch, so this
    // is batch 1, the one the import is given below.
    APB.SET();
    APB.NEXT();
    for (auto _ : state) {
        // Preview and import are timed together, since the import works from the preview's result.
        vlmap::batchio::ImportPreview preview = vlmap::batchio::previewImport(source, "Bench");
        vlmap::batchio::ImportOutcome outcome = vlmap::batchio::importIntoBatch(preview, APB);
        if (!outcome.written || outcome.invoices != kInvoices) state.SkipWithError("the import did not write");
        state.PauseTiming();
        company.clear();
        state.ResumeTiming();
    }
    for (rt::FileBase* f : Company::files()) f->CLOSE();
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

// A plain CSV split: quoted fields with doubled quotes, unquoted fields.
std::vector<std::string> split(const std::string& line) {
    // Starting with one empty field means that even an empty line yields a field, so the caller
    // can read f[0]. Characters are appended to the last field until a comma outside quotes opens
    // the next one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote has to be tested before a closing one. It adds one quote and skips
            // the second, so "Materials ""A"" for J1" becomes Materials "A" for J1.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += line[++i];
            else if (c == '"') quoted = false;
            else fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            // getline stops at \n and leaves the \r of the line ending, which is dropped here
            // instead of joining the last field.
            fields.back() += c;
        }
    }
    return fields;
}

// Adds half a cent away from zero before the cast cuts off the fraction, so that a product just
// below a whole cent is not cut to the cent beneath it. "101.5" becomes 10150.5 and then 10150.
// std::stod throws on empty text, so the caller passes only fields that hold a number.
int64_t cents(const std::string& text) { return int64_t(std::stod(text) * 100 + (text[0] == '-' ? -0.5 : 0.5)); }

void PreviewAndImport_PlainSqlite(benchmark::State& state) {
    const Company& company = bench::company<Company>();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        check(sqlite3_open(company.database().c_str(), &db), db);
        check(rt::registerCollations(db), db);
        exec(db, "PRAGMA synchronous=NORMAL; BEGIN");
        // The three statements are prepared once per iteration and reused for each record by reset
        // and fresh bindings, all within the one transaction.
        sqlite3_stmt *vendor = nullptr, *invoice = nullptr, *line = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT APAccount, DueDays FROM APVENDOR WHERE VendorID = ?", -1, &vendor, nullptr), db);
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO APINVB(InvoiceID, BatchNo, VendorID, Type, InvoiceNo, InvoiceDate, "
                                 "Description, Tax, PurchaseOrderID, ApprovedAmount, PayStatusFlag) "
                                 "VALUES (?, '1', ?, 'T', ?, ?, ?, ?, ?, ?, 'O')",
                                 -1, &invoice, nullptr),
              db);
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO APDETB(DetailID, InvoiceID, Quantity, UnitCost, Amount, JobID, CostCode, "
                                 "ControlAccount, Description, Taxable) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                                 -1, &line, nullptr),
              db);
        std::ifstream in(company.file, std::ios::binary);
        std::string text;
        int64_t invoiceId = 0, lineId = 0;
        while (std::getline(in, text)) {
            const std::vector<std::string> f = split(text);
            // A record that is not a header counts as a line of the header read last, because it
            // takes the current invoiceId. The file must therefore give each header before its
            // lines.
            if (f[0] == "H") {
                sqlite3_bind_int64(vendor, 1, std::stoll(f[1]));
                // Only the cost of the lookup matters; the account and due days found are not
                // read.
                sqlite3_step(vendor);
                sqlite3_reset(vendor);
                sqlite3_bind_int64(invoice, 1, ++invoiceId);
                sqlite3_bind_int64(invoice, 2, std::stoll(f[1]));
                sqlite3_bind_text(invoice, 3, f[2].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(invoice, 4, 0);
                sqlite3_bind_text(invoice, 5, f[6].c_str(), -1, SQLITE_TRANSIENT);
                // Field 10 is the tax, "1.5" stored as 150, and field 15 the approved amount,
                // "101.5" stored as 10150.
                sqlite3_bind_int64(invoice, 6, cents(f[10]));
                sqlite3_bind_text(invoice, 7, f[14].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(invoice, 8, cents(f[15]));
                check(sqlite3_step(invoice), db);
                // A stepped statement refuses new bindings until it is reset.
                sqlite3_reset(invoice);
            } else {
                sqlite3_bind_int64(line, 1, ++lineId);
                sqlite3_bind_int64(line, 2, invoiceId);
                // Quantities are kept with four decimals, so the two from cents are extended by
                // two more: "2" becomes 200 and then 20000.
                sqlite3_bind_int64(line, 3, cents(f[1]) * 100);
                sqlite3_bind_text(line, 4, f[2].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(line, 5, cents(f[3]));
                sqlite3_bind_text(line, 6, f[4].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 7, f[5].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 8, f[8].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 9, f[9].c_str(), -1, SQLITE_TRANSIENT);
                check(sqlite3_step(line), db);
                sqlite3_reset(line);
            }
        }
        // sqlite3_close refuses to close a connection that still has prepared statements, so they
        // are finalized first.
        sqlite3_finalize(vendor);
        sqlite3_finalize(invoice);
        sqlite3_finalize(line);
        exec(db, "COMMIT");
        sqlite3_close(db);
        state.PauseTiming();
        company.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

}  // namespace

BENCHMARK(PreviewAndImport_Vlmap)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(PreviewAndImport_PlainSqlite)->Unit(benchmark::kMillisecond)->MinTime(2);
