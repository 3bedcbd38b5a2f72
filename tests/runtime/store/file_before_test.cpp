// A company file as an earlier build of the store wrote it, before its
// reads and writes were made faster: SQLite's own dump of it below. The
// program that wrote it added vendors, invoices and notes with every kind of
// field, then began a transaction (a change alone, then a group kept: a
// delete, an add and a change) and died before its end. The store of today
// opens it, rolls that transaction back, and finds every row and value.

#include <unistd.h>

#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "runtime/store/transaction.h"
#include "store_fixture.h"

namespace storetest {
namespace {

const char* const kFileBefore = R"SQL(PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE vlm_catalog(tbl TEXT PRIMARY KEY, fields TEXT NOT NULL, keys TEXT NOT NULL);
INSERT INTO vlm_catalog VALUES('VENDOR',replace('VENDORID ULONG\nVENDORNAME STRING(30)\nADDRESS[1] STRING(20)\nADDRESS[2] STRING(20)\nLIABFILE BYTE\nLIABEXPIRE DATE\nBALANCE DECIMAL(15,2)\nSINCE DATE\nTAXRATE REAL\n','\n',char(10)),replace('KEYVENDORID UNIQUE AUTOINC +VENDORID\nKEYVENDORNAME DUP NOCASE +VENDORNAME\n','\n',char(10)));
INSERT INTO vlm_catalog VALUES('INVOICE',replace('INVOICEID ULONG\nVENDORID ULONG\nINVOICENO STRING(10)\nINVOICEDATE DATE\nAMOUNT DECIMAL(15,2)\nUNITCOST DECIMAL(31,15)\nPOSTED BYTE\n','\n',char(10)),replace('KEYINVOICEID UNIQUE AUTOINC +INVOICEID\nKEYVENDORDATE DUP +VENDORID,-INVOICEDATE\nKEYVENDORINVOICENO UNIQUE NOCASE +VENDORID,+INVOICENO\nKEYPOSTED DUP +POSTED\n','\n',char(10)));
INSERT INTO vlm_catalog VALUES('NOTELOG',replace('LINE STRING(40)\nCOUNT LONG\n','\n',char(10)),'');
CREATE TABLE vlm_owner(id INTEGER PRIMARY KEY AUTOINCREMENT, host TEXT NOT NULL, boot TEXT NOT NULL, pid INTEGER NOT NULL, start INTEGER NOT NULL);
INSERT INTO vlm_owner VALUES(1,'vm','50771992-44b7-4ea5-9864-0dd468ea8a87',5800,1293570);
CREATE TABLE vlm_lock(tbl TEXT PRIMARY KEY, owner INTEGER NOT NULL);
INSERT INTO vlm_lock VALUES('VENDOR',1);
INSERT INTO vlm_lock VALUES('INVOICE',1);
CREATE TABLE vlm_sequence(seq TEXT PRIMARY KEY, high INTEGER NOT NULL) WITHOUT ROWID;
INSERT INTO vlm_sequence VALUES('INVOICE.INVOICEID',4);
INSERT INTO vlm_sequence VALUES('VENDOR.VENDORID',3);
CREATE TABLE vlm_drawn(seq TEXT NOT NULL, value INTEGER NOT NULL, owner INTEGER NOT NULL, PRIMARY KEY(seq, value)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS "VENDOR"("vlm$id" INTEGER PRIMARY KEY, "vlm$ver" INTEGER NOT NULL DEFAULT 0, "VendorID" INTEGER NOT NULL DEFAULT 0, "VendorName" TEXT NOT NULL DEFAULT '', "Address[1]" TEXT NOT NULL DEFAULT '', "Address[2]" TEXT NOT NULL DEFAULT '', "LiabFile" INTEGER NOT NULL DEFAULT 0, "LiabExpire" INTEGER NOT NULL DEFAULT 0, "Balance" INTEGER NOT NULL DEFAULT 0, "Since" INTEGER NOT NULL DEFAULT 0, "TaxRate" REAL NOT NULL DEFAULT 0);
INSERT INTO VENDOR VALUES(1,1337540706402774963,1,'Alpha changed','1 Main St','Floor 2',1,80365,100,80000,0.082500000000000003885);
INSERT INTO VENDOR VALUES(3,-1032241987057142757,3,'Charlie & Sons','PO Box 7','Floor 2',1,81599,9999999999,81234,1.5);
CREATE TABLE IF NOT EXISTS "VENDOR$undo"(txn INTEGER NOT NULL, rid INTEGER NOT NULL, present INTEGER NOT NULL, "VendorID" INTEGER, "VendorName" TEXT, "Address[1]" TEXT, "Address[2]" TEXT, "LiabFile" INTEGER, "LiabExpire" INTEGER, "Balance" INTEGER, "Since" INTEGER, "TaxRate" REAL, PRIMARY KEY(txn, rid)) WITHOUT ROWID;
INSERT INTO "VENDOR$undo" VALUES(1,1,1,NULL,'Alpha Électrique',NULL,NULL,NULL,NULL,123456,NULL,NULL);
INSERT INTO "VENDOR$undo" VALUES(1,2,1,2,'bravo','','Floor 2',1,365,-1,0,0.0);
CREATE TABLE IF NOT EXISTS "INVOICE"("vlm$id" INTEGER PRIMARY KEY, "vlm$ver" INTEGER NOT NULL DEFAULT 0, "InvoiceID" INTEGER NOT NULL DEFAULT 0, "VendorID" INTEGER NOT NULL DEFAULT 0, "InvoiceNo" TEXT NOT NULL DEFAULT '', "InvoiceDate" INTEGER NOT NULL DEFAULT 0, "Amount" INTEGER NOT NULL DEFAULT 0, "UnitCost" TEXT COLLATE VLM_DECIMAL NOT NULL DEFAULT '0', "Posted" INTEGER NOT NULL DEFAULT 0);
INSERT INTO INVOICE VALUES(1,8956155065553997921,1,1,'A-100',80100,100,'0.123456789012345',0);
INSERT INTO INVOICE VALUES(2,1734317133710874193,2,1,'A-101',80200,-2550,'12345678901234.500000000000000',1);
INSERT INTO INVOICE VALUES(3,-2027215135918825004,3,3,'C-1',80300,1,'0.000000000000000',2);
INSERT INTO INVOICE VALUES(4,3472404494260425524,4,2,'B-9',80400,500,'1.000000000000000',0);
CREATE TABLE IF NOT EXISTS "INVOICE$undo"(txn INTEGER NOT NULL, rid INTEGER NOT NULL, present INTEGER NOT NULL, "InvoiceID" INTEGER, "VendorID" INTEGER, "InvoiceNo" TEXT, "InvoiceDate" INTEGER, "Amount" INTEGER, "UnitCost" TEXT COLLATE VLM_DECIMAL, "Posted" INTEGER, PRIMARY KEY(txn, rid)) WITHOUT ROWID;
INSERT INTO "INVOICE$undo" VALUES(1,1,1,NULL,NULL,NULL,NULL,10000,NULL,NULL);
INSERT INTO "INVOICE$undo" VALUES(1,4,0,NULL,NULL,NULL,NULL,NULL,NULL,NULL);
CREATE TABLE IF NOT EXISTS "NOTELOG"("vlm$id" INTEGER PRIMARY KEY, "vlm$ver" INTEGER NOT NULL DEFAULT 0, "Line" TEXT NOT NULL DEFAULT '', "Count" INTEGER NOT NULL DEFAULT 0);
INSERT INTO NOTELOG VALUES(1,6949496078872922970,'first note',7);
INSERT INTO NOTELOG VALUES(2,7796579903682188388,'zweite Notiz ÄÖÜ',-3);
CREATE TABLE IF NOT EXISTS "NOTELOG$undo"(txn INTEGER NOT NULL, rid INTEGER NOT NULL, present INTEGER NOT NULL, "Line" TEXT, "Count" INTEGER, PRIMARY KEY(txn, rid)) WITHOUT ROWID;
DELETE FROM sqlite_sequence;
INSERT INTO sqlite_sequence VALUES('vlm_owner',1);
CREATE UNIQUE INDEX "VENDOR$KEYVENDORID" ON "VENDOR"("VendorID");
CREATE INDEX "VENDOR$KEYVENDORNAME" ON "VENDOR"("VendorName" COLLATE VLM_NOCASE);
CREATE UNIQUE INDEX "INVOICE$KEYINVOICEID" ON "INVOICE"("InvoiceID");
CREATE INDEX "INVOICE$KEYVENDORDATE" ON "INVOICE"("VendorID","InvoiceDate" DESC);
CREATE UNIQUE INDEX "INVOICE$KEYVENDORINVOICENO" ON "INVOICE"("VendorID","InvoiceNo" COLLATE VLM_NOCASE);
CREATE INDEX "INVOICE$KEYPOSTED" ON "INVOICE"("Posted");
COMMIT;
)SQL";

// Every field of every record of the three files, in insertion order.
std::vector<std::string> everyValue() {
    std::vector<std::string> rows;
    VEN.SET();
    while (VEN.NEXT() == 0)
        rows.push_back("VEN " + std::to_string(VEN.VendorID) + "|" + VEN.VendorName.str() + "|" +
                       VEN.Address[0].str() + "|" + VEN.Address[1].str() + "|" + std::to_string(VEN.Liability.OnFile) +
                       "|" + std::to_string(VEN.Liability.Expire) + "|" + VEN.Balance.value().toText() + "|" +
                       std::to_string(VEN.Since) + "|" + std::to_string(VEN.TaxRate));
    INV.SET();
    while (INV.NEXT() == 0)
        rows.push_back("INV " + std::to_string(INV.InvoiceID) + "|" + std::to_string(INV.VendorID) + "|" +
                       INV.InvoiceNo.str() + "|" + std::to_string(INV.InvoiceDate) + "|" + INV.Amount.value().toText() +
                       "|" + INV.UnitCost.value().toText() + "|" + std::to_string(INV.Posted));
    LOG.SET();
    while (LOG.NEXT() == 0) rows.push_back("LOG " + LOG.Line.str() + "|" + std::to_string(LOG.Count));
    return rows;
}

// A company folder with nothing in it yet: the test writes the file itself.
class StoreFileBefore : public StoreTest {
protected:
    void SetUp() override {}
};

TEST_F(StoreFileBefore, OpensWithEveryRowAndValueAndItsDeadTransactionRolledBack) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(rt::registerCollations(db), SQLITE_OK);
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        // The writer ran on this machine before it last started.
        const std::string owner = std::string("UPDATE vlm_owner SET host='") + host + "', boot='an earlier boot'";
        EXPECT_EQ(sqlite3_exec(db, kFileBefore, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        EXPECT_EQ(sqlite3_exec(db, owner.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&VEN, &INV, &LOG})
        ASSERT_EQ(file->OPEN(), 0) << file->name() << ": " << rt::ERROR();
    const std::vector<std::string> before = {
        "VEN 1|Alpha Électrique|1 Main St|Floor 2|1|80365|1234.56|80000|0.082500",
        "VEN 2|bravo||Floor 2|1|365|-0.01|0|0.000000",
        "VEN 3|Charlie & Sons|PO Box 7|Floor 2|1|81599|99999999.99|81234|1.500000",
        "INV 1|1|A-100|80100|100.00|0.123456789012345|0",
        "INV 2|1|A-101|80200|-25.50|12345678901234.500000000000000|1",
        "INV 3|3|C-1|80300|0.01|0.000000000000000|2",
        "LOG first note|7",
        "LOG zweite Notiz ÄÖÜ|-3"};
    EXPECT_EQ(everyValue(), before);
    // The keys read as they did: names without regard to case, a vendor's
    // invoices newest first.
    VEN.SET(VEN.KEYVENDORNAME);
    EXPECT_EQ(vendorNames(), (std::vector<std::string>{"Alpha Électrique", "bravo", "Charlie & Sons"}));
    INV.CLEAR();
    INV.VendorID = 1;
    INV.InvoiceNo = "a-101";
    ASSERT_EQ(INV.GET(INV.KEYVENDORINVOICENO), 0);
    EXPECT_EQ(INV.InvoiceID, 2u);
    // Numbers go on above the marks, the dead transaction's add included.
    ASSERT_EQ(addVendor("Delta"), 0);
    EXPECT_EQ(VEN.VendorID, 4u);
    ASSERT_EQ(addInvoice(3, "C-2", 80500), 0);
    EXPECT_EQ(INV.InvoiceID, 5u);
    // A transaction of today over the file goes back whole.
    const std::vector<std::string> now = everyValue();
    ASSERT_TRUE(rt::LOGOUT(1, {VEN, INV}));
    {
        rt::WriteGroup group;
        VEN.VendorID = 3;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
        VEN.Balance = 0;
        ASSERT_EQ(VEN.PUT(), 0);
        INV.InvoiceID = 2;
        ASSERT_EQ(INV.GET(INV.KEYINVOICEID), 0);
        ASSERT_EQ(INV.DELETE(), 0);
        ASSERT_EQ(group.commit(), 0);
    }
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(everyValue(), now);
}

}  // namespace
}  // namespace storetest
