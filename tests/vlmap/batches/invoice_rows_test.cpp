// The records of batch invoices: what hangs on an invoice read along its
// keys, the batch number's text, and the id sequences batch and posted rows
// share.

#include "vlmap/batches/invoice_rows.h"

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "runtime/store/errors.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/batch_number.h"

namespace batchtest {
namespace {

TEST(BatchNumberText, CanonicalTextComparedAsTextAndNumber) {
    EXPECT_EQ(vlmap::BatchNoText(0), "0");
    EXPECT_EQ(vlmap::BatchNoText(7), "7");
    EXPECT_EQ(vlmap::BatchNoText(65535), "65535");
    struct Case { const char* text; std::optional<uint16_t> number; } cases[] = {
        {"7", 7}, {" 007 ", 7}, {"0", 0}, {"65535", 65535}, {"65536", std::nullopt},
        {"", std::nullopt}, {"-1", std::nullopt}, {"1a", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vlmap::BatchNumberOf(c.text), c.number);
    }
    EXPECT_TRUE(vlmap::NamesBatch("12", 12));
    EXPECT_FALSE(vlmap::NamesBatch("012", 12));  // not canonical: the key would not find it
    EXPECT_FALSE(vlmap::NamesBatch("1", 12));
}

class InvoiceRows : public BatchTest {};

// Rows of neighbouring invoices interleaved: each reader stops where its key
// ends, in the order the rows were added, and stops early when asked.
TEST_F(InvoiceRows, ReadWhileTheKeyMatches) {
    const uint32_t first = addInvoice({.batch = 1});
    const uint32_t second = addInvoice({.batch = 1});
    const uint32_t l1 = addLine(first, "1.00");
    addLine(second, "9.00");
    const uint32_t l2 = addLine(first, "2.00");
    ASSERT_EQ(APDB.OPEN(), 0);
    std::vector<uint32_t> lines;
    EXPECT_EQ(vlmap::ReadInvoiceRows(APDB, first, [&] { lines.push_back(APDB.DetailID); return true; }), 2);
    EXPECT_EQ(lines, (std::vector<uint32_t>{l1, l2}));
    EXPECT_EQ(vlmap::ReadInvoiceRows(APDB, first, [] { return false; }), 1);
    EXPECT_EQ(APDB.DetailID, l1);
    EXPECT_EQ(vlmap::ReadInvoiceRows(APDB, second + 100, [] { return true; }), 0);
    APDB.CLOSE();

    // Notes by the id as text under "APInvB": invoice 1's reader must not
    // take invoice 10's or 1's posted notes.
    ASSERT_EQ(NOTE.OPEN(), 0);
    for (auto [owner, entity] : std::vector<std::pair<const char*, uint32_t>>{
             {"APInvB", first}, {"APInvB", first * 10}, {"APInv", first}, {"APInvB", first}}) {
        NOTE.CLEAR();
        NOTE.FileName = owner;
        NOTE.EntityID = std::to_string(entity);
        ASSERT_EQ(NOTE.ADD(), 0) << rt::ERROR();
    }
    EXPECT_EQ(vlmap::ReadInvoiceNotes(NOTE, "APInvB", first, [] { return true; }), 2);
    EXPECT_EQ(vlmap::ReadInvoiceNotes(NOTE, "APInv", first, [] { return true; }), 1);
    NOTE.CLOSE();

    ASSERT_EQ(IMG.OPEN(), 0);
    for (auto [owner, id] : std::vector<std::pair<const char*, uint32_t>>{
             {"APInvB", first}, {"APInvB", second}, {"APVendor", first}}) {
        IMG.CLEAR();
        IMG.Type = owner;
        IMG.NumericID = id;
        ASSERT_EQ(IMG.ADD(), 0) << rt::ERROR();
    }
    EXPECT_EQ(vlmap::ReadInvoiceAttachments(IMG, "APInvB", first, [] { return true; }), 1);
    IMG.CLOSE();

    ASSERT_EQ(APIPB.OPEN(), 0);
    ASSERT_EQ(APDPB.OPEN(), 0);
    APIPB.CLEAR();
    APIPB.InvoiceID = first;
    ASSERT_EQ(APIPB.ADD(), 0) << rt::ERROR();
    for (uint32_t line : {l1, l2, l1}) {
        APDPB.CLEAR();
        APDPB.DetailID = line;
        APDPB.APIPID = APIPB.RecordID;
        ASSERT_EQ(APDPB.ADD(), 0) << rt::ERROR();
    }
    EXPECT_EQ(vlmap::ReadInvoiceRows(APIPB, first, [] { return true; }), 1);
    EXPECT_EQ(vlmap::ReadInvoiceRows(APIPB, second, [] { return true; }), 0);
    EXPECT_EQ(vlmap::ReadLinePayments(APDPB, l1, [] { return true; }), 2);
    APDPB.CLOSE();
    APIPB.CLOSE();
}

// A posted invoice keeps its batch id, so batch and posted rows draw from one
// sequence each (invoices, lines, payments): a number stored in the posted
// file is never drawn again for a batch row.
TEST_F(InvoiceRows, BatchAndPostedRowsShareTheirSequences) {
    const uint32_t batchInvoice = addInvoice({.batch = 1});
    ASSERT_EQ(API.OPEN(), 0);
    API.CLEAR();
    API.InvoiceID = batchInvoice + 50;
    ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    API.CLOSE();
    EXPECT_EQ(addInvoice({.batch = 1}), batchInvoice + 51);

    const uint32_t line = addLine(batchInvoice, "1.00");
    ASSERT_EQ(APD.OPEN(), 0);
    APD.CLEAR();
    APD.DetailID = line + 20;
    ASSERT_EQ(APD.ADD(), 0) << rt::ERROR();
    APD.CLOSE();
    EXPECT_EQ(addLine(batchInvoice, "1.00"), line + 21);

    ASSERT_EQ(APIP.OPEN(), 0);
    APIP.CLEAR();
    APIP.RecordID = 30;
    ASSERT_EQ(APIP.ADD(), 0) << rt::ERROR();
    APIP.CLOSE();
    ASSERT_EQ(APIPB.OPEN(), 0);
    APIPB.CLEAR();
    ASSERT_EQ(APIPB.ADD(), 0) << rt::ERROR();
    EXPECT_EQ(APIPB.RecordID, 31u);
    APIPB.CLOSE();
}

}  // namespace
}  // namespace batchtest
