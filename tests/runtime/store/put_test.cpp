// PUT writes only the fields that differ from the record as read. A trigger
// per column, set up from outside the store, records which columns an UPDATE
// names: SQLite maintains the indexes of exactly those.

#include <optional>
#include <set>
#include <stdexcept>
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

// PUT(fields) writes back, of a record read in part, the listed fields that
// changed: the fields it did not read keep their stored values.
TEST_F(StorePut, APutOfSomeFieldsWritesTheListedFieldsThatChanged) {
    VEN.Address[0] = "Main St";
    VEN.Since = 44;
    ASSERT_EQ(VEN.PUT(), 0);
    written();
    const rt::FieldList fields(VendorDeclaration(), {"Balance", "TaxRate", "VendorName"});
    VEN.CLEAR();
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID, fields), 0);
    VEN.Balance = 25;
    VEN.VendorName = "Original";  // assigned, but as read
    ASSERT_EQ(VEN.PUT(fields), 0);
    EXPECT_EQ(written(), std::set<std::string>{"Balance"});
    VEN.TaxRate = 2.5;  // the record as written is the one read next
    ASSERT_EQ(VEN.PUT(rt::FieldList(VendorDeclaration(), {"TaxRate"})), 0);
    EXPECT_EQ(written(), std::set<std::string>{"TaxRate"});
    ASSERT_EQ(VEN.PUT(fields), 0);  // nothing changed: still a write, of no field
    EXPECT_EQ(written(), std::set<std::string>{});

    readVendor();
    EXPECT_EQ(VEN.VendorName, "Original");
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal(25));
    EXPECT_EQ(VEN.TaxRate, 2.5);
    EXPECT_EQ(VEN.Address[0], "Main St");
    EXPECT_EQ(VEN.Since, 44);
}

// Writing a field the read left out, or changing one not listed, is a fault
// of the caller's: nothing is written. A record read whole, or in part from
// the key's index alone (so without its version), is not available to it.
TEST_F(StorePut, APutOfSomeFieldsRefusesWhatItWasNotGiven) {
    const rt::FieldList balance(VendorDeclaration(), {"Balance"});
    auto readBalance = [&] {
        VEN.CLEAR();
        VEN.VendorID = 1;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID, balance), 0);
    };
    readBalance();
    EXPECT_THROW(VEN.PUT(rt::FieldList(VendorDeclaration(), {"Balance", "TaxRate"})), std::invalid_argument);
    VEN.Balance = 5;
    VEN.Since = 3;  // not listed
    EXPECT_THROW(VEN.PUT(balance), std::invalid_argument);
    readBalance();
    VEN.VendorID = 2;  // read with the key, not listed
    EXPECT_THROW(VEN.PUT(balance), std::invalid_argument);
    EXPECT_THROW(VEN.PUT(rt::FieldList(InvoiceDeclaration(), {"Amount"})), std::invalid_argument);
    EXPECT_EQ(written(), std::set<std::string>{});

    readVendor();  // whole
    EXPECT_EQ(VEN.PUT(balance), rt::kRecordNotAvailable);
    VEN.CLEAR();
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID, rt::FieldList(VendorDeclaration(), {"VendorID"})), 0);
    EXPECT_EQ(VEN.PUT(rt::FieldList(VendorDeclaration(), {"VendorID"})), rt::kRecordNotAvailable);
    readBalance();
    EXPECT_EQ(VEN.PUT(), rt::kRecordNotAvailable);
    EXPECT_EQ(VEN.DELETE(), rt::kRecordNotAvailable);
    EXPECT_EQ(written(), std::set<std::string>{});
}

TEST_F(StorePut, APutOfSomeFieldsRefusesARecordAnotherUserChanged) {
    const rt::FieldList balance(VendorDeclaration(), {"Balance"});
    VEN.CLEAR();
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID, balance), 0);
    VENA.VendorID = 1;  // another buffer, as another user's
    ASSERT_EQ(VENA.GET(VENA.KEYVENDORID), 0);
    VENA.VendorName = "Renamed";
    ASSERT_EQ(VENA.PUT(), 0);

    VEN.Balance = 15;  // another field than the other user's
    EXPECT_EQ(VEN.PUT(balance), rt::kRecordChanged);
    readVendor();
    EXPECT_EQ(VEN.VendorName, "Renamed");
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal(10));
}

// Inside a transaction, alone or in a write group kept before its end, the
// before-images of the fields written put them back at the rollback.
TEST_F(StorePut, RollbackPutsBackTheFieldsOfAPutOfSomeFields) {
    const rt::FieldList fields(VendorDeclaration(), {"Balance", "VendorName"});
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped);
        ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
        {
            std::optional<rt::WriteGroup> group;
            if (grouped) group.emplace();
            VEN.CLEAR();
            VEN.VendorID = 1;
            ASSERT_EQ(VEN.GET(VEN.KEYVENDORID, fields), 0);
            VEN.Balance = 30;
            ASSERT_EQ(VEN.PUT(fields), 0);
            VEN.VendorName = "Changed";
            ASSERT_EQ(VEN.PUT(fields), 0);
            if (group) { ASSERT_EQ(group->commit(), 0); }
        }
        readVendor();
        EXPECT_EQ(VEN.VendorName, "Changed");
        EXPECT_EQ(VEN.Balance.value(), rt::Decimal(30));
        ASSERT_EQ(rt::ROLLBACK(), 0);
        readVendor();
        EXPECT_EQ(VEN.VendorName, "Original");
        EXPECT_EQ(VEN.Balance.value(), rt::Decimal(10));
    }
}

// A scan in part reads the listed fields and the key's (the others blank),
// and each row it reads is written back by PUT(fields) without a break in
// the scan: every row is met once, one that a write moved ahead included.
TEST_F(StorePut, AScanInPartWritesEachRowBackAndMeetsEachOnce) {
    ASSERT_EQ(addVendor("Bravo", "20"), 0);
    ASSERT_EQ(addVendor("Charlie", "30"), 0);
    written();
    const rt::FieldList balance(VendorDeclaration(), {"Balance"});
    VEN.CLEAR();
    ASSERT_EQ(VEN.SET(VEN.KEYVENDORID, VEN.KEYVENDORID, balance), 0);
    std::vector<uint32_t> met;
    while (VEN.NEXT() == 0) {
        met.push_back(VEN.VendorID);
        EXPECT_EQ(VEN.VendorName, "");  // not read
        EXPECT_EQ(VEN.PUT(), rt::kRecordNotAvailable);
        VEN.Balance = VEN.Balance.value() + rt::Decimal(1);
        ASSERT_EQ(VEN.PUT(balance), 0);
    }
    EXPECT_EQ(met, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(written(), std::set<std::string>{"Balance"});
    EXPECT_EQ(vendorNames(), (std::vector<std::string>{}));  // the scan is at its end

    // Along the name key, a rename that moves the row ahead of the scan.
    const rt::FieldList name(VendorDeclaration(), {"VendorName"});
    VEN.CLEAR();
    ASSERT_EQ(VEN.SET(VEN.KEYVENDORNAME, VEN.KEYVENDORNAME, name), 0);
    std::vector<std::string> names;
    while (VEN.NEXT() == 0) {
        names.push_back(VEN.VendorName.str());
        if (VEN.VendorName == "Bravo") {
            VEN.VendorName = "Zulu";
            ASSERT_EQ(VEN.PUT(name), 0);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bravo", "Charlie", "Original"}));

    VEN.CLEAR();
    ASSERT_EQ(VEN.SET(VEN.KEYVENDORID), 0);
    std::vector<std::string> rows;
    while (VEN.NEXT() == 0) rows.push_back(VEN.VendorName.str() + " " + VEN.Balance.value().toText());
    EXPECT_EQ(rows, (std::vector<std::string>{"Original 11.00", "Zulu 21.00", "Charlie 31.00"}));
}

}  // namespace
}  // namespace storetest
