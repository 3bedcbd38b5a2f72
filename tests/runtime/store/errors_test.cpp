#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/database.h"

#include "runtime/store/transaction.h"
#include "store_fixture.h"

namespace storetest {
namespace {

using StoreErrors = StoreTest;

void expectError(int code, int expected) {
    EXPECT_EQ(code, expected);
    EXPECT_EQ(rt::ERRORCODE(), expected);
    EXPECT_EQ(rt::ERROR(), rt::errorText(expected));
}

TEST_F(StoreErrors, ReadsThatFindNothing) {
    ASSERT_EQ(addVendor("Only"), 0);
    expectError(VEN.NEXT(), rt::kRecordNotAvailable);  // no SET yet
    VEN.SET(VEN.KEYVENDORNAME);
    ASSERT_EQ(VEN.NEXT(), 0);
    expectError(VEN.NEXT(), rt::kRecordNotAvailable);  // the end
    EXPECT_EQ(rt::ERRORFILE(), "VENDOR");
    VEN.VendorID = 99;
    expectError(VEN.GET(VEN.KEYVENDORID), rt::kRecordNotFound);
}

TEST_F(StoreErrors, WritesWithoutARecordOrOnTheWrongFile) {
    expectError(VEN.PUT(), rt::kRecordNotAvailable);
    expectError(VEN.DELETE(), rt::kRecordNotAvailable);
    ASSERT_EQ(addVendor("Gone"), 0);
    ASSERT_EQ(VEN.DELETE(), 0);
    expectError(VEN.PUT(), rt::kRecordNotAvailable);

    VEN.CLOSE();
    expectError(VEN.NEXT(), rt::kFileNotOpen);
    expectError(VEN.ADD(), rt::kFileNotOpen);
    expectError(VEN.CLOSE(), rt::kFileNotOpen);
    ASSERT_EQ(VEN.OPEN(rt::ReadOnly | rt::DenyNone), 0);
    expectError(addVendor("No"), rt::kAccessDenied);
    VEN.SET(VEN.KEYVENDORNAME);
    EXPECT_EQ(VEN.NEXT(), rt::kRecordNotAvailable);
}

// A file left open over a change of the data folder (a sign-on to another
// company) still reaches the database it was opened on: it reads on, but a
// write through it, which would land in the other company's books, is
// refused until the folder is its own again.
TEST_F(StoreErrors, AWriteThroughAFileOfAnotherCompanyIsRefused) {
    ASSERT_EQ(addVendor("Mine"), 0);
    const std::string mine = rt::dataFolder(), other = mine + "-other";
    std::filesystem::create_directories(other);
    rt::setDataFolder(other);
    VEN.SET(VEN.KEYVENDORNAME);
    ASSERT_EQ(VEN.NEXT(), 0);
    VEN.VendorName = "Changed elsewhere";
    EXPECT_EQ(VEN.PUT(), rt::kAccessDenied);
    EXPECT_NE(rt::ERROR().find("which is no longer the signed-on company's"), std::string::npos) << rt::ERROR();
    EXPECT_EQ(addVendor("Added elsewhere"), rt::kAccessDenied);
    EXPECT_EQ(VEN.DELETE(), rt::kAccessDenied);
    rt::setDataFolder(mine);
    VEN.SET(VEN.KEYVENDORNAME);
    ASSERT_EQ(VEN.NEXT(), 0);
    EXPECT_EQ(VEN.VendorName.str(), "Mine") << "nothing was written";
    VEN.VendorName = "Changed at home";
    EXPECT_EQ(VEN.PUT(), 0);
    EXPECT_EQ(VEN.RECORDS(), 1);
    std::filesystem::remove_all(other);
}

TEST_F(StoreErrors, OpeningAFileTwiceOrAMissingFile) {
    expectError(VEN.OPEN(), rt::kFileAlreadyOpen);
    EXPECT_TRUE(VEN.isOpen());
    EXPECT_EQ(addVendor("Still open"), 0);

    rt::File<NoteRecord> never(NoteDeclaration());
    ASSERT_EQ(never.setTable("NEVERMADE"), 0);
    expectError(never.OPEN(), rt::kFileNotFound);
    ASSERT_EQ(never.CREATE(), 0);
    EXPECT_EQ(never.OPEN(), 0);
}

TEST_F(StoreErrors, DuplicateKeysAreRefusedAndNothingIsWritten) {
    ASSERT_EQ(addInvoice(1, "A-1", 10), 0);
    expectError(addInvoice(1, "a-1", 11), rt::kDuplicateKey);  // the key ignores case
    EXPECT_EQ(INV.InvoiceID, 0u) << "the number drawn is given back";
    EXPECT_EQ(addInvoice(2, "a-1", 11), 0);

    ASSERT_EQ(addVendor("First"), 0);
    uint32_t id = VEN.VendorID;
    VEN.CLEAR();
    VEN.VendorID = id;
    expectError(VEN.ADD(), rt::kDuplicateKey);
    EXPECT_EQ(VEN.RECORDS(), 1);
}

TEST_F(StoreErrors, ARecordChangedByAnotherUserIsNotOverwritten) {
    ASSERT_EQ(addVendor("Original", "10"), 0);
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);

    // Another user, on another thread with its own connection, changes it.
    std::thread other([] {
        ASSERT_EQ(VEN.OPEN(), 0);
        VEN.VendorID = 1;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
        VEN.Balance = 20;
        ASSERT_EQ(VEN.PUT(), 0);
        VEN.CLOSE();
    });
    other.join();

    VEN.Balance = 15;
    expectError(VEN.PUT(), rt::kRecordChanged);
    expectError(VEN.DELETE(), rt::kRecordChanged);
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal(20));
    VEN.Balance = 15;
    EXPECT_EQ(VEN.PUT(), 0);
}

TEST_F(StoreErrors, ADeletedAndReplacedRecordIsNotTakenForTheOneRead) {
    ASSERT_EQ(addNote("first"), 0);
    ASSERT_EQ(addNote("second"), 0);
    rt::File<NoteRecord> other(NoteDeclaration());
    ASSERT_EQ(other.OPEN(), 0);
    LOG.SET();
    LOG.NEXT();
    LOG.NEXT();  // "second", the last record
    other.SET();
    other.NEXT();
    other.NEXT();
    ASSERT_EQ(other.DELETE(), 0);
    other.CLEAR();
    other.Line = "third";  // may take the freed place
    ASSERT_EQ(other.ADD(), 0);
    expectError(LOG.DELETE(), rt::kRecordChanged);
    EXPECT_EQ(LOG.RECORDS(), 2);
}

TEST_F(StoreErrors, TransactionCallsOutOfTurn) {
    expectError(rt::COMMIT(), rt::kNoTransaction);
    expectError(rt::ROLLBACK(), rt::kNoTransaction);
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    EXPECT_FALSE(rt::LOGOUT(1, {INV}));
    EXPECT_EQ(rt::ERRORCODE(), rt::kTransactionActive);
    EXPECT_EQ(rt::COMMIT(), 0);
    LOG.CLOSE();
    EXPECT_FALSE(rt::LOGOUT(1, {VEN, LOG}));
    EXPECT_EQ(rt::ERRORCODE(), rt::kFileNotOpen);
}

// A file whose numbered field is a BYTE runs out of numbers at 255.
struct SmallRecord {
    uint8_t Number{};
};

TEST_F(StoreErrors, AnAutoNumberThatNoLongerFits) {
    rt::Declaration decl = rt::Declare<SmallRecord>("SMALL", "SM")
                               .field("Number", &SmallRecord::Number)
                               .key("KEYNUMBER", {rt::asc("Number")}, rt::Unique | rt::AutoInc);
    rt::File<SmallRecord> small(decl);
    ASSERT_EQ(small.CREATE(), 0);
    ASSERT_EQ(small.OPEN(), 0);
    small.Number = 254;
    ASSERT_EQ(small.ADD(), 0);
    small.Number = 0;
    ASSERT_EQ(small.ADD(), 0);
    EXPECT_EQ(small.Number, 255);
    small.Number = 0;
    expectError(small.ADD(), rt::kNoAutoNumber);
    EXPECT_EQ(small.RECORDS(), 2);
}

TEST_F(StoreErrors, ADatabaseThatIsNotADatabaseIsADriverError) {
    closeAll();
    vlmtest::TempDir other;
    std::ofstream(other.file(rt::kCompanyDatabaseName)) << std::string(4096, 'x');
    rt::setDataFolder(other.path().string());
    EXPECT_EQ(VEN.OPEN(), rt::kDriverError);
    EXPECT_EQ(rt::FILEERRORCODE(), "26");  // SQLITE_NOTADB
    EXPECT_EQ(rt::FILEERROR(), "file is not a database");
    EXPECT_EQ(rt::ERROR(), "File Driver Error: file is not a database");
}

// The check before a posting reads every page: a sound file answers "",
// one with a damaged page names the damage.
TEST_F(StoreErrors, TheDatabaseCheckFindsDamagedPagesNothingReads) {
    EXPECT_EQ(rt::checkDatabase(), "");
    closeAll();
    vlmtest::TempDir other;
    const std::string file = other.file(rt::kCompanyDatabaseName);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA page_size=1024; CREATE TABLE t(a TEXT); CREATE INDEX ta ON t(a);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                           " INSERT INTO t SELECT printf('row %05d', i) FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
        damage.seekp(20 * 1024);
        damage << std::string(1024, '\x5a');
    }
    rt::setDataFolder(other.path().string());
    EXPECT_NE(rt::checkDatabase(), "");
}

TEST_F(StoreErrors, ErrorCodesBelongToTheirThread) {
    VEN.VendorID = 42;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), rt::kRecordNotFound);
    int seen = -1;
    std::thread other([&] { seen = rt::ERRORCODE(); });
    other.join();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(rt::ERRORCODE(), rt::kRecordNotFound);
}

}  // namespace
}  // namespace storetest
