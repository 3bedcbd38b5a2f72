// The record store beside plain SQLite doing the same work, in one run:
//   - a scan of 1,000,000 records in the order of a two-component key with
//     duplicates (SET + NEXT against one SELECT … ORDER BY stepped through);
//   - a loop of keyed GETs against a prepared SELECT … WHERE, each in a read
//     of its own, and all in one (a read group against BEGIN … COMMIT);
//   - a write inside one of our transactions (before-image kept, committed at
//     once), and one outside any, against a plain INSERT committed on its own.
// Both sides read into the same record struct. The ratio of each pair is the
// figure to watch. The 1M-record file is built once per run, in a temporary
// folder, by one bulk insert.

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/database.h"
#include "runtime/store/declaration.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/store/read_group.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "support/size.h"

namespace {

// Invoice numbers run from 1 to this count without gaps, which the GET benchmarks rely on when
// they draw random keys.
const int kRecords = bench::sized(1000000, 10000);
// With 1,000,000 records a vendor has about 200 invoices spread over 1,500 dates, so some share
// both vendor and date and the two-component key gets duplicates.
const int kVendors = bench::sized(5000, 50);

// The fields stand in the order of kColumns, which readRow and the insert bindings follow by
// position.
struct InvoiceRecord {
    uint32_t InvoiceID{};
    uint32_t VendorID{};
    rt::Text<30> InvoiceNo;
    rt::Date InvoiceDate{};
    rt::Dec<15, 2> Amount;
    rt::Dec<15, 2> Payments;
    rt::Text<50> Description;
    uint8_t Posted{};
    rt::Text<10> JobID;
};

// INVOICE and WRITES share one layout, so reads and writes handle the same kind of record. Any
// name other than INVOICE gives the WRITES declaration. Both are built once, on the first call,
// and as statics they outlive the files made from the returned reference.
const rt::Declaration& invoiceDeclaration(const std::string& name) {
    using R = InvoiceRecord;
    auto make = [](const char* name) {
        return rt::Declaration(rt::Declare<R>(name, "INV")
                                   .field("InvoiceID", &R::InvoiceID)
                                   .field("VendorID", &R::VendorID)
                                   .field("InvoiceNo", &R::InvoiceNo)
                                   .field("InvoiceDate", &R::InvoiceDate, rt::Kind::Date)
                                   .field("Amount", &R::Amount)
                                   .field("Payments", &R::Payments)
                                   .field("Description", &R::Description)
                                   .field("Posted", &R::Posted)
                                   .field("JobID", &R::JobID)
                                   .key("KEYINVOICEID", {rt::asc("InvoiceID")}, rt::Unique | rt::AutoInc)
                                   .key("KEYVENDORDATE", {rt::asc("VendorID"), rt::desc("InvoiceDate")}));
    };
    static const rt::Declaration invoices = make("INVOICE");
    static const rt::Declaration writes = make("WRITES");
    return name == "INVOICE" ? invoices : writes;
}

// The order is a contract: readRow reads columns 0 to 8 and both raw inserts bind parameters 1 to
// 9 by it. A column added or moved here has to change in those places too.
const char* kColumns = "\"InvoiceID\",\"VendorID\",\"InvoiceNo\",\"InvoiceDate\",\"Amount\",\"Payments\","
                       "\"Description\",\"Posted\",\"JobID\"";

// Accepts DONE and ROW as well as OK, so it can wrap sqlite3_step as well as calls that simply
// succeed.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// The company folder with INVOICE (1M records) and WRITES (empty), made once.
class Fixture {
public:
    // The first caller pays for building the files, and later callers get the same ones. The
    // static object is destroyed at program exit, which removes the folder.
    static Fixture& get() {
        static Fixture fixture;
        return fixture;
    }
    ~Fixture() {
        // The error_code form of remove_all reports failure without throwing, as a throw from a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::string& database() const { return database_; }

private:
    Fixture() {
        // The process number keeps runs going on at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("vlm-store-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        database_ = (folder_ / rt::kCompanyDatabaseName).string();
        // The data folder is set before the files are declared and created, and the raw connection
        // then opens the same database through kCompanyDatabaseName. Benchmarks therefore call
        // get() before they open a store file.
        rt::setDataFolder(folder_.string());
        rt::File<InvoiceRecord> invoices(invoiceDeclaration("INVOICE")), writes(invoiceDeclaration("WRITES"));
        if (invoices.CREATE() != 0 || writes.CREATE() != 0) throw std::runtime_error(rt::ERROR());

        sqlite3* db = nullptr;
        check(sqlite3_open(database_.c_str(), &db), db);
        // One transaction around the load avoids a commit for each of the million rows.
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* insert = nullptr;
        // The version column gets its value from random() inside the SQL, so the nine placeholders
        // still line up with kColumns.
        std::string sql = std::string("INSERT INTO \"INVOICE\"(\"vlm$ver\",") + kColumns +
                          ") VALUES(random(),?,?,?,?,?,?,?,?,?)";
        check(sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr), db);
        // The fixed seed gives the same records on every run, so figures from different runs are
        // measured on the same data.
        std::mt19937 random(1);
        for (int id = 1; id <= kRecords; ++id) {
            std::string number = "INV-" + std::to_string(id);
            std::string description = "Materials for job " + std::to_string(random() % 900);
            sqlite3_bind_int64(insert, 1, id);
            sqlite3_bind_int64(insert, 2, 1 + random() % kVendors);
            // The string lives only for this pass of the loop, so SQLite is told to copy it. The
            // literal bound to parameter 9 lasts for the whole program and needs no copy.
            sqlite3_bind_text(insert, 3, number.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 4, rt::DATE(1, 1, 2020) + random() % 1500);
            // Amounts are stored as whole cents, here from 0 to 9999999, or up to 99,999.99.
            sqlite3_bind_int64(insert, 5, random() % 10000000);
            sqlite3_bind_int64(insert, 6, 0);
            sqlite3_bind_text(insert, 7, description.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 8, random() % 2);
            sqlite3_bind_text(insert, 9, "J-100", -1, SQLITE_STATIC);
            check(sqlite3_step(insert), db);
            // A stepped statement has to be reset before new values can be bound to it.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_close(db);
    }

    std::filesystem::path folder_;
    std::string database_;
};

// The plain side: its own connection, as the store's, in WAL with NORMAL sync.
sqlite3* plainConnection() {
    sqlite3* db = nullptr;
    // Going through Fixture::get() builds the data if no benchmark has done so yet. The caller
    // owns the connection and closes it.
    check(sqlite3_open(Fixture::get().database().c_str(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db);
    return db;
}

std::string_view text(sqlite3_stmt* st, int c) {
    // The view points into SQLite's own memory and is good only until the statement is stepped or
    // reset. The text is fetched before its length, so the byte count is that of the UTF-8 form.
    return {reinterpret_cast<const char*>(sqlite3_column_text(st, c)), std::size_t(sqlite3_column_bytes(st, c))};
}

void readRow(sqlite3_stmt* st, InvoiceRecord& r) {
    r.InvoiceID = uint32_t(sqlite3_column_int64(st, 0));
    r.VendorID = uint32_t(sqlite3_column_int64(st, 1));
    r.InvoiceNo = text(st, 2);
    r.InvoiceDate = rt::Date(sqlite3_column_int64(st, 3));
    // The stored integer counts hundredths, so 12345 becomes 123.45.
    r.Amount = rt::Decimal::fromUnits(sqlite3_column_int64(st, 4), 2);
    r.Payments = rt::Decimal::fromUnits(sqlite3_column_int64(st, 5), 2);
    r.Description = text(st, 6);
    r.Posted = uint8_t(sqlite3_column_int64(st, 7));
    r.JobID = text(st, 8);
}

void ScanByKey_Store(benchmark::State& state) {
    Fixture::get();
    rt::File<InvoiceRecord> inv(invoiceDeclaration("INVOICE"));
    if (inv.OPEN() != 0) state.SkipWithError(rt::ERROR().c_str());
    rt::KeyRef key = inv.key("KEYVENDORDATE");
    int64_t rows = 0;
    for (auto _ : state) {
        // SET on the key puts the file back at the start of the key's order, so each iteration
        // scans all records until NEXT returns something other than 0.
        inv.SET(key);
        while (inv.NEXT() == 0) ++rows;
    }
    state.SetItemsProcessed(rows);
}

void ScanByKey_Sqlite(benchmark::State& state) {
    sqlite3* db = plainConnection();
    sqlite3_stmt* scan = nullptr;
    // The order matches KEYVENDORDATE, with dates descending within a vendor. The final \"vlm$id\"
    // settles the order among records that share both values.
    std::string sql = std::string("SELECT ") + kColumns +
                      " FROM \"INVOICE\" ORDER BY \"VendorID\", \"InvoiceDate\" DESC, \"vlm$id\"";
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &scan, nullptr), db);
    InvoiceRecord r;
    int64_t rows = 0;
    for (auto _ : state) {
        while (sqlite3_step(scan) == SQLITE_ROW) {
            readRow(scan, r);
            ++rows;
        }
        // Takes the finished SELECT back to its start for the next iteration.
        sqlite3_reset(scan);
    }
    // Using the record after the loop keeps the compiler from dropping the reads into it.
    benchmark::DoNotOptimize(r.InvoiceID);
    state.SetItemsProcessed(rows);
    sqlite3_finalize(scan);
    sqlite3_close(db);
}

const int kGets = bench::sized(100000, 1000);

void GetByKey_Store(benchmark::State& state) {
    Fixture::get();
    rt::File<InvoiceRecord> inv(invoiceDeclaration("INVOICE"));
    if (inv.OPEN() != 0) state.SkipWithError(rt::ERROR().c_str());
    rt::KeyRef key = inv.key("KEYINVOICEID");
    // The SQLite side uses the same seed and the same draw, so both look up the same sequence of
    // invoice numbers.
    std::mt19937 random(2);
    for (auto _ : state) {
        std::optional<rt::ReadGroup> oneRead;
        // With argument 1 the group is opened here and lasts until the end of the iteration,
        // covering all kGets reads. With 0 the optional stays empty and each GET reads on its own.
        if (state.range(0)) oneRead.emplace();
        for (int i = 0; i < kGets; ++i) {
            // GET takes its key value from the record buffer, so the number is set there first. It
            // falls between 1 and kRecords, and the fixture wrote all of those.
            inv.InvoiceID = 1 + random() % kRecords;
            if (inv.GET(key) != 0) state.SkipWithError("GET failed");
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kGets);
}

void GetByKey_Sqlite(benchmark::State& state) {
    sqlite3* db = plainConnection();
    sqlite3_stmt* get = nullptr;
    std::string sql = std::string("SELECT ") + kColumns + " FROM \"INVOICE\" WHERE \"InvoiceID\" = ?";
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &get, nullptr), db);
    InvoiceRecord r;
    std::mt19937 random(2);
    for (auto _ : state) {
        // Without BEGIN, SQLite gives each SELECT its own read transaction, which ends at the
        // reset. With it, all the lookups share one that lasts until COMMIT.
        if (state.range(0)) check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        for (int i = 0; i < kGets; ++i) {
            sqlite3_bind_int64(get, 1, 1 + random() % kRecords);
            if (sqlite3_step(get) != SQLITE_ROW) state.SkipWithError("no row");
            readRow(get, r);
            sqlite3_reset(get);
        }
        if (state.range(0)) check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    benchmark::DoNotOptimize(r.InvoiceID);
    state.SetItemsProcessed(int64_t(state.iterations()) * kGets);
    sqlite3_finalize(get);
    sqlite3_close(db);
}

// Each write gets a number of its own, across the benchmark's repeated runs.
int nextWrite() {
    // The three write benchmarks share this counter because they add to the same WRITES file,
    // whose InvoiceID key is unique. It can start from 0 in each process, as the file is then new
    // and empty.
    static int written = 0;
    return ++written;
}

// Leaves Payments and Posted as they are. The amount grows with the number, so write 1 gets 12346
// cents, or 123.46.
void fill(InvoiceRecord& r, int i) {
    r.InvoiceID = uint32_t(i);
    r.VendorID = uint32_t(1 + i % kVendors);
    r.InvoiceNo = "W-" + std::to_string(i);
    r.InvoiceDate = rt::DATE(6, 1, 2024);
    r.Amount = rt::Decimal::fromUnits(12345 + i, 2);
    r.Description = "Written in the benchmark";
    r.JobID = "J-200";
}

void WriteInTransaction_Store(benchmark::State& state) {
    Fixture::get();
    rt::File<InvoiceRecord> out(invoiceDeclaration("WRITES"));
    // The transaction is opened once, before the loop, so all the iterations add their records
    // inside it.
    if (out.OPEN() != 0 || !rt::LOGOUT(1, {out})) {
        state.SkipWithError(rt::ERROR().c_str());
        return;
    }
    for (auto _ : state) {
        fill(out.record(), nextWrite());
        if (out.ADD() != 0) {
            state.SkipWithError((rt::ERROR() + " " + rt::FILEERROR()).c_str());
            break;
        }
    }
    // The clock stops when the loop ends, so the timing covers the ADD calls and not this commit.
    rt::COMMIT();
    state.SetItemsProcessed(state.iterations());
}

// The same write outside a transaction: no before-image.
void Write_Store(benchmark::State& state) {
    Fixture::get();
    rt::File<InvoiceRecord> out(invoiceDeclaration("WRITES"));
    if (out.OPEN() != 0) {
        state.SkipWithError(rt::ERROR().c_str());
        return;
    }
    for (auto _ : state) {
        fill(out.record(), nextWrite());
        if (out.ADD() != 0) {
            state.SkipWithError((rt::ERROR() + " " + rt::FILEERROR()).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void Write_Sqlite(benchmark::State& state) {
    Fixture::get();
    sqlite3* db = plainConnection();
    sqlite3_stmt* insert = nullptr;
    std::string sql = std::string("INSERT INTO \"WRITES\"(\"vlm$ver\",") + kColumns +
                      ") VALUES(random(),?,?,?,?,?,?,?,?,?)";
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr), db);
    InvoiceRecord r;
    // No BEGIN is issued, so each insert commits by itself as its step completes.
    for (auto _ : state) {
        int i = nextWrite();
        fill(r, i);
        sqlite3_bind_int64(insert, 1, r.InvoiceID);
        sqlite3_bind_int64(insert, 2, r.VendorID);
        // SQLITE_TRANSIENT copies the text during the call, so the binding does not depend on how
        // long the result of str() lives.
        sqlite3_bind_text(insert, 3, r.InvoiceNo.str().c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, r.InvoiceDate);
        // Repeats the cents that fill puts into Amount, so the two expressions have to change
        // together.
        sqlite3_bind_int64(insert, 5, 12345 + i);
        sqlite3_bind_int64(insert, 6, 0);
        sqlite3_bind_text(insert, 7, r.Description.str().c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 8, 0);
        sqlite3_bind_text(insert, 9, r.JobID.str().c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(insert);
    }
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

// Three iterations are set by hand for the scans and lookups, since one iteration already covers a
// whole scan or kGets lookups.
BENCHMARK(ScanByKey_Store)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScanByKey_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
// The argument arrives as state.range(0), so both lookup benchmarks run once with separate reads
// and once with a single shared read.
BENCHMARK(GetByKey_Store)->ArgName("oneRead")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GetByKey_Sqlite)->ArgName("oneRead")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
// With no fixed iteration count, the library may call a write benchmark several times while it
// looks for a suitable one. The rows of earlier calls stay in WRITES, so numbering must carry on
// across calls.
BENCHMARK(WriteInTransaction_Store)->Unit(benchmark::kMicrosecond);
BENCHMARK(Write_Store)->Unit(benchmark::kMicrosecond);
BENCHMARK(Write_Sqlite)->Unit(benchmark::kMicrosecond);
