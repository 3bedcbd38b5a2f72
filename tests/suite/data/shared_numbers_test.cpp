// Batch files and their posted files draw their record numbers from one
// sequence: a record posted keeps its number, and the batch file, emptied by
// the posting, never hands that number out again.

#include <cstdint>

#include <sqlite3.h>

#include "managers_fixture.h"
#include "runtime/store/errors.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"

namespace datatest {
namespace {

using SharedNumbers = ManagersTest;

// Adds two batch records, posts them as the posting does (a posted record
// under the batch record's number, the batch record deleted), empties the
// batch file and adds one more, also after the files were opened again.
template <class B, class P, class BatchId, class PostedId>
void postingKeepsNumbers(rt::File<B>& batch, BatchId batchId, rt::File<P>& posted, PostedId postedId) {
    SCOPED_TRACE(batch.name() + " / " + posted.name());
    ASSERT_EQ(batch.CREATE(), 0);
    ASSERT_EQ(posted.CREATE(), 0);
    ASSERT_EQ(batch.OPEN(), 0);
    ASSERT_EQ(posted.OPEN(), 0);
    for (uint32_t expected : {1u, 2u}) {
        batch.CLEAR();
        ASSERT_EQ(batch.ADD(), 0) << rt::ERROR();
        EXPECT_EQ(batch.*batchId, expected);
    }
    batch.SET();
    while (batch.NEXT() == 0) {
        posted.CLEAR();
        posted.*postedId = batch.*batchId;
        ASSERT_EQ(posted.ADD(), 0) << rt::ERROR();
        ASSERT_EQ(batch.DELETE(), 0);
    }
    ASSERT_EQ(batch.EMPTY(), 0);
    batch.CLEAR();
    ASSERT_EQ(batch.primeAutoNumber(), 0);
    EXPECT_EQ(batch.*batchId, 3u);
    ASSERT_EQ(batch.ADD(), 0);

    ASSERT_EQ(batch.CLOSE(), 0);
    ASSERT_EQ(posted.CLOSE(), 0);
    ASSERT_EQ(batch.OPEN(), 0);
    batch.CLEAR();
    ASSERT_EQ(batch.ADD(), 0);
    EXPECT_EQ(batch.*batchId, 4u);
    ASSERT_EQ(batch.CLOSE(), 0);
}

TEST_F(SharedNumbers, APostedRecordKeepsItsNumberAndTheBatchNumbersOnAboveIt) {
    postingKeepsNumbers(APIB, &APINVBRecord::InvoiceID, API, &APINVRecord::InvoiceID);
    postingKeepsNumbers(APDB, &APDETBRecord::DetailID, APD, &APDETAILRecord::DetailID);
    postingKeepsNumbers(APIPB, &APINVPMBRecord::RecordID, APIP, &APINVPMTRecord::RecordID);
}

// A company whose invoices were stored before the files shared their numbers
// (no record drawn by the store): the batch numbers on above both files.
TEST_F(SharedNumbers, ExistingInvoicesCountOnTheFirstOpen) {
    ASSERT_EQ(APIB.CREATE(), 0);
    ASSERT_EQ(API.CREATE(), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
    const char* stored = "INSERT INTO APINVB(InvoiceID) VALUES(7); INSERT INTO APINV(InvoiceID) VALUES(40)";
    EXPECT_EQ(sqlite3_exec(db, stored, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    ASSERT_EQ(APIB.OPEN(), 0);
    APIB.CLEAR();
    ASSERT_EQ(APIB.ADD(), 0);
    EXPECT_EQ(APIB.InvoiceID, 41u);
    ASSERT_EQ(APIB.CLOSE(), 0);
}

}  // namespace
}  // namespace datatest
