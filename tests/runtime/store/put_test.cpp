// PUT writes only the fields that differ from the record as read. A trigger
// per column, set up from outside the store, records which columns an UPDATE
// names: SQLite maintains the indexes of exactly those.

#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/transaction.h"
#include "store_fixture.h"

namespace storetest {
namespace {

class StorePut : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_EQ(addVendor("Original", "10"), 0);
        ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db_), SQLITE_OK);
        exec("CREATE TABLE written(col TEXT NOT NULL)");
        int n = 0;
        for (const rt::FieldDecl& f : VendorDeclaration().fields())
            exec("CREATE TRIGGER written" + std::to_string(++n) + " AFTER UPDATE OF \"" + f.name +
                 "\" ON VENDOR BEGIN INSERT INTO written VALUES('" + f.name + "'); END");
        readVendor();
    }
    void TearDown() override {
        sqlite3_close(db_);
        StoreTest::TearDown();
    }

    void exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << sqlite3_errmsg(db_);
    }
    // The columns UPDATEs named since the last call.
    std::set<std::string> written() {
        std::set<std::string> cols;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT col FROM written", -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) cols.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        exec("DELETE FROM written");
        return cols;
    }
    static void readVendor() {
        VEN.CLEAR();
        VEN.VendorID = 1;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    }

    sqlite3* db_ = nullptr;
};

TEST_F(StorePut, WritesOnlyTheFieldsThatChanged) {
    VEN.Balance = 25;
    VEN.VendorName = "Original";  // assigned, but as stored
    ASSERT_EQ(VEN.PUT(), 0);
    EXPECT_EQ(written(), std::set<std::string>{"Balance"});

    // The buffer's record after the PUT is the one read next.
    VEN.Address[1] = "Suite 4";
    VEN.TaxRate = 7.25;
    ASSERT_EQ(VEN.PUT(), 0);
    EXPECT_EQ(written(), (std::set<std::string>{"Address[2]", "TaxRate"}));

    ASSERT_EQ(VEN.PUT(), 0);  // nothing changed: still a write, of no field
    EXPECT_EQ(written(), std::set<std::string>{});

    readVendor();
    EXPECT_EQ(VEN.VendorName, "Original");
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal(25));
    EXPECT_EQ(VEN.Address[1], "Suite 4");
    EXPECT_EQ(VEN.TaxRate, 7.25);
}

TEST_F(StorePut, AChangeByAnotherUserToAnyFieldStillRefusesThePut) {
    std::thread other([] {
        ASSERT_EQ(VEN.OPEN(), 0);
        readVendor();
        VEN.VendorName = "Renamed";
        ASSERT_EQ(VEN.PUT(), 0);
        VEN.CLOSE();
    });
    other.join();

    VEN.Balance = 15;  // another field than the other user's
    EXPECT_EQ(VEN.PUT(), rt::kRecordChanged);
    readVendor();
    EXPECT_EQ(VEN.VendorName, "Renamed");
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal(10));

    // A PUT of nothing changed still says the record is not the one read.
    std::thread again([] {
        ASSERT_EQ(VEN.OPEN(), 0);
        readVendor();
        VEN.Since = rt::DATE(1, 2, 2025);
        ASSERT_EQ(VEN.PUT(), 0);
        VEN.CLOSE();
    });
    again.join();
    EXPECT_EQ(VEN.PUT(), rt::kRecordChanged);
}

TEST_F(StorePut, RollbackPutsBackEveryFieldOfSeveralPartialPuts) {
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    VEN.Balance = 30;
    ASSERT_EQ(VEN.PUT(), 0);
    VEN.VendorName = "Changed";
    VEN.TaxRate = 1.5;
    ASSERT_EQ(VEN.PUT(), 0);
    ASSERT_EQ(rt::ROLLBACK(), 0);

    readVendor();
    EXPECT_EQ(VEN.VendorName, "Original");
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal(10));
    EXPECT_EQ(VEN.TaxRate, 0.0);
}

}  // namespace
}  // namespace storetest
