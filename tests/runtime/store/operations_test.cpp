#include <algorithm>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/database.h"
#include "runtime/store/transaction.h"

#include "store_fixture.h"

namespace storetest {
namespace {

using StoreOperations = StoreTest;

TEST_F(StoreOperations, EveryFieldTypeReadsBackAsWritten) {
    VEN.CLEAR();
    VEN.VendorName = "Łódź Supply — Ωmega";
    VEN.Address[0] = "12 Main St";  // the file's Address[1]: C++ counts from 0
    VEN.Address[1] = "Apt. 3";
    VEN.Liability.OnFile = 1;
    VEN.Liability.Expire = rt::DATE(12, 31, 2030);
    VEN.Balance = rt::Decimal::fromText("-1234567890123.45");
    VEN.Since = rt::DATE(2, 29, 2024);
    VEN.TaxRate = 8.875;
    ASSERT_EQ(VEN.ADD(), 0);
    VendorRecord written = VEN.record();

    VEN.CLEAR();
    VEN.VendorID = written.VendorID;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    EXPECT_TRUE(VEN.sameRecord(written));
    EXPECT_EQ(VEN.Address[1], "Apt. 3");

    INV.CLEAR();
    INV.UnitCost = rt::Decimal::fromText("-1234567890123456.123456789012345");
    INV.InvoiceNo = "A-1";
    ASSERT_EQ(INV.ADD(), 0);
    rt::Decimal cost = INV.UnitCost;
    INV.CLEAR();
    INV.InvoiceID = 1;
    ASSERT_EQ(INV.GET(INV.KEYINVOICEID), 0);
    EXPECT_EQ(INV.UnitCost.value(), cost);
}

TEST_F(StoreOperations, AFileWithoutKeysReadsInInsertionOrderAlsoAfterDeletes) {
    for (const char* line : {"one", "two", "three", "four"}) ASSERT_EQ(addNote(line), 0);
    ASSERT_EQ(LOG.SET(), 0);
    ASSERT_EQ(LOG.NEXT(), 0);
    ASSERT_EQ(LOG.NEXT(), 0);
    ASSERT_EQ(LOG.DELETE(), 0);  // "two"
    ASSERT_EQ(addNote("five"), 0);
    // The last one goes too, and a new one still comes after the rest.
    LOG.SET();
    std::string last;
    while (LOG.NEXT() == 0) last = LOG.Line.str();
    ASSERT_EQ(last, "five");
    ASSERT_EQ(LOG.DELETE(), 0);
    ASSERT_EQ(addNote("six"), 0);

    std::vector<std::string> lines;
    LOG.SET();
    while (LOG.NEXT() == 0) lines.push_back(LOG.Line.str());
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "three", "four", "six"}));
    EXPECT_EQ(LOG.RECORDS(), 4);
    EXPECT_EQ(LOG.BYTES(), 4 * 44);
}

TEST_F(StoreOperations, PreviousFromTheEndReadsBackwards) {
    for (const char* name : {"Carl", "alice", "Bob"}) ASSERT_EQ(addVendor(name), 0);
    VEN.SET(VEN.KEYVENDORNAME);
    EXPECT_EQ(vendorNames([] { return VEN.PREVIOUS(); }), (std::vector<std::string>{"Carl", "Bob", "alice"}));
    // The same from a buffer cleared to its highest values.
    VEN.CLEAR(rt::Fill::Highest);
    VEN.SET(VEN.KEYVENDORNAME, VEN.KEYVENDORNAME);
    EXPECT_EQ(vendorNames([] { return VEN.PREVIOUS(); }), (std::vector<std::string>{"Carl", "Bob", "alice"}));
}

TEST_F(StoreOperations, NextAndPreviousTurnAroundTheRecordLastRead) {
    for (const char* name : {"A", "B", "C", "D"}) ASSERT_EQ(addVendor(name), 0);
    VEN.SET(VEN.KEYVENDORNAME);
    std::string path;
    for (auto step : {&rt::FileBase::NEXT, &rt::FileBase::NEXT, &rt::FileBase::NEXT, &rt::FileBase::PREVIOUS,
                      &rt::FileBase::PREVIOUS, &rt::FileBase::NEXT}) {
        ASSERT_EQ((VEN.*step)(), 0);
        path += VEN.VendorName.str();
    }
    EXPECT_EQ(path, "ABCBAB");
}

TEST_F(StoreOperations, ARangeLoopStopsAtTheFirstOtherKey) {
    ASSERT_EQ(addInvoice(1, "X1", 100), 0);
    ASSERT_EQ(addInvoice(2, "Y1", 100), 0);
    ASSERT_EQ(addInvoice(2, "Y2", 300), 0);
    ASSERT_EQ(addInvoice(2, "Y3", 200), 0);
    ASSERT_EQ(addInvoice(3, "Z1", 100), 0);

    INV.CLEAR(rt::Fill::Highest);  // the highest date comes first in a descending component
    INV.VendorID = 2;
    INV.SET(INV.KEYVENDORDATE, INV.KEYVENDORDATE);
    std::vector<std::string> seen;
    while (INV.NEXT() == 0 && INV.VendorID == 2) seen.push_back(INV.InvoiceNo.str());
    EXPECT_EQ(seen, (std::vector<std::string>{"Y2", "Y3", "Y1"}));  // newest first
    EXPECT_EQ(INV.VendorID, 3u);
}

TEST_F(StoreOperations, GetByAFullKeyOrByItsLeadingPart) {
    ASSERT_EQ(addInvoice(4, "B-2", 10), 0);
    ASSERT_EQ(addInvoice(4, "B-1", 20), 0);
    ASSERT_EQ(addInvoice(5, "A-1", 30), 0);

    struct Case {
        uint32_t vendor;
        const char* number;
        int components;
        int code;
        const char* found;
    };
    const Case cases[] = {
        {4, "b-1", 0, 0, "B-1"},    // whole key, the key ignores case
        {4, "B-3", 0, 35, ""},      // no such invoice
        {4, "", 1, 0, "B-1"},       // vendor 4 only: its first invoice in key order
        {4, "B-15", 1, 0, "B-2"},   // at or after B-15 within vendor 4
        {4, "C", 1, 35, ""},        // the next record belongs to vendor 5
        {6, "", 1, 35, ""},         // nothing at or after vendor 6
    };
    for (const Case& c : cases) {
        INV.CLEAR();
        INV.VendorID = c.vendor;
        INV.InvoiceNo = c.number;
        EXPECT_EQ(INV.GET(INV.KEYVENDORINVOICENO, c.components), c.code) << c.vendor << " " << c.number;
        if (c.code == 0) EXPECT_EQ(INV.InvoiceNo, c.found);
        else EXPECT_EQ(INV.InvoiceNo, c.number) << "a failed GET leaves the buffer alone";
    }
}

TEST_F(StoreOperations, GetDoesNotMoveAReadInProgress) {
    for (const char* name : {"A", "B", "C"}) ASSERT_EQ(addVendor(name), 0);
    VEN.SET(VEN.KEYVENDORNAME);
    ASSERT_EQ(VEN.NEXT(), 0);
    VEN.VendorID = 3;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    EXPECT_EQ(VEN.VendorName, "C");
    ASSERT_EQ(VEN.NEXT(), 0);
    EXPECT_EQ(VEN.VendorName, "B");
}

TEST_F(StoreOperations, GetOfSomeFieldsReadsThemAndTheKeyAndBlanksTheRest) {
    const rt::FieldList balance(VendorDeclaration(), {"balance", "Since"});
    for (const char* name : {"Bravo", "bravo", "Alpha"}) ASSERT_EQ(addVendor(name, "7"), 0);
    VEN.CLEAR();
    VEN.VendorID = 2;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    VEN.Balance = 8;
    VEN.Address[0] = "Main St";
    VEN.Since = 44;
    ASSERT_EQ(VEN.PUT(), 0);

    struct Case {
        const char* name;
        int code;
        const char* found;
        const char* balance;
        rt::Date since;
    };
    const Case cases[] = {
        {"BRAVO", 0, "Bravo", "7.00", 0},  // equal keys: the first added
        {"Alpha", 0, "Alpha", "7.00", 0},
        {"Charlie", 35, "Charlie", "1.00", 3},  // not found: the buffer is left alone
    };
    for (const Case& c : cases) {
        VEN.CLEAR();
        VEN.VendorName = c.name;
        VEN.Balance = 1;
        VEN.Since = 3;
        VEN.Address[0] = "kept";
        EXPECT_EQ(VEN.GET(VEN.KEYVENDORNAME, balance), c.code) << c.name;
        EXPECT_EQ(VEN.VendorName, c.found);
        EXPECT_EQ(VEN.Balance.value().toText(), c.balance) << c.name;
        EXPECT_EQ(VEN.Since, c.since) << c.name;
        EXPECT_EQ(VEN.Address[0], c.code == 0 ? "" : "kept") << c.name;
        EXPECT_EQ(VEN.VendorID, 0u) << c.name;
    }
    // The whole record of vendor 2, not written back from a part of it.
    VEN.VendorName = "bravo";
    VEN.VendorID = 2;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID, balance), 0);
    EXPECT_EQ(VEN.Since, 44);
    EXPECT_EQ(VEN.VendorName, "");
    EXPECT_EQ(VEN.PUT(), rt::kRecordNotAvailable);
    EXPECT_EQ(VEN.DELETE(), rt::kRecordNotAvailable);
    ASSERT_EQ(VEN.RESET(VEN.POSITION()), 0);
    ASSERT_EQ(VEN.NEXT(), 0);
    EXPECT_EQ(VEN.VendorName, "bravo");
    EXPECT_EQ(VEN.Address[0], "Main St");
}

TEST_F(StoreOperations, GetOfSomeFieldsRefusesNamesAndListsOfAnotherFile) {
    EXPECT_THROW(rt::FieldList(VendorDeclaration(), {"Balance", "NoSuchField"}), std::invalid_argument);
    const rt::FieldList invoiceFields(InvoiceDeclaration(), {"Amount"});
    EXPECT_THROW(VEN.GET(VEN.KEYVENDORID, invoiceFields), std::invalid_argument);
    EXPECT_THROW(VEN.GET(INV.KEYINVOICEID, rt::FieldList(VendorDeclaration(), {"Balance"})), std::invalid_argument);
}

TEST_F(StoreOperations, PositionAndResetReturnToARecord) {
    for (const char* name : {"A", "B", "B", "C"}) ASSERT_EQ(addVendor(name), 0);
    VEN.SET(VEN.KEYVENDORNAME);
    VEN.NEXT();
    VEN.NEXT();
    VEN.NEXT();  // the second B
    uint32_t id = VEN.VendorID;
    std::string byKey = VEN.POSITION(VEN.KEYVENDORNAME);
    std::string physical = VEN.POSITION();
    VEN.NEXT();

    ASSERT_EQ(VEN.RESET(VEN.KEYVENDORNAME, byKey), 0);
    ASSERT_EQ(VEN.NEXT(), 0);
    EXPECT_EQ(VEN.VendorID, id);
    ASSERT_EQ(VEN.NEXT(), 0);
    EXPECT_EQ(VEN.VendorName, "C");
    ASSERT_EQ(VEN.RESET(VEN.KEYVENDORNAME, byKey), 0);
    ASSERT_EQ(VEN.PREVIOUS(), 0);
    EXPECT_EQ(VEN.VendorID, id);
    ASSERT_EQ(VEN.PREVIOUS(), 0);
    EXPECT_EQ(VEN.VendorName, "B");
    EXPECT_NE(VEN.VendorID, id);

    ASSERT_EQ(VEN.RESET(physical), 0);
    ASSERT_EQ(VEN.NEXT(), 0);
    EXPECT_EQ(VEN.VendorID, id);
    ASSERT_EQ(VEN.NEXT(), 0);
    EXPECT_EQ(VEN.VendorName, "C");  // physical order: added last

    EXPECT_EQ(VEN.RESET(VEN.KEYVENDORNAME, "garbage"), rt::kRecordNotFound);
}

TEST_F(StoreOperations, PutAndDeleteInsideAScanVisitEveryRecordOnce) {
    // Enough records for several chunks.
    for (int i = 0; i < 700; ++i) ASSERT_EQ(addInvoice(1 + i % 3, "N" + std::to_string(i), i), 0);
    INV.SET(INV.KEYPOSTED);
    int visited = 0, deleted = 0;
    while (INV.NEXT() == 0 && INV.Posted == 0) {
        ++visited;
        if (INV.InvoiceID % 5 == 0) {
            ASSERT_EQ(INV.DELETE(), 0);
            ++deleted;
        } else {
            INV.Posted = 1;  // moves the record to the end of the key
            ASSERT_EQ(INV.PUT(), 0);
        }
    }
    EXPECT_EQ(visited, 700);
    EXPECT_EQ(INV.RECORDS(), 700 - deleted);
    int unposted = 0;
    INV.SET(INV.KEYINVOICEID);
    while (INV.NEXT() == 0) unposted += INV.Posted == 0;
    EXPECT_EQ(unposted, 0);
}

TEST_F(StoreOperations, AScanSeesWritesMadeThroughAnotherBuffer) {
    for (const char* name : {"A", "B", "C", "D"}) ASSERT_EQ(addVendor(name), 0);
    VEN.SET(VEN.KEYVENDORNAME);
    ASSERT_EQ(VEN.NEXT(), 0);  // A, with B to D read ahead
    VENA.CLEAR();
    VENA.VendorID = 3;  // C
    ASSERT_EQ(VENA.GET(VENA.KEYVENDORID), 0);
    VENA.VendorName = "Bz";
    ASSERT_EQ(VENA.PUT(), 0);
    VENA.VendorID = 2;  // B
    ASSERT_EQ(VENA.GET(VENA.KEYVENDORID), 0);
    ASSERT_EQ(VENA.DELETE(), 0);
    EXPECT_EQ(vendorNames(), (std::vector<std::string>{"Bz", "D"}));
    // And the record read that way can be written back.
    ASSERT_EQ(VEN.PREVIOUS(), 0);
    VEN.Balance = 5;
    EXPECT_EQ(VEN.PUT(), 0);
}

// The invoices left, "vendor/number", in the order they were added.
std::vector<std::string> invoicesLeft() {
    std::vector<std::string> left;
    INV.SET(INV.KEYINVOICEID);
    while (INV.NEXT() == 0) left.push_back(std::to_string(INV.VendorID) + "/" + INV.InvoiceNo.str());
    return left;
}

TEST_F(StoreOperations, DeleteByKeyRemovesEveryRecordWithTheKeyValuesAndNoOther) {
    struct Case {
        rt::KeyRef InvoiceFile::*key;
        int components;
        uint32_t vendor;
        const char* number;
        rt::Date date;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {&InvoiceFile::KEYVENDORINVOICENO, 1, 4, "", 0, {"5/A-1", "14/B-1"}},      // vendor 4, leading part
        {&InvoiceFile::KEYVENDORINVOICENO, 0, 4, "b-1", 0, {"4/B-2", "5/A-1", "4/C-1", "14/B-1"}},  // ignores case
        {&InvoiceFile::KEYVENDORINVOICENO, 0, 4, "B-3", 0, {"4/B-2", "4/B-1", "5/A-1", "4/C-1", "14/B-1"}},
        {&InvoiceFile::KEYVENDORDATE, 0, 4, "", 10, {"4/B-1", "5/A-1", "14/B-1"}},  // both of that date
        {&InvoiceFile::KEYPOSTED, 0, 0, "", 0, {}},                                 // all unposted
    };
    for (const Case& c : cases) {
        ASSERT_EQ(INV.EMPTY(), 0);
        ASSERT_EQ(addInvoice(4, "B-2", 10), 0);
        ASSERT_EQ(addInvoice(4, "B-1", 20), 0);
        ASSERT_EQ(addInvoice(5, "A-1", 10), 0);
        ASSERT_EQ(addInvoice(4, "C-1", 10), 0);
        ASSERT_EQ(addInvoice(14, "B-1", 10), 0);
        INV.CLEAR();
        INV.VendorID = c.vendor;
        INV.InvoiceNo = c.number;
        INV.InvoiceDate = c.date;
        EXPECT_EQ(INV.DELETE(INV.*c.key, c.components), 0) << c.number;
        EXPECT_EQ(invoicesLeft(), c.left) << c.vendor << " " << c.number << " " << c.date;
    }
}

TEST_F(StoreOperations, DeleteByKeyLeavesAScanAndTheRecordsHeldSound) {
    for (int i = 0; i < 30; ++i) ASSERT_EQ(addInvoice(1 + i % 3, "N" + std::to_string(i), i), 0);
    INV.SET(INV.KEYINVOICEID);
    ASSERT_EQ(INV.NEXT(), 0);  // vendor 1, the rest read ahead
    INV.VendorID = 2;
    ASSERT_EQ(INV.DELETE(INV.KEYVENDORDATE, 1), 0);
    // The record held was not one of them: it is still written back.
    INV.VendorID = 1;
    INV.Amount = 3;
    EXPECT_EQ(INV.PUT(), 0);
    std::vector<uint32_t> vendors;
    while (INV.NEXT() == 0) vendors.push_back(INV.VendorID);
    EXPECT_EQ(vendors.size(), 19u);
    EXPECT_EQ(std::count(vendors.begin(), vendors.end(), 2u), 0);
    // The record held was one of them: nothing is left to write back.
    ASSERT_EQ(INV.PREVIOUS(), 0);
    const uint32_t held = INV.VendorID;
    ASSERT_EQ(INV.DELETE(INV.KEYVENDORDATE, 1), 0);
    EXPECT_EQ(INV.PUT(), rt::kRecordNotAvailable);
    EXPECT_EQ(INV.DELETE(), rt::kRecordNotAvailable);
    EXPECT_EQ(INV.VendorID, held) << "the buffer keeps its values";
    EXPECT_EQ(INV.RECORDS(), 10);
}

TEST_F(StoreOperations, DeleteByKeyIsRefusedWithoutWriteAccessOrWithAnotherFilesKey) {
    ASSERT_EQ(addVendor("Kept"), 0);
    VEN.CLEAR();
    VEN.VendorName = "kept";
    EXPECT_THROW(VEN.DELETE(INV.KEYVENDORDATE), std::invalid_argument);
    ASSERT_EQ(VEN.CLOSE(), 0);
    ASSERT_EQ(VEN.OPEN(rt::ReadOnly | rt::DenyNone), 0);
    EXPECT_EQ(VEN.DELETE(VEN.KEYVENDORNAME), rt::kAccessDenied);
    EXPECT_EQ(VEN.RECORDS(), 1);
}

// Invoice number and Posted of every invoice, in id order.
std::vector<std::string> postedMarks() {
    std::vector<std::string> marks;
    INV.SET(INV.KEYINVOICEID);
    while (INV.NEXT() == 0) marks.push_back(INV.InvoiceNo.str() + "=" + std::to_string(INV.Posted));
    return marks;
}

TEST_F(StoreOperations, MarkSetsEachNamedRecordsFieldInOneWrite) {
    for (int i = 1; i <= 600; ++i) ASSERT_EQ(addInvoice(1, "N" + std::to_string(i), i), 0);
    // A scan along the marked field holds invoice 1, the rest read ahead.
    INV.CLEAR();
    INV.SET(INV.KEYPOSTED);
    ASSERT_EQ(INV.NEXT(), 0);
    ASSERT_EQ(INV.InvoiceID, 1u);
    std::vector<std::pair<int64_t, int64_t>> marks{{1, 7}, {3, 9}, {601, 5}};  // 601: no such invoice
    for (int64_t id = 10; id <= 600; ++id) marks.emplace_back(id, 2);
    ASSERT_EQ(INV.MARK(INV.KEYINVOICEID, "Posted", marks), 0);
    EXPECT_EQ(INV.Posted, 7) << "the record held takes its mark";
    INV.Amount = 12;
    EXPECT_EQ(INV.PUT(), 0) << "and is written back";
    // The scan goes on past what it read ahead: the unmarked invoices, then
    // the marked ones in their new order, each once; the one held moved on
    // and is not met again.
    std::vector<uint32_t> seen;
    while (INV.NEXT() == 0) seen.push_back(INV.InvoiceID);
    ASSERT_EQ(seen.size(), 599u);
    EXPECT_EQ(std::vector<uint32_t>(seen.begin(), seen.begin() + 7), (std::vector<uint32_t>{2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(seen.back(), 3u);
    std::vector<std::string> all = postedMarks();
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 4),
              (std::vector<std::string>{"N1=7", "N2=0", "N3=9", "N4=0"}));
    EXPECT_EQ(all.back(), "N600=2");
    // Marking again with what is there changes nothing, an empty list neither.
    EXPECT_EQ(INV.MARK(INV.KEYINVOICEID, "Posted", marks), 0);
    EXPECT_EQ(INV.MARK(INV.KEYINVOICEID, "Posted", {}), 0);
    EXPECT_EQ(postedMarks(), all);
}

TEST_F(StoreOperations, MarkIsRefusedWithoutWriteAccessOrOnFieldsItDoesNotMark) {
    ASSERT_EQ(addInvoice(1, "A", 1), 0);
    const std::vector<std::pair<int64_t, int64_t>> marks{{1, 1}};
    EXPECT_THROW(INV.MARK(INV.KEYVENDORDATE, "Posted", marks), std::invalid_argument);  // two components
    EXPECT_THROW(INV.MARK(INV.KEYPOSTED, "Posted", marks), std::invalid_argument);      // not unique
    EXPECT_THROW(INV.MARK(INV.KEYINVOICEID, "InvoiceNo", marks), std::invalid_argument);
    EXPECT_THROW(INV.MARK(INV.KEYINVOICEID, "InvoiceID", marks), std::invalid_argument);  // numbered
    EXPECT_THROW(INV.MARK(VEN.KEYVENDORID, "Posted", marks), std::invalid_argument);
    ASSERT_EQ(INV.CLOSE(), 0);
    ASSERT_EQ(INV.OPEN(rt::ReadOnly | rt::DenyNone), 0);
    EXPECT_EQ(INV.MARK(INV.KEYINVOICEID, "Posted", marks), rt::kAccessDenied);
    EXPECT_EQ(postedMarks(), std::vector<std::string>{"A=0"});
}

TEST_F(StoreOperations, EmptyCopyAndRemoveWorkOnWholeFiles) {
    for (const char* name : {"A", "B"}) ASSERT_EQ(addVendor(name), 0);
    ASSERT_EQ(VEN.COPY("VENDORBACKUP"), 0);
    ASSERT_EQ(VEN.EMPTY(), 0);
    EXPECT_EQ(VEN.RECORDS(), 0);

    rt::File<VendorRecord> backup(VendorDeclaration());
    ASSERT_EQ(backup.setTable("VENDORBACKUP"), 0);
    ASSERT_EQ(backup.OPEN(), 0);
    EXPECT_EQ(backup.RECORDS(), 2);
    backup.SET(backup.key("KEYVENDORNAME"));
    ASSERT_EQ(backup.NEXT(), 0);
    EXPECT_EQ(backup.VendorName, "A");
    // The copy keeps its keys: a number already on file is refused.
    const uint32_t taken = backup.VendorID;
    backup.CLEAR();
    backup.VendorID = taken;
    backup.VendorName = "Again";
    EXPECT_EQ(backup.ADD(), rt::kDuplicateKey);
    EXPECT_EQ(backup.REMOVE(), rt::kFileAlreadyOpen);
    backup.CLOSE();
    ASSERT_EQ(backup.REMOVE(), 0);
    EXPECT_EQ(backup.OPEN(), rt::kFileNotFound);
    EXPECT_EQ(backup.setTable("BAD NAME"), rt::kFileNotFound);
    EXPECT_EQ(VEN.COPY("VENDOR"), rt::kAccessDenied);
}

// A copy that fails part way (here its second index's name is taken) leaves
// no part of it behind, alone or inside a group whose other writes stand.
TEST_F(StoreOperations, AFailedCopyLeavesNothingOfIt) {
    ASSERT_EQ(addVendor("A"), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
    const char* blocker = "CREATE TABLE Blocker(x); CREATE INDEX \"VENDORCOPY$KEYVENDORNAME\" ON Blocker(x)";
    EXPECT_EQ(sqlite3_exec(db, blocker, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    rt::File<VendorRecord> copy(VendorDeclaration());
    ASSERT_EQ(copy.setTable("VENDORCOPY"), 0);
    EXPECT_EQ(VEN.COPY("VENDORCOPY"), rt::kDriverError);
    EXPECT_EQ(copy.OPEN(), rt::kFileNotFound);

    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    {
        rt::WriteGroup group;
        ASSERT_EQ(addVendor("B"), 0);
        EXPECT_EQ(VEN.COPY("VENDORCOPY"), rt::kDriverError);
        ASSERT_EQ(group.commit(), 0);
    }
    ASSERT_EQ(rt::COMMIT(), 0);
    EXPECT_EQ(copy.OPEN(), rt::kFileNotFound);
    VEN.SET(VEN.KEYVENDORNAME);
    EXPECT_EQ(vendorNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(StoreOperations, CreatingAnExistingFileKeepsItsRecords) {
    ASSERT_EQ(addVendor("Kept"), 0);
    ASSERT_EQ(VEN.CREATE(), 0);
    EXPECT_EQ(VEN.RECORDS(), 1);
}

TEST_F(StoreOperations, DriverCommandsAreAccepted) {
    EXPECT_EQ(VEN.SEND("QUICKSCAN=on"), "");
    EXPECT_EQ(rt::ERRORCODE(), 0);
    EXPECT_EQ(VEN.SEND("Recover=10"), "");
}

}  // namespace
}  // namespace storetest
