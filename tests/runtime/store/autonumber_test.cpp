#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "child_process.h"
#include "runtime/store/collation.h"
#include "runtime/store/transaction.h"
#include "store_fixture.h"

namespace storetest {
namespace {

class StoreAutoNumber : public StoreTest {
protected:
    // Closes every file, which ends this thread's connection, and opens them again.
    static void reopen() {
        closeAll();
        for (rt::FileBase* f : files()) ASSERT_EQ(f->OPEN(), 0) << rt::ERROR();
    }
    static uint32_t primed(VendorFile& file = VEN) {
        file.CLEAR();
        EXPECT_EQ(file.primeAutoNumber(), 0) << rt::ERROR();
        return file.VendorID;
    }
    static void deleteVendor(uint32_t id) {
        VENA.VendorID = id;
        ASSERT_EQ(VENA.GET(VENA.KEYVENDORID), 0);
        ASSERT_EQ(VENA.DELETE(), 0);
    }
    // Vendors 1, 2, 4 and 7: numbers 1 to 7 were handed out.
    static void vendorsWithGaps() {
        for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) ASSERT_EQ(addVendor(name), 0);
        for (uint32_t id : {3u, 5u, 6u}) deleteVendor(id);
    }
};

TEST_F(StoreAutoNumber, AddNumbersRecordsAboveTheHighestNumber) {
    ASSERT_EQ(addVendor("One"), 0);
    EXPECT_EQ(VEN.VendorID, 1u);
    VEN.CLEAR();
    VEN.VendorID = 41;  // a number given by hand stays
    VEN.VendorName = "Given";
    ASSERT_EQ(VEN.ADD(), 0);
    ASSERT_EQ(addVendor("Next"), 0);
    EXPECT_EQ(VEN.VendorID, 42u);
}

TEST_F(StoreAutoNumber, APrimedNumberIsReservedUntilAddedOrGivenBack) {
    ASSERT_EQ(addVendor("One"), 0);
    VEN.CLEAR();
    ASSERT_EQ(VEN.primeAutoNumber(), 0);
    EXPECT_EQ(VEN.VendorID, 2u);
    uint32_t otherNumber = 0;
    std::thread other([&] {
        VEN.OPEN();
        VEN.CLEAR();
        VEN.primeAutoNumber();
        otherNumber = VEN.VendorID;
        VEN.CLOSE();  // closing its last file ends its connection and its reservation
    });
    other.join();
    EXPECT_EQ(otherNumber, 3u);

    VEN.VendorName = "Primed";
    ASSERT_EQ(VEN.ADD(), 0);
    EXPECT_EQ(VEN.VendorID, 2u);

    // Duplicating: draw a number, give the reservation back, keep the number.
    VEN.CLEAR();
    ASSERT_EQ(VEN.primeAutoNumber(), 0);
    uint32_t drawn = VEN.VendorID;
    ASSERT_EQ(VEN.releaseAutoNumber(), 0);
    EXPECT_EQ(VEN.VendorID, drawn);
    VEN.VendorName = "Copy";
    ASSERT_EQ(VEN.ADD(), 0);
    EXPECT_EQ(VEN.VendorID, drawn);
}

TEST_F(StoreAutoNumber, TwoThreadsNumberingAtOnceNeverShareANumber) {
    auto work = [](bool prime) {
        VEN.OPEN();
        for (int i = 0; i < 150; ++i) {
            VEN.CLEAR();
            if (prime) VEN.primeAutoNumber();
            VEN.VendorName = prime ? "primed" : "added";
            EXPECT_EQ(VEN.ADD(), 0);
        }
        VEN.CLOSE();
    };
    std::thread a(work, true), b(work, false);
    a.join();
    b.join();
    std::set<uint32_t> ids;
    VEN.SET(VEN.KEYVENDORID);
    while (VEN.NEXT() == 0) ids.insert(VEN.VendorID);
    EXPECT_EQ(ids.size(), 300u);
    EXPECT_EQ(*ids.rbegin(), 300u);
}

TEST_F(StoreAutoNumber, ADeletedHighestNumberIsNotDrawnAgain) {
    for (const char* name : {"One", "Two", "Three"}) ASSERT_EQ(addVendor(name), 0);
    ASSERT_EQ(VEN.DELETE(), 0);  // vendor 3, the one just added
    ASSERT_EQ(addVendor("Four"), 0);
    EXPECT_EQ(VEN.VendorID, 4u);
    ASSERT_EQ(VEN.DELETE(), 0);
    EXPECT_EQ(primed(), 5u);
    ASSERT_EQ(VEN.releaseAutoNumber(), 0);

    reopen();
    EXPECT_EQ(primed(), 5u);  // given back unsaved: drawn again
    VEN.VendorName = "Five";
    ASSERT_EQ(VEN.ADD(), 0);
    ASSERT_EQ(VEN.DELETE(), 0);
    reopen();
    ASSERT_EQ(addVendor("Six"), 0);
    EXPECT_EQ(VEN.VendorID, 6u);
    ASSERT_EQ(VEN.DELETE(), 0);

    closeAll();
    EXPECT_EQ(inChild([] { return VEN.OPEN() == 0 && addVendor("Seven") == 0 ? int(VEN.VendorID) : 0; }), 7);
    ASSERT_EQ(VEN.OPEN(), 0);
    ASSERT_EQ(addVendor("Eight"), 0);
    EXPECT_EQ(VEN.VendorID, 8u);
}

TEST_F(StoreAutoNumber, ARecordAddedUnderAnotherNumberGivesTheDrawnOneBack) {
    vendorsWithGaps();
    EXPECT_EQ(primed(), 8u);
    VEN.VendorID = 5;  // the user picked a lower free number
    VEN.VendorName = "Picked";
    ASSERT_EQ(VEN.ADD(), 0);
    EXPECT_EQ(primed(), 8u);
    VEN.VendorName = "Kept";
    ASSERT_EQ(VEN.ADD(), 0);
    EXPECT_EQ(VEN.VendorID, 8u);
    EXPECT_EQ(primed(), 9u);
    EXPECT_EQ(primed(), 9u);  // priming again gives the first one back
}

TEST_F(StoreAutoNumber, OnlyTheHighestNumberDrawnComesBack) {
    EXPECT_EQ(primed(VEN), 1u);
    EXPECT_EQ(primed(VENA), 2u);
    ASSERT_EQ(VEN.releaseAutoNumber(), 0);  // 2 was drawn since: 1 is gone
    EXPECT_EQ(VEN.VendorID, 1u);            // the buffer keeps what it holds
    ASSERT_EQ(VENA.releaseAutoNumber(), 0);
    EXPECT_EQ(primed(VEN), 2u);
    EXPECT_EQ(primed(VENA), 3u);
}

// A number passed over (rows of an entry that never ended stand under it)
// stays unused: the next one drawn is above it, also once that one is given
// back.
TEST_F(StoreAutoNumber, ANumberPassedOverIsNotDrawnAgain) {
    EXPECT_EQ(primed(), 1u);
    ASSERT_EQ(VEN.passAutoNumber(), 0) << rt::ERROR();
    EXPECT_EQ(VEN.VendorID, 2u);
    ASSERT_EQ(VEN.releaseAutoNumber(), 0);
    reopen();
    EXPECT_EQ(primed(), 2u);
    VEN.VendorName = "Two";
    ASSERT_EQ(VEN.ADD(), 0);
    EXPECT_EQ(VEN.VendorID, 2u);
}

// Duplicating a record draws a number, gives the reservation back and writes
// the number into a record: the number is in use and not drawn again.
TEST_F(StoreAutoNumber, ANumberGivenBackAndThenWrittenIsNotDrawnAgain) {
    ASSERT_EQ(addVendor("One"), 0);
    uint32_t drawn = primed();
    ASSERT_EQ(VEN.releaseAutoNumber(), 0);
    VENA.VendorID = 1;
    ASSERT_EQ(VENA.GET(VENA.KEYVENDORID), 0);
    VENA.VendorID = drawn;
    ASSERT_EQ(VENA.PUT(), 0);
    EXPECT_EQ(primed(), drawn + 1);

    // Given back while another buffer stored it: it stays spent.
    uint32_t next = primed(VENA);
    VEN.CLEAR();
    VEN.VendorID = next;
    ASSERT_EQ(VEN.ADD(), 0);
    ASSERT_EQ(VENA.releaseAutoNumber(), 0);
    EXPECT_EQ(primed(), next + 1);
}

// A write group numbers its records from the mark it read first and writes
// the mark once, with its commit: numbers given by hand, primed, given back
// and drawn in one group follow one another as they do one write at a time,
// another user numbers on above the group once it committed, and a group
// that goes back leaves the mark where it was.
TEST_F(StoreAutoNumber, AWriteGroupNumbersOnFromItsMarkAndWritesItOnce) {
    ASSERT_EQ(addVendor("One"), 0);
    ASSERT_TRUE(rt::LOGOUT(1, {VEN, VENA}));
    std::vector<uint32_t> numbers;
    {
        rt::WriteGroup group;
        for (const char* name : {"Two", "Three"}) {
            ASSERT_EQ(addVendor(name), 0);
            numbers.push_back(VEN.VendorID);
        }
        VEN.CLEAR();
        VEN.VendorID = 20;  // by hand, above the group's numbers
        VEN.VendorName = "Twenty";
        ASSERT_EQ(VEN.ADD(), 0);
        ASSERT_EQ(addVendor("Next"), 0);
        numbers.push_back(VEN.VendorID);
        numbers.push_back(primed(VENA));
        ASSERT_EQ(VENA.releaseAutoNumber(), 0);  // the highest drawn: it comes back
        ASSERT_EQ(addVendor("Last"), 0);
        numbers.push_back(VEN.VendorID);
        ASSERT_EQ(group.commit(), 0) << rt::ERROR();
    }
    EXPECT_EQ(numbers, (std::vector<uint32_t>{2, 3, 21, 22, 22}));
    ASSERT_EQ(rt::COMMIT(), 0);
    uint32_t other = 0;
    std::thread([&] {
        VEN.OPEN();
        if (addVendor("Other") == 0) other = VEN.VendorID;
        VEN.CLOSE();
    }).join();
    EXPECT_EQ(other, 23u) << "another user numbers on above the group";
    ASSERT_TRUE(rt::LOGOUT(1, {VEN, VENA}));
    {
        rt::WriteGroup group;
        ASSERT_EQ(addVendor("Gone"), 0);
        EXPECT_EQ(VEN.VendorID, 24u);
    }  // goes back without commit()
    ASSERT_EQ(rt::COMMIT(), 0);
    ASSERT_EQ(addVendor("After"), 0);
    EXPECT_EQ(VEN.VendorID, 24u);
}

// Another process's reservation counts while it runs; once it died the
// number is free, and the next opener gives it back.
TEST_F(StoreAutoNumber, AReservationOfAProcessThatDiedIsFreed) {
    ASSERT_EQ(addVendor("One"), 0);
    closeAll();
    StoppedChild child([] {
        if (VEN.OPEN() != 0) return false;
        VEN.CLEAR();
        return VEN.primeAutoNumber() == 0 && VEN.VendorID == 2;
    });
    ASSERT_TRUE(child.done());
    ASSERT_EQ(VEN.OPEN(), 0);
    EXPECT_TRUE(VEN.numberReserved(2));
    EXPECT_FALSE(VEN.numberReserved(1));  // saved
    EXPECT_EQ(primed(), 3u);
    EXPECT_TRUE(VEN.numberReserved(3));   // this user's own
    EXPECT_FALSE(VEN.numberReserved(4));  // never drawn
    ASSERT_EQ(VEN.releaseAutoNumber(), 0);
    child.kill();
    EXPECT_FALSE(VEN.numberReserved(2));
    EXPECT_EQ(rt::ERRORCODE(), 0);
    ASSERT_EQ(LOG.OPEN(), 0);
    EXPECT_TRUE(LOG.numberReserved(1));  // a file without numbers cannot tell
    EXPECT_EQ(rt::ERRORCODE(), rt::kNoAutoNumber);

    closeAll();
    ASSERT_EQ(VEN.OPEN(), 0);
    VEN.CLEAR();
    ASSERT_EQ(VEN.primeAutoNumber(), 0);
    EXPECT_EQ(VEN.VendorID, 2u);
}

TEST_F(StoreAutoNumber, TwoProcessesNumberingAtOnceNeverShareANumber) {
    closeAll();
    // Adds 200 vendors, every other one primed first; every third priming is
    // given back and drawn anew. Answers the number of failed operations.
    auto work = [] {
        if (VEN.OPEN() != 0) return 100;
        int failed = 0;
        for (int i = 0; i < 200; ++i) {
            VEN.CLEAR();
            if (i % 2 == 0) {
                failed += VEN.primeAutoNumber() != 0;
                if (i % 3 == 0) {
                    failed += VEN.releaseAutoNumber() != 0;
                    VEN.CLEAR();
                    failed += VEN.primeAutoNumber() != 0;
                }
            }
            VEN.VendorName = "v";
            failed += VEN.ADD() != 0;
        }
        VEN.CLOSE();
        return failed;
    };
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(work());
    EXPECT_EQ(work(), 0);
    EXPECT_EQ(waitForChild(pid), 0);
    ASSERT_EQ(VEN.OPEN(), 0);
    std::set<uint32_t> ids;
    VEN.SET(VEN.KEYVENDORID);
    while (VEN.NEXT() == 0) ids.insert(VEN.VendorID);
    EXPECT_EQ(ids.size(), 400u);
}

TEST_F(StoreAutoNumber, AnExistingDatabaseNumbersOnAboveItsRecords) {
    for (const char* name : {"One", "Two", "Three"}) ASSERT_EQ(addVendor(name), 0);
    closeAll();
    // The database as a store without high-water marks left it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
    const char* older =
        "DROP TABLE vlm_sequence; DROP TABLE vlm_drawn; CREATE TABLE vlm_autonumber(tbl TEXT NOT NULL, "
        "key TEXT NOT NULL, grp BLOB NOT NULL, value INTEGER NOT NULL, owner INTEGER NOT NULL, "
        "PRIMARY KEY(tbl, key, grp, value)) WITHOUT ROWID";
    EXPECT_EQ(sqlite3_exec(db, older, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    reopen();
    deleteVendor(3);  // after the first open: the mark is taken already
    ASSERT_EQ(addVendor("Four"), 0);
    EXPECT_EQ(VEN.VendorID, 4u);
}

TEST_F(StoreAutoNumber, ACopyNumbersOnAboveTheRecordsCopied) {
    ASSERT_EQ(addVendor("One"), 0);
    ASSERT_EQ(VEN.COPY("VENDORCOPY"), 0);
    VendorFile copy(VendorDeclaration(), "VENDORCOPY", "VCP");
    ASSERT_EQ(copy.setTable("VENDORCOPY"), 0);
    ASSERT_EQ(copy.OPEN(), 0);
    copy.CLOSE();  // its numbering has started at 1
    for (const char* name : {"Two", "Three"}) ASSERT_EQ(addVendor(name), 0);
    ASSERT_EQ(VEN.COPY("VENDORCOPY"), 0);
    ASSERT_EQ(copy.OPEN(), 0);
    copy.CLEAR();
    ASSERT_EQ(copy.ADD(), 0) << rt::ERROR();
    EXPECT_EQ(copy.VendorID, 4u);
    copy.CLOSE();
}

TEST_F(StoreAutoNumber, RowsWrittenBesideTheStoreAreNumberedAboveOnceRaised) {
    ASSERT_EQ(addVendor("One"), 0);  // the mark stands at 1
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    ASSERT_EQ(rt::registerCollations(db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO VENDOR(VendorID, VendorName) VALUES(2, 'Two'), (9, 'Nine')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    ASSERT_EQ(VEN.RAISENUMBERS(), 0) << rt::ERROR();
    ASSERT_EQ(addVendor("Ten"), 0) << rt::ERROR();
    EXPECT_EQ(VEN.VendorID, 10u);
}

}  // namespace
}  // namespace storetest
