// The vendor detail listing's data pass over 20,000 vendors, each with two
// 1099 history rows (this year and last), an expiration, a note and a
// remit-to address: the format's selection and every row of each block, no
// pages. Beside it, in the same run, plain SQLite reads the same rows whole
// (every column's value taken, as the record buffers take them) in the same
// order: the vendors by number, then each vendor's history of the two years,
// expirations, notes and remit-to addresses by their vendor indexes. Each
// side's row count is checked against the other's.

#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/vendorlists/vendor_detail.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace {

const int kVendors = bench::sized(20000, 200);
const int kYear = 2026;

using bench::check;
using bench::prepare;

const std::initializer_list<rt::FileBase*> kFiles{&APV, &LL, &APH, &EXP, &NOTE, &ARS};

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-vendor-detail") {
        const std::string n = bench::numbersUpTo(kVendors);
        seed(kFiles, n + "INSERT INTO APVENDOR(VendorID, VendorName, Address, City, State, Zip, Type, Active) "
                         "SELECT i, 'Vendor ' || i, i || ' Quarry Road', 'Peoria', 'IL', '61602', 'V', 1 FROM n;" +
                         n + "INSERT INTO APHIST(RecordID, VendorID, Year, Amount) SELECT i, i, " +
                         std::to_string(kYear - 1) + ", 150000 FROM n;" + n +
                         "INSERT INTO APHIST(RecordID, VendorID, Year, Amount) SELECT " + std::to_string(kVendors) +
                         " + i, i, " + std::to_string(kYear) + ", 25000 FROM n;" + n +
                         "INSERT INTO EXPIRE(ExpireID, VendorID, Document, Carrier) SELECT i % 60000, i, 'Bond', "
                         "'Harbor Mutual' FROM n;" +
                         n + "INSERT INTO NOTES(RecordID, VendorID, Heading, Note) SELECT i, i, 'Terms', "
                             "'Net 30; call before sending a check over $10,000.' FROM n;" +
                         n + "INSERT INTO ARSHIPTO(RecordID, VendorID, Name, Address1, City, State, Zip) SELECT i, i, "
                             "'Remittance Office', 'PO Box ' || i, 'Reno', 'NV', '89501' FROM n;");
    }
};

Company& company() { return bench::company<Company>(); }

// Takes every column of the current row, as a record buffer would.
void takeRow(sqlite3_stmt* s) {
    for (int c = 0, n = sqlite3_column_count(s); c < n; ++c) {
        if (sqlite3_column_type(s, c) == SQLITE_TEXT)
            benchmark::DoNotOptimize(sqlite3_column_text(s, c));
        else
            benchmark::DoNotOptimize(sqlite3_column_int64(s, c));
    }
}

long long& plainRows() {
    static long long rows = 0;
    return rows;
}

void VendorDetail_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    sqlite3_stmt* vendors = prepare(db, "SELECT * FROM APVENDOR ORDER BY VendorID");
    sqlite3_stmt* history = prepare(db, "SELECT * FROM APHIST WHERE VendorID = ?1 AND Year >= ?2 AND Year <= ?3 "
                                        "ORDER BY VendorID, Year");
    sqlite3_stmt* related[] = {prepare(db, "SELECT * FROM EXPIRE WHERE VendorID = ?1 ORDER BY VendorID"),
                               prepare(db, "SELECT * FROM NOTES WHERE VendorID = ?1 ORDER BY VendorID"),
                               prepare(db, "SELECT * FROM ARSHIPTO WHERE VendorID = ?1 ORDER BY VendorID")};
    long long rows = 0;
    for (auto _ : state) {
        rows = 0;
        while (sqlite3_step(vendors) == SQLITE_ROW) {
            takeRow(vendors);
            const sqlite3_int64 vendor = sqlite3_column_int64(vendors, 0);
            ++rows;
            sqlite3_bind_int64(history, 1, vendor);
            sqlite3_bind_int(history, 2, kYear - 1);
            sqlite3_bind_int(history, 3, kYear);
            while (sqlite3_step(history) == SQLITE_ROW) takeRow(history);
            sqlite3_reset(history);
            for (sqlite3_stmt* s : related) {
                sqlite3_bind_int64(s, 1, vendor);
                while (sqlite3_step(s) == SQLITE_ROW) {
                    takeRow(s);
                    ++rows;
                }
                sqlite3_reset(s);
            }
        }
        sqlite3_reset(vendors);
    }
    plainRows() = rows;
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
    for (sqlite3_stmt* s : related) sqlite3_finalize(s);
    sqlite3_finalize(history);
    sqlite3_finalize(vendors);
    sqlite3_close(db);
}

void VendorDetail_Vlmap(benchmark::State& state) {
    company().use();
    for (rt::FileBase* file : kFiles) file->OPEN();
    APL.CLEAR();
    APL.Report = vlmap::vendorlists::kVendorListReport;
    vlmap::vendorlists::VendorListFields::printOrder() = "I";
    vlmap::vendorlists::VendorListFields::vendorType() = "B";
    vlmap::vendorlists::VendorUDLimitFlag = 0;
    long long rows = 0;
    for (auto _ : state) {
        rows = 0;
        vlmap::vendorlists::ReadVendorDetail(kYear, false, [&rows](std::string_view band) {
            if (band == "DETAIL1" || band.ends_with("DETAIL")) ++rows;
        });
    }
    if (rows != plainRows()) state.SkipWithError("the pass read other rows than plain SQLite");
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
    for (rt::FileBase* file : kFiles) file->CLOSE();
}

BENCHMARK(VendorDetail_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(VendorDetail_Vlmap)->Unit(benchmark::kMillisecond);

}  // namespace
