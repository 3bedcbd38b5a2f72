#include <atomic>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "child_process.h"
#include "runtime/store/transaction.h"
#include "store_fixture.h"
#include "support/sync_count.h"

namespace storetest {
namespace {

using namespace std::chrono_literals;

class StoreTransaction : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* name : {"Alpha", "Bravo", "Charlie"}) ASSERT_EQ(addVendor(name, "10"), 0);
        ASSERT_EQ(addInvoice(1, "A-1", 100, "5"), 0);
    }
    void TearDown() override {
        rt::ROLLBACK();
        StoreTest::TearDown();
    }

    // Every record of a file, as text, in insertion order.
    static std::vector<std::string> vendors() {
        std::vector<std::string> rows;
        VENA.SET();
        while (VENA.NEXT() == 0)
            rows.push_back(std::to_string(VENA.VendorID) + " " + VENA.VendorName.str() + " " +
                           VENA.Balance.value().toText());
        return rows;
    }
    static std::vector<std::string> notes() {
        std::vector<std::string> rows;
        LOG.SET();
        while (LOG.NEXT() == 0) rows.push_back(LOG.Line.str());
        return rows;
    }

    // Adds, changes and deletes vendors and adds an invoice.
    static bool changeEverything() {
        if (addVendor("Delta", "1") != 0) return false;
        VEN.VendorID = 1;
        if (VEN.GET(VEN.KEYVENDORID) != 0) return false;
        VEN.Balance = 99;
        VEN.VendorName = "Alpha changed";
        if (VEN.PUT() != 0) return false;
        VEN.VendorID = 2;
        if (VEN.GET(VEN.KEYVENDORID) != 0 || VEN.DELETE() != 0) return false;
        return addInvoice(3, "C-1", 200, "7") == 0;
    }

    // Changes vendor 1 a field at a time (one field twice), and vendor 3
    // before deleting it.
    static bool changeFieldByField() {
        VEN.VendorID = 1;
        if (VEN.GET(VEN.KEYVENDORID) != 0) return false;
        for (auto change : {+[] { VEN.VendorName = "Alpha once"; }, +[] { VEN.Balance = 5; },
                            +[] { VEN.Address[1] = "Suite 9"; }, +[] { VEN.VendorName = "Alpha twice"; }}) {
            change();
            if (VEN.PUT() != 0) return false;
        }
        VEN.VendorID = 3;
        if (VEN.GET(VEN.KEYVENDORID) != 0) return false;
        VEN.Balance = 7;
        VEN.TaxRate = 0.5;
        return VEN.PUT() == 0 && VEN.DELETE() == 0;
    }
    // Vendors with every field that the field-by-field changes touch.
    static std::vector<std::string> vendorsWhole() {
        std::vector<std::string> rows;
        VENA.SET();
        while (VENA.NEXT() == 0)
            rows.push_back(std::to_string(VENA.VendorID) + " " + VENA.VendorName.str() + " " +
                           VENA.Address[1].str() + " " + VENA.Balance.value().toText() + " " +
                           std::to_string(VENA.TaxRate));
        return rows;
    }
};

TEST_F(StoreTransaction, RollbackPutsBackEveryWriteToTheNamedFiles) {
    std::vector<std::string> before = vendors();
    int64_t invoices = INV.RECORDS();
    ASSERT_TRUE(rt::LOGOUT(1, {VEN, INV}));
    ASSERT_TRUE(changeEverything());
    ASSERT_EQ(addNote("not in the transaction"), 0);
    EXPECT_NE(vendors(), before);

    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(vendors(), before);
    EXPECT_EQ(INV.RECORDS(), invoices);
    EXPECT_EQ(notes(), std::vector<std::string>{"not in the transaction"});

    // Records read before the rollback are not written back over it.
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    EXPECT_EQ(VEN.VendorName, "Alpha");
}

// A row changed a field at a time is put back whole, also when it is then
// deleted or the whole file is emptied.
TEST_F(StoreTransaction, RollbackPutsBackRowsChangedFieldByField) {
    std::vector<std::string> before = vendorsWhole();
    for (bool thenEmpty : {false, true}) {
        ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
        ASSERT_TRUE(changeFieldByField());
        if (thenEmpty) { ASSERT_EQ(VEN.EMPTY(), 0); }
        EXPECT_NE(vendorsWhole(), before);
        ASSERT_EQ(rt::ROLLBACK(), 0);
        EXPECT_EQ(vendorsWhole(), before) << (thenEmpty ? "emptied" : "changed");
    }
}

TEST_F(StoreTransaction, CommitKeepsTheWritesAndEndsTheTransaction) {
    ASSERT_TRUE(rt::LOGOUT(1, {VEN, INV}));
    ASSERT_TRUE(changeEverything());
    std::vector<std::string> after = vendors();
    ASSERT_EQ(rt::COMMIT(), 0);
    EXPECT_EQ(rt::ROLLBACK(), rt::kNoTransaction);
    EXPECT_EQ(vendors(), after);
    EXPECT_TRUE(rt::LOGOUT(0, {VEN}));
}

TEST_F(StoreTransaction, EmptyInsideATransactionIsRolledBack) {
    std::vector<std::string> before = vendors();
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    ASSERT_EQ(VEN.EMPTY(), 0);
    ASSERT_EQ(addVendor("After empty"), 0);
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(vendors(), before);
}

// Records changed, added or untouched before a delete by key all come back
// as they were; one added in the transaction stays gone.
TEST_F(StoreTransaction, RollbackPutsBackEveryRecordADeleteByKeyRemoved) {
    ASSERT_EQ(addVendor("bravo"), 0);
    std::vector<std::string> before = vendorsWhole();
    for (bool grouped : {false, true}) {
        ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
        std::optional<rt::WriteGroup> group;
        if (grouped) group.emplace();
        ASSERT_TRUE(changeFieldByField());
        ASSERT_EQ(addVendor("BRAVO"), 0);
        VEN.VendorName = "Bravo";
        ASSERT_EQ(VEN.DELETE(VEN.KEYVENDORNAME), 0);
        VEN.VendorName = "Alpha twice";
        ASSERT_EQ(VEN.DELETE(VEN.KEYVENDORNAME), 0);
        if (grouped) {
            ASSERT_EQ(group->commit(), 0);
        }
        EXPECT_EQ(vendorsWhole(), std::vector<std::string>{}) << (grouped ? "grouped" : "alone");
        ASSERT_EQ(rt::ROLLBACK(), 0);
        EXPECT_EQ(vendorsWhole(), before) << (grouped ? "grouped" : "alone");
    }
}

// Marks come back as they were with every other change of the records:
// before the marks, after them, or in the same group.
TEST_F(StoreTransaction, RollbackTakesBackMarks) {
    ASSERT_EQ(addInvoice(2, "B-1", 100, "7"), 0);
    ASSERT_EQ(addInvoice(3, "C-1", 100, "9"), 0);
    auto invoices = [] {
        std::vector<std::string> rows;
        INV.SET(INV.KEYINVOICEID);
        while (INV.NEXT() == 0)
            rows.push_back(INV.InvoiceNo.str() + " " + std::to_string(INV.Posted) + " " + INV.Amount.value().toText());
        return rows;
    };
    const std::vector<std::string> before = invoices();
    for (bool grouped : {false, true}) {
        ASSERT_TRUE(rt::LOGOUT(1, {INV}));
        std::optional<rt::WriteGroup> group;
        if (grouped) group.emplace();
        INV.CLEAR();
        INV.InvoiceID = 1;
        ASSERT_EQ(INV.GET(INV.KEYINVOICEID), 0);
        INV.Amount = 1;
        ASSERT_EQ(INV.PUT(), 0);
        ASSERT_EQ(INV.MARK(INV.KEYINVOICEID, "Posted", {{1, 4}, {2, 5}}), 0);
        INV.InvoiceID = 2;
        ASSERT_EQ(INV.GET(INV.KEYINVOICEID), 0);
        INV.Amount = 2;
        ASSERT_EQ(INV.PUT(), 0);
        if (grouped) {
            ASSERT_EQ(group->commit(), 0);
        }
        EXPECT_EQ(invoices(), (std::vector<std::string>{"A-1 4 1.00", "B-1 5 2.00", "C-1 0 9.00"}));
        ASSERT_EQ(rt::ROLLBACK(), 0);
        EXPECT_EQ(invoices(), before) << (grouped ? "grouped" : "alone");
    }
}

TEST_F(StoreTransaction, ADeleteByKeyWaitsForAnotherUsersTransactionThenIsRefused) {
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    int refused = -1;
    std::thread other([&] {
        rt::setLockWait(100ms);
        VEN.OPEN();
        VEN.CLEAR();
        VEN.VendorName = "Alpha";
        refused = VEN.DELETE(VEN.KEYVENDORNAME);
        VEN.CLOSE();
    });
    other.join();
    EXPECT_EQ(refused, rt::kFileLocked);
    ASSERT_EQ(rt::COMMIT(), 0);
    EXPECT_EQ(vendors().size(), 3u);
}

TEST_F(StoreTransaction, AnAliasWritesTheSameTransaction) {
    std::vector<std::string> before = vendors();
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    VENA.CLEAR();
    VENA.VendorName = "Through the alias";
    ASSERT_EQ(VENA.ADD(), 0);
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(vendors(), before);
}

TEST_F(StoreTransaction, OthersReadTheOpenTransactionsWritesAndWriteOtherFiles) {
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    ASSERT_EQ(addVendor("Visible"), 0);
    int64_t seen = -1;
    int noteWritten = -1;
    std::thread other([&] {
        VEN.OPEN();
        LOG.OPEN();
        seen = VEN.RECORDS();
        noteWritten = addNote("other user");
        VEN.CLOSE();
        LOG.CLOSE();
    });
    other.join();
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(noteWritten, 0);
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(notes(), std::vector<std::string>{"other user"});
}

TEST_F(StoreTransaction, AWriterOfANamedFileWaitsItsOwnTimeThenGetsTheLockError) {
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    int timedOut = -1, afterCommit = -1;
    std::atomic<bool> refused{false};
    std::atomic<bool> committed{false};
    std::thread other([&] {
        rt::setLockWait(100ms);
        VEN.OPEN();
        timedOut = addVendor("Blocked");
        refused = true;
        while (!committed) std::this_thread::sleep_for(1ms);
        rt::setLockWait(5s);
        afterCommit = addVendor("After commit");
        VEN.CLOSE();
    });
    while (!refused) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(rt::COMMIT(), 0);
    committed = true;
    other.join();
    EXPECT_EQ(timedOut, rt::kFileLocked);
    EXPECT_EQ(afterCommit, 0);
    EXPECT_EQ(VEN.RECORDS(), 4);
}

TEST_F(StoreTransaction, AWriterWaitingLongEnoughGoesOnAfterTheCommit) {
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    std::atomic<bool> started{false};
    int result = -1;
    std::thread other([&] {
        rt::setLockWait(10s);
        VEN.OPEN();
        started = true;
        result = addVendor("Waited");
        VEN.CLOSE();
    });
    while (!started) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(rt::COMMIT(), 0);
    other.join();
    EXPECT_EQ(result, 0);
}

TEST_F(StoreTransaction, LogoutWaitsForFilesAnotherTransactionHolds) {
    std::atomic<int> stage{0};
    std::thread other([&] {
        VEN.OPEN();
        stage = rt::LOGOUT(1, {VEN}) ? 1 : -1;
        while (stage != 2) std::this_thread::sleep_for(1ms);
        rt::COMMIT();
        VEN.CLOSE();
        stage = 3;
    });
    while (stage == 0) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(stage, 1);
    EXPECT_FALSE(rt::LOGOUT(0.1, {INV, VEN}));
    EXPECT_EQ(rt::ERRORCODE(), rt::kFileLocked);
    EXPECT_TRUE(rt::LOGOUT(0.1, {INV}));
    EXPECT_EQ(rt::COMMIT(), 0);
    stage = 2;
    other.join();
    EXPECT_TRUE(rt::LOGOUT(1, {VEN}));
}

TEST_F(StoreTransaction, AThreadThatEndsWithoutCommitIsRolledBack) {
    std::vector<std::string> before = vendors();
    std::thread other([] {
        VEN.OPEN();
        INV.OPEN();
        if (rt::LOGOUT(1, {VEN, INV})) changeEverything();
        VEN.CLOSE();
        INV.CLOSE();
    });
    other.join();
    EXPECT_EQ(vendors(), before);
    EXPECT_TRUE(rt::LOGOUT(0, {VEN, INV}));
}

// Another thread's view of the vendors (a connection of its own).
std::vector<std::string> vendorsSeenElsewhere() {
    std::vector<std::string> rows;
    std::thread other([&] {
        if (VENA.OPEN() != 0) return;
        VENA.SET();
        while (VENA.NEXT() == 0) rows.push_back(VENA.VendorName.str());
        VENA.CLOSE();
    });
    other.join();
    return rows;
}

TEST_F(StoreTransaction, AGroupIsOneWriteThatOthersReadOnlyOnceItIsKept) {
    std::vector<std::string> before = vendors();
    ASSERT_TRUE(rt::LOGOUT(1, {VEN, INV}));
    ASSERT_EQ(addVendor("Before the group"), 0);
    std::vector<std::string> seen = vendorsSeenElsewhere();
    {
        rt::WriteGroup group;
        ASSERT_TRUE(changeEverything());
        EXPECT_EQ(addInvoice(1, "A-1", 100), rt::kDuplicateKey) << "a failed write goes back alone";
        EXPECT_EQ(vendorsSeenElsewhere(), seen);
        ASSERT_EQ(group.commit(), 0);
    }
    std::vector<std::string> after = vendorsSeenElsewhere();
    EXPECT_EQ(after, (std::vector<std::string>{"Alpha changed", "Charlie", "Before the group", "Delta"}));
    EXPECT_EQ(INV.RECORDS(), 2);
    // The transaction still holds the group's writes: its rollback takes them back.
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(vendors(), before);
}

TEST_F(StoreTransaction, AGroupLeftWithoutCommitWritesNoneOfItsOwn) {
    ASSERT_TRUE(rt::LOGOUT(1, {VEN, INV}));
    ASSERT_EQ(addVendor("Before the group"), 0);
    std::vector<std::string> kept = vendors();
    int64_t invoices = INV.RECORDS();
    {
        rt::WriteGroup group;
        ASSERT_TRUE(changeEverything());
    }
    EXPECT_EQ(vendors(), kept);
    EXPECT_EQ(INV.RECORDS(), invoices);
    // A group the transaction's end meets is ended with it.
    rt::WriteGroup open;
    ASSERT_EQ(addVendor("In the last group"), 0);
    ASSERT_EQ(rt::COMMIT(), 0);
    EXPECT_EQ(vendorsSeenElsewhere(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Before the group",
                                                                "In the last group"}));
}

// Whether another thread can take a transaction over the vendors at once.
bool vendorsFreeElsewhere() {
    bool free = false;
    std::thread other([&] {
        if (VEN.OPEN() != 0) return;
        free = rt::LOGOUT(0, {VEN}) && rt::COMMIT() == 0;
        VEN.CLOSE();
    });
    other.join();
    return free;
}

// A transaction begun in a group takes its locks in the group's write: ended
// with the group open, its locks, writes and end are one write that others
// see whole; a group dropped takes the whole transaction with it, locks and
// all; a group kept leaves the transaction going on, to be rolled back.
TEST_F(StoreTransaction, ATransactionBegunInAGroupStandsOrGoesWithIt) {
    const std::vector<std::string> seen = vendorsSeenElsewhere();
    {
        rt::WriteGroup group(1, {&VEN, &INV});
        ASSERT_TRUE(group.started());
        EXPECT_TRUE(rt::transactionHolds({&VEN, &INV}));
        ASSERT_TRUE(changeEverything());
        EXPECT_EQ(vendorsSeenElsewhere(), seen);
        ASSERT_EQ(rt::COMMIT(), 0);
    }
    EXPECT_EQ(vendorsSeenElsewhere(), (std::vector<std::string>{"Alpha changed", "Charlie", "Delta"}));
    EXPECT_TRUE(vendorsFreeElsewhere());

    const std::vector<std::string> committed = vendors();
    {
        rt::WriteGroup group(1, {&VEN});
        ASSERT_TRUE(group.started());
        EXPECT_FALSE(rt::LOGOUT(0, {VEN})) << "one transaction at a time";
        ASSERT_EQ(addVendor("Dropped"), 0);
    }
    EXPECT_FALSE(rt::transactionHolds({}));
    EXPECT_EQ(rt::COMMIT(), rt::kNoTransaction);
    EXPECT_EQ(vendors(), committed);
    EXPECT_TRUE(vendorsFreeElsewhere());

    {
        rt::WriteGroup group(1, {&VEN});
        ASSERT_TRUE(group.started());
        ASSERT_EQ(addVendor("Kept, then rolled back"), 0);
        ASSERT_EQ(group.commit(), 0);
    }
    EXPECT_TRUE(rt::transactionHolds({&VEN}));
    EXPECT_FALSE(vendorsFreeElsewhere());
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(vendors(), committed);
}

// A group's writes keep their before-images only once the group is kept
// while the transaction goes on: then from the records as they stood before
// the group, the transaction's own earlier changes included, so a rollback
// after two groups still puts back every record as it was before the
// transaction.
TEST_F(StoreTransaction, RollbackAfterGroupsKeptPutsBackWhatStoodBeforeTheTransaction) {
    const std::vector<std::string> before = vendorsWhole();
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    VEN.VendorName = "Alpha before the groups";
    ASSERT_EQ(VEN.PUT(), 0);
    ASSERT_EQ(addVendor("Echo"), 0);
    {
        rt::WriteGroup group;
        VEN.VendorID = 1;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
        VEN.Balance = 1;
        VEN.Address[1] = "Suite 1";
        ASSERT_EQ(VEN.PUT(), 0);
        VEN.VendorName = "Echo";
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORNAME), 0);
        VEN.Balance = 2;
        ASSERT_EQ(VEN.PUT(), 0);
        VEN.VendorID = 2;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
        ASSERT_EQ(VEN.DELETE(), 0);
        ASSERT_EQ(addVendor("Foxtrot"), 0);
        ASSERT_EQ(group.commit(), 0);
    }
    {
        rt::WriteGroup group;
        VEN.VendorID = 1;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
        VEN.TaxRate = 0.25;
        ASSERT_EQ(VEN.PUT(), 0);
        VEN.VendorName = "Foxtrot";
        ASSERT_EQ(VEN.DELETE(VEN.KEYVENDORNAME), 0);
        ASSERT_EQ(group.commit(), 0);
    }
    EXPECT_EQ(vendorsWhole(), (std::vector<std::string>{"1 Alpha before the groups Suite 1 1.00 0.250000",
                                                        "3 Charlie  10.00 0.000000", "4 Echo  2.00 0.000000"}));
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(vendorsWhole(), before);
}

// A PUT inside a group goes without a savepoint of its own. One refused for
// a duplicate key leaves its record as it was, and the group stays all or
// nothing around it: dropped, it leaves none of its writes; kept, the
// transaction's rollback still puts back every record, the refused one too.
TEST_F(StoreTransaction, AGroupStaysAllOrNothingAroundARefusedPut) {
    const std::vector<std::string> before = vendorsWhole();
    const std::vector<std::string> changed = {"1 Alpha renamed  5.00 0.000000", "2 Bravo  10.00 0.000000",
                                              "3 Charlie  7.00 0.000000"};
    enum class End { DropGroup, Rollback, Commit };
    for (End end : {End::DropGroup, End::Rollback, End::Commit}) {
        SCOPED_TRACE(int(end));
        ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
        {
            rt::WriteGroup group;
            VEN.VendorID = 1;
            ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
            VEN.VendorName = "Alpha as Bravo";
            VEN.VendorID = 2;
            EXPECT_EQ(VEN.PUT(), rt::kDuplicateKey);
            EXPECT_EQ(vendorsWhole(), before);
            VEN.VendorID = 1;
            VEN.VendorName = "Alpha renamed";
            VEN.Balance = 5;
            ASSERT_EQ(VEN.PUT(), 0);
            VEN.VendorID = 3;
            ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
            VEN.Balance = 7;
            ASSERT_EQ(VEN.PUT(), 0);
            EXPECT_EQ(vendorsWhole(), changed);
            if (end != End::DropGroup) {
                ASSERT_EQ(group.commit(), 0);
            }
        }
        EXPECT_EQ(vendorsWhole(), end == End::DropGroup ? before : changed);
        ASSERT_EQ(end == End::Commit ? rt::COMMIT() : rt::ROLLBACK(), 0);
        EXPECT_EQ(vendorsWhole(), end == End::Commit ? changed : before);
    }
}

// Inside a group, a buffer that has written a record back compares the next
// records it reads with their copies as read: a record changed meanwhile
// through another buffer is still refused, a PUT after a PUT writes what
// changed since, and the rollback puts back what stood before.
TEST_F(StoreTransaction, AGroupsPutsStillRefuseARecordChangedSinceItWasRead) {
    const std::vector<std::string> before = vendorsWhole();
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    {
        rt::WriteGroup group;
        VEN.VendorID = 1;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
        VEN.Balance = 1;
        ASSERT_EQ(VEN.PUT(), 0);
        VEN.VendorID = 3;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
        VENA.VendorID = 3;
        ASSERT_EQ(VENA.GET(VENA.KEYVENDORID), 0);
        VENA.VendorName = "Charlie elsewhere";
        ASSERT_EQ(VENA.PUT(), 0);
        VEN.Balance = 3;
        EXPECT_EQ(VEN.PUT(), rt::kRecordChanged);
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
        VEN.Balance = 3;
        ASSERT_EQ(VEN.PUT(), 0);
        VEN.Address[1] = "Suite 3";
        ASSERT_EQ(VEN.PUT(), 0);
        ASSERT_EQ(group.commit(), 0);
    }
    EXPECT_EQ(vendorsWhole(), (std::vector<std::string>{"1 Alpha  1.00 0.000000", "2 Bravo  10.00 0.000000",
                                                        "3 Charlie elsewhere Suite 3 3.00 0.000000"}));
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(vendorsWhole(), before);
}

// A write that ends a transaction, or that stands whatever becomes of it, is
// synced; a group kept while its transaction goes on waits for the sync of
// the transaction's end.
TEST_F(StoreTransaction, OnlyWritesThatMustSurviveACrashAreSynced) {
    closeAll();  // the files open again on a connection whose syncs are counted
    vlmtest::SyncCount count;
    for (rt::FileBase* f : files()) ASSERT_EQ(f->OPEN(), 0);
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    int before = count.syncs();
    {
        rt::WriteGroup group;
        ASSERT_EQ(addVendor("Kept, the transaction going on"), 0);
        ASSERT_EQ(group.commit(), 0);
    }
    EXPECT_EQ(count.syncs(), before);
    {
        rt::WriteGroup group;
        ASSERT_EQ(addNote("outside the transaction"), 0);
        ASSERT_EQ(group.commit(), 0);
    }
    EXPECT_GT(count.syncs(), before) << "a group that wrote a file the transaction does not hold";
    before = count.syncs();
    ASSERT_EQ(rt::COMMIT(), 0);
    EXPECT_GT(count.syncs(), before);
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    rt::WriteGroup open;
    ASSERT_EQ(addVendor("Committed with the group open"), 0);
    before = count.syncs();
    ASSERT_EQ(rt::COMMIT(), 0);
    EXPECT_GT(count.syncs(), before);
    closeAll();
}

// A commit whose log the disk would not sync stands, and says so apart from
// a commit that failed: the transaction is over (its files free for the
// next), and a group kept while its transaction goes on leaves it going on.
TEST_F(StoreTransaction, ACommitTheDiskDidNotConfirmStandsAndSaysSo) {
    closeAll();  // the files open again on a connection whose syncs can fail
    vlmtest::SyncCount disk;
    for (rt::FileBase* f : files()) ASSERT_EQ(f->OPEN(), 0);

    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    {
        rt::WriteGroup group;
        ASSERT_EQ(addNote("outside the transaction"), 0);
        disk.failLogSyncs(true);
        EXPECT_EQ(group.commit(), rt::kNotSynced);
        disk.failLogSyncs(false);
    }
    ASSERT_EQ(addVendor("Kept after the group"), 0);
    ASSERT_EQ(rt::COMMIT(), 0) << "the transaction went on after its group";

    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    rt::WriteGroup open;
    ASSERT_EQ(addVendor("Committed unconfirmed"), 0);
    disk.failLogSyncs(true);
    EXPECT_EQ(rt::COMMIT(), rt::kNotSynced);
    disk.failLogSyncs(false);
    EXPECT_NE(rt::ERROR().find("Did Not Confirm"), std::string::npos) << rt::ERROR();
    EXPECT_NE(rt::ERROR().find("could not be synced"), std::string::npos) << rt::ERROR();
    EXPECT_EQ(rt::ROLLBACK(), rt::kNoTransaction) << "the transaction is over";
    ASSERT_TRUE(rt::LOGOUT(1, {VEN})) << "its files are free";
    ASSERT_EQ(rt::ROLLBACK(), 0);
    const std::vector<std::string> now = vendors();
    EXPECT_EQ(now.size(), 5u);
    EXPECT_NE(now.back().find("Committed unconfirmed"), std::string::npos);
    EXPECT_EQ(notes(), std::vector<std::string>{"outside the transaction"});
    closeAll();
}

TEST_F(StoreTransaction, AnotherProcessWritesOtherFilesWhileATransactionStaysOpen) {
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    ASSERT_EQ(addVendor("Mine"), 0);
    // Files are left open here: the child opens its own over a connection of its own.
    int result = inChild([] {
        closeAll();
        rt::setLockWait(100ms);
        if (LOG.OPEN() != 0 || VEN.OPEN() != 0) return 10;
        if (addNote("from the other process") != 0) return 11;
        if (addVendor("Blocked") != rt::kFileLocked) return 12;
        return 0;
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(notes(), std::vector<std::string>{"from the other process"});
    EXPECT_EQ(VEN.RECORDS(), 3);
}

TEST_F(StoreTransaction, AProcessKilledMidTransactionLeavesNoneOfItsWrites) {
    std::vector<std::string> before = vendors(), beforeWhole = vendorsWhole();
    int64_t invoices = INV.RECORDS();
    closeAll();
    StoppedChild child([] {
        for (rt::FileBase* f : files())
            if (f->OPEN() != 0) return false;
        return rt::LOGOUT(1, {VEN, INV}) && changeEverything() && changeFieldByField() && addNote("kept") == 0;
    });
    ASSERT_TRUE(child.done());
    child.kill();

    for (rt::FileBase* f : files()) ASSERT_EQ(f->OPEN(), 0);
    EXPECT_EQ(vendors(), before);
    EXPECT_EQ(vendorsWhole(), beforeWhole);
    EXPECT_EQ(INV.RECORDS(), invoices);
    EXPECT_EQ(notes(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(rt::LOGOUT(0, {VEN, INV}));
}

TEST_F(StoreTransaction, AWriterMeetingADeadProcesssLockRollsItBack) {
    std::vector<std::string> before = vendors();
    StoppedChild child([] {
        closeAll();
        for (rt::FileBase* f : files())
            if (f->OPEN() != 0) return false;
        return rt::LOGOUT(1, {VEN}) && addVendor("Orphan") == 0;
    });
    ASSERT_TRUE(child.done());
    child.kill();
    // This connection was open before the child died: the write finds the lock.
    ASSERT_EQ(addVendor("Echo"), 0);
    before.push_back(std::to_string(VEN.VendorID) + " Echo 0.00");
    EXPECT_EQ(vendors(), before);
}

}  // namespace
}  // namespace storetest
