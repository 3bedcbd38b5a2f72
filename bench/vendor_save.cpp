// Saving a vendor, each beside plain SQLite doing the same reads and writes
// in the same run:
//   - a change that switches the vendor's payment hold on (or off again) in a
//     company of 10,000 open invoices, 60 of them the vendor's: the hold
//     pushed to the vendor's open invoices, the contact row compared, the
//     change note added and the vendor written, in one transaction;
//   - the duplicate check of a vendor's name and address over 30,000 vendors;
//   - the free numbers of a new vendor with 30,000 vendors numbered up to
//     990,000, and with one vendor numbered 4,000,000,000.
// The ratio of each pair is the figure to watch. The companies are built
// once per run, in temporary folders.
//
// The save ends its transaction synced fully; its plain side commits twice
// over, synced as WAL's normal mode syncs (fullsync:0) and fully (fullsync:1),
// so the pair prices the full sync of one commit beside the whole save.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "classlib/file_manager.h"
#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/vendors/vendor_numbers.h"
#include "vlmap/vendors/vendor_save.h"

namespace {

const int kVendors = bench::sized(30000, 300);
constexpr uint32_t kSpacing = 33;  // vendor numbers 33, 66, ... 990,000
const int kInvoices = bench::sized(10000, 100);
constexpr int kVendorsInvoices = 60;
constexpr uint32_t kSaved = kSpacing;  // the vendor saved: the first

using bench::check;

void createFiles() {
    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{
             &APV, &IMG, &USR, &ULOG, &SYS, &API, &APIB, &CMM, &NOTE, &USD, &ARS, &PRDD, &CON, &PHO, &EXP, &APH, &POM})
        if (f->CREATE() != 0) throw std::runtime_error("a file could not be created");
}

// 30,000 vendors, 10,000 open invoices (60 of the first vendor's, the others
// one each for vendors further on), a contact row for every tenth vendor,
// change notes written without asking; the module loaded.
class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-vendor-save") {
        std::filesystem::create_directories(folder() / "settings");
        DATAPATH = folder().string();
        INIPATH = (folder() / "settings").string();
        USERID = "BEN";
        createFiles();
        SYS.OPEN();
        SYS.CLEAR();
        SYS.VendorChangeNotes = 1;
        SYS.ADD();
        SYS.CLOSE();
        APV.OPEN();
        CMM.OPEN();
        for (int n = 1; n <= kVendors; ++n) {
            APV.CLEAR();
            APV.VendorID = uint32_t(n) * kSpacing;
            APV.VendorName = "Vendor " + std::to_string((n * 7919) % kVendors) + " Supply";
            APV.Address = std::to_string(n) + " Main St";
            APV.City = "Springfield";
            APV.Type = "V";
            APV.Active = 1;
            if (APV.ADD() != 0) throw std::runtime_error("a vendor could not be added");
            if (n % 10 != 1) continue;
            CMM.CLEAR();
            CMM.EntityType = "V";
            CMM.EntityID = APV.VendorID;
            CMM.Name = APV.VendorName;
            CMM.Address1 = APV.Address;
            CMM.City = APV.City;
            CMM.ADD();
        }
        CMM.CLOSE();
        APV.CLOSE();
        API.OPEN();
        for (int n = 1; n <= kInvoices; ++n) {
            API.CLEAR();
            API.InvoiceID = uint32_t(n);
            API.VendorID = n <= kVendorsInvoices ? kSaved : uint32_t(n) * kSpacing;
            API.PayStatusFlag = "O";
            API.InvoiceNo = "INV-" + std::to_string(n);
            if (API.ADD() != 0) throw std::runtime_error("an invoice could not be added");
        }
        API.CLOSE();
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~Company() { vlmap::UnloadModule(); }
};

// One vendor, numbered 4,000,000,000.
class FarUp : public bench::CompanyFolder {
public:
    FarUp() : CompanyFolder("vlm-bench-vendor-far") {
        createFiles();
        APV.OPEN();
        APV.CLEAR();
        APV.VendorID = 4000000000u;
        APV.VendorName = "Far Up";
        APV.ADD();
        APV.CLOSE();
    }
};

Company& company() { return bench::company<Company>(); }

sqlite3* openPlain(const std::string& database) {
    sqlite3* db = nullptr;
    check(sqlite3_open(database.c_str(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db);
    return db;
}

struct Statement {
    Statement(sqlite3* db, const char* sql) : db(db) { check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db); }
    ~Statement() { sqlite3_finalize(s); }
    sqlite3* db;
    sqlite3_stmt* s = nullptr;
};

// --- Saving a vendor with the hold switched ---------------------------------

void SaveWithHold_Vlmap(benchmark::State& state) {
    company().use();
    // The form keeps its files open while it runs; the save opens them again.
    const std::vector<cl::FileManager*> formFiles = {&Access.APVENDOR, &Access.USERDEF, &Access.SYSTEMS,
                                                     &Access.APINVALIAS, &Access.CMMASTER, &Access.NOTES,
                                                     &Access.ARSHIPTO};
    for (cl::FileManager* f : formFiles) f->Open();
    rt::ScriptedUser user;
    rt::ThreadUserPort port(user);
    for (auto _ : state) {
        APV.CLEAR();
        APV.VendorID = kSaved;
        if (APV.GET(APV.key("KEYVENDORID")) != 0) state.SkipWithError("the vendor could not be read");
        vlmap::VendorForm form;
        form.request = cl::ChangeRecord;
        form.holdAtOpen = APV.HoldPayment;
        form.atOpen = APV;
        APV.HoldPayment = APV.HoldPayment ? 0 : 1;
        if (!vlmap::SaveVendor(form).proceed) state.SkipWithError("the save was refused");
        vlmap::EndVendorSave(APV.PUT() == 0);
    }
    for (cl::FileManager* f : formFiles) f->Close();
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendorsInvoices);
}

void SaveWithHold_Sqlite(benchmark::State& state) {
    sqlite3* db = openPlain(company().database());
    if (state.range(0)) check(sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), db);
    {
        Statement vendor(db, "SELECT HoldPayment, VendorName, Address, City FROM APVENDOR WHERE VendorID = ?");
        Statement company(db, "SELECT VendorChangeNotes FROM SYSTEMS LIMIT 1");
        Statement invoices(db, "SELECT rowid, PayStatusFlag, HoldPayment FROM APINV WHERE VendorID = ?");
        Statement hold(db, "UPDATE APINV SET HoldPayment = ? WHERE rowid = ?");
        Statement contact(db, "SELECT Name, Address1, City FROM CMMASTER WHERE EntityType = 'V' AND EntityID = ?");
        Statement note(db, "INSERT INTO NOTES (RecordID, VendorID, OwnerLink1, OwnerLink2, JobID, Heading, "
                           "EquipmentID, UserID, Note) SELECT COALESCE(MAX(RecordID), 0) + 1, ?, 987654, 987654, "
                           "'NoJob', 'Changes to Vendor', 'NoEquip', 'BEN', ? FROM NOTES");
        Statement write(db, "UPDATE APVENDOR SET HoldPayment = ? WHERE VendorID = ?");
        for (auto _ : state) {
            check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
            sqlite3_bind_int(vendor.s, 1, kSaved);
            check(sqlite3_step(vendor.s), db);
            const int on = sqlite3_column_int(vendor.s, 0) ? 0 : 1;
            sqlite3_reset(vendor.s);
            check(sqlite3_step(company.s), db);
            sqlite3_reset(company.s);
            sqlite3_bind_int(invoices.s, 1, kSaved);
            while (sqlite3_step(invoices.s) == SQLITE_ROW) {
                if (std::string(reinterpret_cast<const char*>(sqlite3_column_text(invoices.s, 1))) != "O" ||
                    sqlite3_column_int(invoices.s, 2) == on)
                    continue;
                sqlite3_bind_int(hold.s, 1, on);
                sqlite3_bind_int64(hold.s, 2, sqlite3_column_int64(invoices.s, 0));
                check(sqlite3_step(hold.s), db);
                sqlite3_reset(hold.s);
            }
            sqlite3_reset(invoices.s);
            sqlite3_bind_int(contact.s, 1, kSaved);
            while (sqlite3_step(contact.s) == SQLITE_ROW) {
            }
            sqlite3_reset(contact.s);
            const std::string text = std::string("The following change was made to this Vendor record:\r\n") +
                                     (on ? "> Vendor placed on Payment Hold\r\n" : "> Vendor Payment Hold removed\r\n");
            sqlite3_bind_int(note.s, 1, kSaved);
            sqlite3_bind_text(note.s, 2, text.c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(note.s), db);
            sqlite3_reset(note.s);
            sqlite3_bind_int(write.s, 1, on);
            sqlite3_bind_int(write.s, 2, kSaved);
            check(sqlite3_step(write.s), db);
            sqlite3_reset(write.s);
            check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        }
    }
    sqlite3_close(db);
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendorsInvoices);
}

// --- The duplicate check ------------------------------------------------------

void DuplicateCheck_Vlmap(benchmark::State& state) {
    company().use();
    APVENDORRecord vendor;
    vendor.VendorID = 999999;
    vendor.VendorName = "Nobody Of That Name";
    vendor.Address = "1 Nowhere Rd";
    APV.OPEN();  // the form has the vendor file open, and the connection with it
    for (auto _ : state) {
        std::string focus;
        if (!vlmap::CheckDuplicateVendor(vendor, focus)) state.SkipWithError("a duplicate was found");
    }
    APV.CLOSE();
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
}

void DuplicateCheck_Sqlite(benchmark::State& state) {
    sqlite3* db = openPlain(company().database());
    const std::string name = rt::UPPER("Nobody Of That Name");
    const std::string address = rt::UPPER("1 Nowhere Rd");
    {
        Statement scan(db, "SELECT VendorID, VendorName, Address FROM APVENDOR");
        for (auto _ : state) {
            int found = 0;
            while (sqlite3_step(scan.s) == SQLITE_ROW) {
                if (sqlite3_column_int64(scan.s, 0) == 999999) continue;
                const auto text = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(scan.s, c))); };
                if (rt::UPPER(text(1)) == name || rt::UPPER(text(2)) == address) ++found;
            }
            sqlite3_reset(scan.s);
            if (found) state.SkipWithError("a duplicate was found");
        }
    }
    sqlite3_close(db);
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
}

// --- Free vendor numbers ------------------------------------------------------

// The same walk over plain SQLite: the vendors' numbers read in order, each
// number of a gap looked up in the files that hold rows under vendor numbers.
std::vector<uint32_t> plainFreeNumbers(sqlite3* db, uint32_t next) {
    static const char* const kOwners[] = {
        "SELECT VendorID FROM ARSHIPTO WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT VendorID FROM PRDDEP WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT VendorID FROM CONTACT WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT VendorID FROM PHONE WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT VendorID FROM EXPIRE WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT VendorID FROM NOTES WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT VendorID FROM APHIST WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT VendorID FROM POMASTER WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT VendorID FROM APINV WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT VendorID FROM APINVB WHERE VendorID >= ?1 ORDER BY VendorID LIMIT 1",
        "SELECT NumericID FROM IMAGES WHERE Type = 'APVendor' AND NumericID >= ?1 ORDER BY Type, NumericID LIMIT 1",
        "SELECT EntityID FROM CMMASTER WHERE EntityType = 'V' AND EntityID >= ?1 ORDER BY EntityType, EntityID "
        "LIMIT 1"};
    struct Owner {
        std::unique_ptr<Statement> seek;
        int64_t next = -1;
    };
    std::vector<Owner> owners;
    for (const char* sql : kOwners) owners.push_back({std::make_unique<Statement>(db, sql)});
    auto held = [&](Owner& o, uint32_t n) {
        if (o.next < int64_t(n)) {
            sqlite3_bind_int64(o.seek->s, 1, n);
            o.next = sqlite3_step(o.seek->s) == SQLITE_ROW ? sqlite3_column_int64(o.seek->s, 0) : INT64_MAX;
            sqlite3_reset(o.seek->s);
        }
        return o.next == int64_t(n);
    };
    Statement vendors(db, "SELECT VendorID FROM APVENDOR ORDER BY VendorID");
    int64_t used = -1;
    std::vector<uint32_t> available;
    for (uint64_t n = 1; n < next && available.size() < vlmap::kMostFreeVendorNumbers; ++n) {
        while (used < int64_t(n))
            used = sqlite3_step(vendors.s) == SQLITE_ROW ? sqlite3_column_int64(vendors.s, 0) : INT64_MAX;
        if (used == int64_t(n)) continue;
        bool free = true;
        for (Owner& o : owners) free = free && !held(o, uint32_t(n));
        if (free) available.push_back(uint32_t(n));
    }
    available.push_back(next);
    return available;
}

// The numbers offered: the most a list holds and the next number, at full
// size; the small run's few vendors leave an uncounted set.
const std::size_t kOffered = std::size_t(bench::sized(int(vlmap::kMostFreeVendorNumbers) + 1, 0));

template <class C>
void freeNumbersVlmap(benchmark::State& state, const C& company, uint32_t next) {
    company.use();
    APV.OPEN();
    std::size_t offered = 0;
    for (auto _ : state) offered = vlmap::FreeVendorNumbers(next).size();
    APV.CLOSE();
    if (offered == 0 || (kOffered != 0 && offered != kOffered)) state.SkipWithError("not the numbers expected");
}

template <class C>
void freeNumbersSqlite(benchmark::State& state, const C& company, uint32_t next) {
    sqlite3* db = openPlain(company.database());
    std::size_t offered = 0;
    for (auto _ : state) offered = plainFreeNumbers(db, next).size();
    sqlite3_close(db);
    if (offered == 0 || (kOffered != 0 && offered != kOffered)) state.SkipWithError("not the numbers expected");
}

const uint32_t kNextSpread = uint32_t(kVendors) * kSpacing + 1;
void FreeNumbers30000Vendors_Vlmap(benchmark::State& state) { freeNumbersVlmap(state, company(), kNextSpread); }
void FreeNumbers30000Vendors_Sqlite(benchmark::State& state) { freeNumbersSqlite(state, company(), kNextSpread); }
void FreeNumbersOneFarUp_Vlmap(benchmark::State& state) {
    company();  // the module loaded
    freeNumbersVlmap(state, bench::company<FarUp>(), 4000000001u);
}
void FreeNumbersOneFarUp_Sqlite(benchmark::State& state) {
    freeNumbersSqlite(state, bench::company<FarUp>(), 4000000001u);
}

}  // namespace

BENCHMARK(SaveWithHold_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveWithHold_Sqlite)->ArgName("fullsync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DuplicateCheck_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(DuplicateCheck_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeNumbers30000Vendors_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeNumbers30000Vendors_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeNumbersOneFarUp_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeNumbersOneFarUp_Sqlite)->Unit(benchmark::kMillisecond);
